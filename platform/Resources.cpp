#include "platform/Resources.h"

#include <fstream>
#include <sstream>

std::optional<std::string> Resources::loadText(const std::string& path) const {
    const std::filesystem::path relative(path);
    if (path.empty() || relative.is_absolute()) return std::nullopt;
    for (const auto& part : relative)
        if (part == "..") return std::nullopt;
    std::ifstream in(folder_ / (path + ".txt"), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
