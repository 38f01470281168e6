#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// Reads the text of a store file: one "key<TAB>value" line per key. A damaged line (no tab, not a
// 32-bit value, a key a save could not write back, longer than kMaxLineBytes) is skipped and
// counted; a byte-order mark at the start is not part of the first key.
class StoreFileReader {
public:
    // Longer lines are damaged lines; a larger file is read up to here and then kept as it is.
    static constexpr std::size_t kMaxLineBytes = 4096;
    static constexpr std::uintmax_t kMaxFileBytes = 64u << 20;
    static constexpr int kDamagedLinesNamed = 20;

    struct Damage {
        int line = 0;
        bool overlong = false;
    };
    struct Content {
        std::map<std::string, int> values;
        std::vector<Damage> damaged;  // the first kDamagedLinesNamed of them
        int damagedCount = 0;
        std::string problem;  // why reading stopped early; empty when the whole file was read

        // A file with lines of which none is a store line is some other file, not a store.
        bool notAStore() const { return values.empty() && damagedCount > 0; }
    };

    // Reads from an open file to its end, or until reading fails or the file is too large.
    static Content Read(int fd);
    // A key that can be written as a line and read back as the same key.
    static bool KeyCanBeSaved(std::string_view key);

private:
    static void TakeLine(std::string_view line, int lineNumber, bool overlong, Content& content);
    static bool ParseLine(std::string_view line, std::string& key, int& value);
};
