/*
 * Asks SDL for the executable's folder and the user's folder, copies each answer into a path and
 * frees SDL's string.
 */
#include "platform/sdl/SdlPaths.h"

#include <SDL.h>

std::filesystem::path executableFolder() {
    char* base = SDL_GetBasePath();
    if (!base) return std::filesystem::current_path();
    std::filesystem::path folder(base);
    SDL_free(base);
    return folder;
}

std::optional<std::filesystem::path> findAssetsFolder() {
    const auto exe = executableFolder();
    for (const auto& candidate : {exe / "assets", exe / ".." / "share" / "linklings" / "assets"}) {
        // The error code keeps an unreadable candidate from throwing: it counts as absent and the
        // next is tried.
        std::error_code ec;
        if (std::filesystem::is_directory(candidate / "data", ec))
            return std::filesystem::weakly_canonical(candidate, ec);
    }
    return std::nullopt;
}

std::filesystem::path userDataFolder() {
    char* pref = SDL_GetPrefPath("Linklings", "linklings");
    if (!pref) return {};
    std::filesystem::path folder(pref);
    SDL_free(pref);
    return folder;
}
