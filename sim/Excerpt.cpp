/*
 * Counts bytes: 81 at limit 80 come back as 83.
 */
#include "sim/Excerpt.h"

std::string Excerpt(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return std::string(text);
    return std::string(text.substr(0, limit)) + "...";
}
