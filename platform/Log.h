#pragma once

#include <string>
#include <vector>

// Plain diagnostic lines. They go to standard error when echo is on, and are always kept in
// memory so tests and the simulator can read them.
class Log {
public:
    explicit Log(bool echoToStderr = false) : echo_(echoToStderr) {}
    void write(const std::string& line);
    // A line the person at the machine must see even when echo is off: it goes to standard error
    // in any case, once. For problems such as progress that could not be saved.
    void warn(const std::string& line);
    const std::vector<std::string>& lines() const { return lines_; }
    // Lines written since the last call; used by tools that report the log in slices.
    std::vector<std::string> takeNew();
    void clear();
    void setEcho(bool echo) { echo_ = echo; }

private:
    bool echo_;
    std::vector<std::string> lines_;
    std::size_t taken_ = 0;
};
