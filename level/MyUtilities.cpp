/*
 * Parses tab-separated text into a rectangular table of ints. ParseFile loads the text and passes
 * it to ParseText, which cuts it into lines, the lines into fields, and sends each field through
 * ParseInt. Bad input never stops the parse: it is logged or replaced by a filler value, and the
 * table keeps one row per non-empty line. The helpers pass views into the loaded text, so that
 * text must stay alive until the table is built.
 */
#include "level/MyUtilities.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace {

// Lines end at CR or LF in any mix; the empty pieces between them are dropped.
std::vector<std::string_view> nonEmptyLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    // i runs one past the last character so that a final line with no line end is still pushed.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\r' && text[i] != '\n') continue;
        if (i > start) lines.push_back(text.substr(start, i - start));
        start = i + 1;
    }
    return lines;
}

// Every tab separates two fields, so empty fields count.
std::vector<std::string_view> tabFields(std::string_view line) {
    // A line with n tabs gives n + 1 fields, so a tab at the end adds an empty last field.
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) {
            fields.push_back(line.substr(start));
            return fields;
        }
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
}

bool isWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isWhiteSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isWhiteSpace(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

std::optional<int> MyUtilities::ParseInt(std::string_view field) {
    std::string_view s = trimmed(field);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // Checked after one sign is taken off, so "--5", "+ 5" and a lone "-" are all refused.
    if (s.empty() || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
    // Read as 64 bits so that values just beyond int can be compared with the limit; digits too
    // many even for that make from_chars report an error.
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), magnitude);
    if (error != std::errc() || end != s.data() + s.size()) return std::nullopt;
    // Widened before it is negated, because the magnitude of the lowest int does not fit an int:
    // -2147483648 is accepted, 2147483648 is not.
    const std::int64_t limit = negative ? -static_cast<std::int64_t>(std::numeric_limits<int>::min())
                                        : static_cast<std::int64_t>(std::numeric_limits<int>::max());
    if (magnitude > static_cast<std::uint64_t>(limit)) return std::nullopt;
    const auto value = static_cast<std::int64_t>(magnitude);
    return static_cast<int>(negative ? -value : value);
}

std::vector<std::vector<int>> MyUtilities::ParseFile(Engine& engine, const std::string& filename, int arrayLength) {
    std::string problem;
    const std::optional<std::string> text = engine.resources().loadText(filename, &problem);
    if (!text) {
        engine.log().write(problem == "missing" ? "Missing text resource " + filename
                                                : "Cannot read text resource " + filename + ": " + problem);
        // An empty table is also what a file without lines gives; LevelGrid::Fit turns either into
        // a full board.
        return {};
    }
    return ParseText(engine.log(), *text, arrayLength);
}

std::vector<std::vector<int>> MyUtilities::ParseText(Log& log, std::string_view text, int arrayLength) {
    // A byte-order mark from a text editor is not part of the first value.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
    // A negative arrayLength becomes 0 here; cast directly it would turn into a huge width.
    const std::size_t width = static_cast<std::size_t>(std::max(arrayLength, 0));
    const std::vector<std::string_view> lines = nonEmptyLines(text);
    std::vector<std::vector<int>> table(lines.size(), std::vector<int>(width, 0));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].size() > kMaxLineBytes) {
            // Keeps its place, so the rows after it keep their numbers; no field of it counts.
            log.write("Line " + std::to_string(i + 1) + " is longer than " + std::to_string(kMaxLineBytes) +
                      " bytes; its values read as -1");
            table[i].assign(width, -1);
            continue;
        }
        const std::vector<std::string_view> fields = tabFields(lines[i]);
        if (fields.size() != width) log.write("Misforned input on line " + std::to_string(i + 1));
        const std::size_t count = std::min(fields.size(), width);
        // Columns past the last field keep the 0 they were created with, while an empty field
        // fails to parse and reads as -1: "7", an empty field and "9" at width 5 give 7, -1, 9, 0,
        // 0.
        for (std::size_t j = 0; j < count; ++j) table[i][j] = ParseInt(fields[j]).value_or(-1);
    }
    return table;
}
