#include "platform/sdl/SdlLinkOpener.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <SDL.h>
#endif

bool SdlLinkOpener::open(const std::string& url) {
    if (!accepts(url)) return false;
#ifdef __EMSCRIPTEN__
    // A new tab that cannot reach back into the game's page.
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener,noreferrer"); }, url.c_str());
    return true;
#else
    return SDL_OpenURL(url.c_str()) == 0;
#endif
}
