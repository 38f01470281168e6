#pragma once

#include <memory>
#include <string>

#include <SDL.h>

#include "platform/ReferenceScreen.h"

// The window and its renderer. The renderer is accelerated with vsync when a GPU is there and
// falls back to software; fixed-step runs (scripts, tests) always draw in software, so their
// pictures are the same on every machine.
class SdlWindow {
public:
    struct Settings {
        std::string title = "Linklings";
        int width = ReferenceScreen::kWidth;  // in screen points; a 2x screen gives twice the pixels
        int height = ReferenceScreen::kHeight;
        bool fullscreen = false;
        bool hidden = false;
        bool software = false;
    };

    static std::unique_ptr<SdlWindow> open(const Settings& settings, std::string& problem);
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;
    ~SdlWindow();

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    bool hasVsync() const { return vsync_; }
    bool isSoftware() const { return software_; }
    const char* rendererName() const;

    // Sizes in screen points (input) and in pixels (drawing), refreshed after a resize.
    void refreshSizes();
    int pointWidth() const { return pointWidth_; }
    int pointHeight() const { return pointHeight_; }
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    void toggleFullscreen();

private:
    SdlWindow() = default;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false;
    bool software_ = false;
    int pointWidth_ = 0;
    int pointHeight_ = 0;
    int pixelWidth_ = 0;
    int pixelHeight_ = 0;
};
