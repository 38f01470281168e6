#include "platform/sdl/SdlWindow.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <filesystem>

namespace {

// Without a GPU the accelerated renderer is the system's software OpenGL, slow to start (a
// quarter of a second) and no faster at 2D than SDL's own software renderer.
bool hasGpu() {
#if defined(__linux__) && !defined(__ANDROID__)
    std::error_code ec;
    return std::filesystem::exists("/dev/dri", ec);
#else
    return true;
#endif
}

// The game takes no typed text, so X's table of compose sequences (thousands of lines, which the
// input method reads while the video starts, a tenth of the time to the first picture) is of no
// use to it. The table is skipped for the start only, unless the player names one; what the game
// opens later (a browser for a link) gets the environment as it was.
class ComposeTableSkipped {
public:
    ComposeTableSkipped() {
#if defined(__linux__) && !defined(__ANDROID__)
        set_ = std::getenv(kName) == nullptr && ::setenv(kName, "/dev/null", 0) == 0;
#endif
    }
    ~ComposeTableSkipped() {
#if defined(__linux__) && !defined(__ANDROID__)
        if (set_) ::unsetenv(kName);
#endif
    }
    ComposeTableSkipped(const ComposeTableSkipped&) = delete;
    ComposeTableSkipped& operator=(const ComposeTableSkipped&) = delete;

private:
    static constexpr const char* kName = "XCOMPOSEFILE";
    bool set_ = false;
};

bool startVideo() {
    const ComposeTableSkipped skipped;
    return SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(const Settings& settings, std::string& problem) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_APP_NAME, "Linklings");
    // On a phone: portrait, and the back button arrives as a key instead of closing the app.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    const bool software = settings.software || !hasGpu();
    // The software renderer draws into the window's own surface, not through an OpenGL texture.
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!startVideo()) {
        problem = std::string("cannot start the video: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (settings.hidden) flags |= SDL_WINDOW_HIDDEN;
    w->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  settings.width, settings.height, flags);
    if (!w->window_) {
        problem = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    if (!software)
        w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!w->renderer_) {
        problem = std::string("cannot draw in the window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(w->renderer_, &info);
    w->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    w->software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    SDL_SetRenderDrawBlendMode(w->renderer_, SDL_BLENDMODE_BLEND);
    IMG_Init(IMG_INIT_PNG);
    if (TTF_WasInit() == 0) TTF_Init();
    w->refreshSizes();
    return w;
}

SdlWindow::~SdlWindow() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (TTF_WasInit() > 0) TTF_Quit();
    IMG_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

const char* SdlWindow::rendererName() const {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    return info.name ? info.name : "unknown";
}

void SdlWindow::refreshSizes() {
    SDL_GetWindowSize(window_, &pointWidth_, &pointHeight_);
    if (SDL_GetRendererOutputSize(renderer_, &pixelWidth_, &pixelHeight_) != 0) {
        pixelWidth_ = pointWidth_;
        pixelHeight_ = pointHeight_;
    }
    if (pointWidth_ <= 0) pointWidth_ = 1;
    if (pointHeight_ <= 0) pointHeight_ = 1;
    if (pixelWidth_ <= 0) pixelWidth_ = pointWidth_;
    if (pixelHeight_ <= 0) pixelHeight_ = pointHeight_;
}

void SdlWindow::toggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    refreshSizes();
}
