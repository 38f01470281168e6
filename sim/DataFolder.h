#pragma once

#include <filesystem>

// The game's own data folder: the level files shipped with this build.
std::filesystem::path defaultDataFolder();
