#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>

// Reads one line with a bound on its length, so an endless line (a device, a runaway file)
// cannot eat the memory.
class LineReader {
public:
    enum class Result { Line, TooLong, End };

    // A line without its LF (a CR before it stays). TooLong after maxBytes bytes without a line
    // end; the rest of that line is then left unread. End when nothing is left.
    static Result Read(std::istream& in, std::string& line, std::size_t maxBytes);
};
