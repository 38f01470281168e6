#include "platform/Resources.h"

#include <array>
#include <fstream>
#include <system_error>

namespace {

std::optional<std::string> refused(std::string* problem, const char* why) {
    if (problem) *problem = why;
    return std::nullopt;
}

}  // namespace

std::optional<std::string> Resources::loadText(const std::string& path, std::string* problem) const {
    const std::filesystem::path relative(path);
    if (path.empty() || relative.is_absolute()) return refused(problem, "not a path inside the data folder");
    for (const auto& part : relative)
        if (part == "..") return refused(problem, "not a path inside the data folder");
    const std::filesystem::path file = folder_ / (path + ".txt");
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (status.type() == std::filesystem::file_type::not_found) return refused(problem, "missing");
    if (status.type() != std::filesystem::file_type::regular) return refused(problem, "not a regular file");
    std::ifstream in(file, std::ios::binary);
    if (!in) return refused(problem, "cannot be opened");
    // In pieces, so a small file costs its own size; a byte over the bound tells a file that is too
    // large, without reading the rest of it.
    std::string text;
    std::array<char, 16384> piece;
    while (in.read(piece.data(), piece.size()) || in.gcount() > 0) {
        text.append(piece.data(), static_cast<std::size_t>(in.gcount()));
        if (text.size() > kMaxTextBytes) return refused(problem, "larger than 1 MiB");
    }
    if (in.bad()) return refused(problem, "reading failed");
    return text;
}
