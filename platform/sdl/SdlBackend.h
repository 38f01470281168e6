#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/ReferenceScreen.h"
#include "platform/sdl/DrawItem.h"

class Engine;
struct Viewport;

// The window backend: input from SDL's events, real frame times with pacing (or exact 1/60 s
// steps), every rendering component drawn, and frames shown. The draw list is made only when the
// engine knows of a change to what is drawn, and drawn only when it differs from the one on
// screen; a still screen waits for input or for what is due next. The header keeps SDL out of the
// game's sight.
class SdlBackend : public Backend {
public:
    // A change of scene cross-fades from the last picture of the one before.
    static constexpr double kCrossFadeSeconds = 0.25;

    struct Settings {
        std::string title = "Linklings";
        int width = ReferenceScreen::kWidth;  // screen points, portrait by default
        int height = ReferenceScreen::kHeight;
        bool fullscreen = false;
        // Exact 1/60 s frames, no waiting, a hidden window and the software renderer: scripts,
        // screenshots and tests, the same on every machine. Frames are drawn only for shots.
        bool fixedStep = false;
        // With fixedStep: still one frame per 1/60 s of real time, so sound plays as in the game.
        bool realtime = false;
        // Sleep out each frame; off where the host paces frames (the browser).
        bool pace = true;
        std::filesystem::path assetsFolder = "assets";
    };
    struct Stats {
        std::uint64_t framesDrawn = 0;    // frames whose draw list changed
        std::uint64_t framesSkipped = 0;  // unchanged screens
        std::uint64_t listsSkipped = 0;   // of those, frames with nothing changed: no list made
        int placeholders = 0;             // placeholders in the last drawn picture
    };

    // Null with the reason in `problem` when there is no display or no way to draw.
    static std::unique_ptr<SdlBackend> open(Engine& engine, const Settings& settings, std::string& problem);
    ~SdlBackend() override;

    bool pollEvents(Input& input) override;
    double frameSeconds() override;
    void render(Engine& engine) override;
    void present() override;
    int takeWaitedFrames() override;
    // Where the host calls every frame (the browser): true when the screen is still, nothing is due
    // before the next call and no input waits, so this call may pass without running a frame. The
    // frames passed are made up, unseen, before the next one that runs.
    bool mayRest();
    // The same for a host that can stop calling (a browser's main loop): the seconds it may stop
    // for, until input or what is due (0: call on). The frames it skips are made up as above.
    double beginRest();

    // Writes the current frame as a PNG; false with the reason in `problem`.
    bool saveScreenshot(const std::filesystem::path& file, std::string& problem);
    // Called when the window loses focus or the app goes to the background.
    void setFocusLostHandler(std::function<void()> handler);
    void toggleFullscreen();
    // The next lift of this finger is a cancelled touch (the browser tells them apart; SDL does not).
    void cancelTouch(std::int64_t finger);

    const Stats& stats() const { return stats_; }
    // What the last drawn frame showed, in draw order.
    const std::vector<DrawItem>& shownList() const;
    // Sprite names that were drawn with a placeholder because no file has them.
    std::vector<std::string> missingSprites() const;
    int pixelWidth() const;
    int pixelHeight() const;
    int pointWidth() const;
    int pointHeight() const;
    const char* rendererName() const;

private:
    struct Parts;
    explicit SdlBackend(std::unique_ptr<Parts> parts);
    void syncCamera();
    void drawList();
    void showPressed(std::vector<DrawItem>& list, std::uint64_t button, const Viewport& view);
    void startCrossFade(const std::string& scene);
    void addCrossFade(std::vector<DrawItem>& list);

    std::unique_ptr<Parts> parts_;
    Stats stats_;
};
