#pragma once

#include <filesystem>
#include <optional>

// Where the game's files are, found from the executable (never from where it was built):
// "assets" beside it (the build tree, a portable copy) or "../share/linklings/assets" (installed).
std::filesystem::path executableFolder();
std::optional<std::filesystem::path> findAssetsFolder();
// The user's own folder for saved progress (created when missing), or empty when there is none.
std::filesystem::path userDataFolder();
