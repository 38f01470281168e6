#pragma once

#include <gtest/gtest.h>

#include <SDL.h>
#include <cmath>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/sdl/SdlBackend.h"
#include "sim/GameSession.h"
#include "support/TempFolder.h"
#include "window/GameApp.h"

// The drawing tests run with no display and no sound card: SDL's offscreen video driver, the
// software renderer and the dummy audio driver. The offscreen driver would also load the system's
// EGL, which software drawing does not need and whose driver probe leaks; it is told not to.
inline void useOffscreenSdl() {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::setenv("SDL_VIDEO_EGL_DRIVER", "none", 1);
}

// The game in an offscreen window, stepped in exact 1/60 s frames, with its progress in a fresh
// folder.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override { useOffscreenSdl(); }
    void TearDown() override { app_.reset(); }

    GameApp& open(int level = 1, std::uint64_t seed = 1, GameApp::Extras extras = {false, false}) {
        GameOptions options;
        options.scriptFile = "-";  // scripted: fixed steps, software drawing
        options.level = level;
        options.seed = seed;
        options.storeFile = folder_.path() / "progress.txt";
        GameApp::Problem problem;
        app_ = GameApp::open(options, extras, problem);
        if (!app_) ADD_FAILURE() << "cannot open the game: " << problem.text;
        return *app_;
    }

    GameSession& session() { return app_->session(); }
    Engine& engine() { return app_->session().engine(); }
    SdlBackend& window() { return app_->window(); }

    // Window coordinates (points, y down) of a world point.
    SDL_Point windowPointOf(const Vector3& world) {
        const Vector3 screen = engine().camera().worldToScreen(world);
        return {static_cast<int>(std::lround(screen.x)),
                static_cast<int>(std::lround(static_cast<float>(window().pointHeight()) - screen.y))};
    }

    static void pushMouse(Uint32 type, SDL_Point at) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = at.x;
            e.motion.y = at.y;
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = at.x;
            e.button.y = at.y;
        }
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }

    // A click (press and release in one place) on the interface, in reference pixels of the
    // 480 x 800 canvas, origin at its centre.
    void clickCanvas(float x, float y) {
        const SDL_Point at{static_cast<int>(static_cast<float>(window().pointWidth()) * 0.5f + x),
                           static_cast<int>(static_cast<float>(window().pointHeight()) * 0.5f - y)};
        pushMouse(SDL_MOUSEBUTTONDOWN, at);
        session().frame();
        pushMouse(SDL_MOUSEBUTTONUP, at);
        session().frame();
    }

    TempFolder folder_;
    std::unique_ptr<GameApp> app_;
};
