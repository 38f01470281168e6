/*
 * Appends diagnostic lines to memory, where taken_ counts those takeNew has already returned.
 */
#include "platform/Log.h"

#include <cstdio>

void Log::write(const std::string& line) {
    lines_.push_back(line);
    if (echo_) std::fprintf(stderr, "%s\n", line.c_str());
}

void Log::warn(const std::string& line) {
    write(line);
    if (!echo_) std::fprintf(stderr, "%s\n", line.c_str());
}

std::vector<std::string> Log::takeNew() {
    std::vector<std::string> fresh(lines_.begin() + static_cast<std::ptrdiff_t>(taken_), lines_.end());
    taken_ = lines_.size();
    return fresh;
}

void Log::clear() {
    lines_.clear();
    // Left at its old count, taken_ would start takeNew past the end.
    taken_ = 0;
}
