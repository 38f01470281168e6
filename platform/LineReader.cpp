/*
 * Takes bytes straight from the stream's buffer until a line feed, the end or the limit.
 */
#include "platform/LineReader.h"

#include <istream>

LineReader::Result LineReader::Read(std::istream& in, std::string& line, std::size_t maxBytes) {
    line.clear();
    std::streambuf* buffer = in.rdbuf();
    if (buffer == nullptr) return Result::End;
    for (;;) {
        const auto c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            return line.empty() ? Result::End : Result::Line;
        }
        if (c == '\n') return Result::Line;
        // Checked after the line feed: with maxBytes 3, "abc" plus LF is a Line, "abcd" is
        // TooLong.
        if (line.size() == maxBytes) return Result::TooLong;
        line.push_back(static_cast<char>(c));
    }
}
