#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Outside text quoted in a message, cut to a readable length: the first `limit` characters and
// "..." when there is more.
std::string Excerpt(std::string_view text, std::size_t limit = 80);
