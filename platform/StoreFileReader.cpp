/*
 * Turns the bytes of an open descriptor into integer values by key, one "key, tab, number" to a
 * line. Read joins lines across buffer boundaries, TakeLine keeps, skips or counts each one as
 * damaged, and ParseLine splits it. A damaged line does not end the read; a read error or too
 * large a file does, setting problem and returning the values gathered so far. The descriptor is
 * left open for the caller.
 */
#include "platform/StoreFileReader.h"

#include <cerrno>
#include <charconv>
#include <cstring>

#include <unistd.h>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

bool StoreFileReader::KeyCanBeSaved(std::string_view key) {
    // Room for the tab and the longest value, so the saved line is never read back as damaged.
    constexpr std::size_t kLongestKey = kMaxLineBytes - 16;
    // A tab or line break would split the line in the wrong place, and a leading mark would be
    // stripped if the key came first in the file.
    return !key.empty() && key.size() <= kLongestKey && key.find_first_of("\t\r\n") == std::string_view::npos &&
           key.substr(0, kByteOrderMark.size()) != kByteOrderMark;
}

StoreFileReader::Content StoreFileReader::Read(int fd) {
    Content content;
    std::string line;
    bool overlong = false;
    int lineNumber = 0;
    std::uintmax_t total = 0;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            content.problem = "reading failed after " + std::to_string(lineNumber) + " lines: " + std::strerror(errno);
            return content;
        }
        if (n == 0) break;
        total += static_cast<std::uintmax_t>(n);
        for (ssize_t i = 0; i < n; ++i) {
            const char c = buffer[i];
            if (c == '\n') {
                TakeLine(line, ++lineNumber, overlong, content);
                line.clear();
                overlong = false;
            } else if (overlong) {
                continue;
            } else if (line.size() == kMaxLineBytes) {
                // A line of exactly kMaxLineBytes is still accepted; one byte more drops the text,
                // and the rest is skipped up to the line break, so memory stays bounded.
                overlong = true;
                line.clear();
            } else {
                line.push_back(c);
            }
        }
        if (total > kMaxFileBytes) {
            content.problem = "it is larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB";
            return content;
        }
    }
    // The last line may lack a line break. An overlong one has had its text cleared, so the flag
    // is tested too.
    if (!line.empty() || overlong) TakeLine(line, ++lineNumber, overlong, content);
    return content;
}

void StoreFileReader::TakeLine(std::string_view line, int lineNumber, bool overlong, Content& content) {
    if (!overlong) {
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Editors on some systems start a text file with a byte-order mark; it is not part of the key.
        if (lineNumber == 1 && line.substr(0, kByteOrderMark.size()) == kByteOrderMark)
            line.remove_prefix(kByteOrderMark.size());
        if (line.empty()) return;
        std::string key;
        int value = 0;
        // A key that a save would refuse was not written by us, and could not be read back.
        if (ParseLine(line, key, value) && KeyCanBeSaved(key)) {
            // A key that appears twice keeps its later value.
            content.values[key] = value;
            return;
        }
    }
    // The count takes in every damaged line, while the list stops growing at kDamagedLinesNamed.
    if (++content.damagedCount <= kDamagedLinesNamed) content.damaged.push_back({lineNumber, overlong});
}

bool StoreFileReader::ParseLine(std::string_view line, std::string& key, int& value) {
    const auto tab = line.find('\t');
    if (tab == std::string_view::npos || tab == 0) return false;
    key = std::string(line.substr(0, tab));
    const char* first = line.data() + tab + 1;
    const char* last = line.data() + line.size();
    auto [ptr, ec] = std::from_chars(first, last, value);
    // "12x" stops short of last and a number too big for int sets ec, so both are refused, as is a
    // second tab.
    return ec == std::errc() && ptr == last && first != last;
}
