// The window's costs, side by side in one run: time from start to the first drawn frame of the
// game scene, and the CPU share of the game idle at the start of a level and on the pause popup.
// Run it on a display (tools/bench/window_bench.sh runs it under xvfb-run); it prints one line a
// figure and a JSON line with all of them.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "level/SavedKeys.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/sdl/SdlBackend.h"
#include "play/GameplayController.h"
#include "scenes/game/GameSceneController.h"
#include "sim/GameSession.h"
#include "window/GameApp.h"

namespace {

using Clock = std::chrono::steady_clock;
const Clock::time_point kProcessStart = Clock::now();

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

void runFor(GameApp& app, double seconds) {
    const auto start = Clock::now();
    while (since(start) < seconds && app.step()) {}
}

struct Idle {
    double cpuShare = 0.0;  // of one core
    double framesPerSecond = 0.0;
    std::uint64_t drawn = 0;
};

Idle measureIdle(GameApp& app, double seconds) {
    const auto drawnBefore = app.window().stats().framesDrawn;
    const auto framesBefore = app.session().engine().time().frameCount();
    const double cpuBefore = cpuSeconds();
    const auto start = Clock::now();
    runFor(app, seconds);
    const double wall = since(start);
    Idle idle;
    idle.cpuShare = (cpuSeconds() - cpuBefore) / wall;
    idle.framesPerSecond = static_cast<double>(app.session().engine().time().frameCount() - framesBefore) / wall;
    idle.drawn = app.window().stats().framesDrawn - drawnBefore;
    return idle;
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::stod(argv[1]) : 5.0;
    GameOptions options;
    options.level = 1;
    options.seed = 1;
    options.storeFile = "/dev/null";  // nothing is saved by idling
    GameApp::Problem problem;
    auto app = GameApp::open(options, problem);
    if (!app) {
        std::fprintf(stderr, "window_bench: %s\n", problem.text.c_str());
        return 1;
    }
    // A player past level 1's first hint, whose hand would keep the board moving.
    app->session().engine().store().setInt(SavedKeys::FIRST_HINT_SHOWN, 1);
    // The game scene is built at the end of the frames that open the session; its first frame is the next.
    while (app->window().stats().framesDrawn < 2 && app->step()) {}
    const double firstFrame = since(kProcessStart);

    runFor(*app, 3.0);  // the start banner comes and goes; play waits for the player
    const Idle start = measureIdle(*app, seconds);
    app->session().scene().flow->PauseGame();
    runFor(*app, 1.0);  // the popup opens
    const Idle pause = measureIdle(*app, seconds);

    std::size_t active = 0;
    for (GameObject* obj : app->session().engine().sceneOrder()) active += obj->activeInHierarchy();
    std::printf("renderer: %s, %d x %d pixels; %zu objects, %zu active, %zu drawn items\n",
                app->window().rendererName(), app->window().pixelWidth(), app->window().pixelHeight(),
                app->session().engine().objectCount(), active, app->window().shownList().size());
    std::printf("first frame: %.1f ms after start (goal <= 150 ms)\n", firstFrame * 1000.0);
    std::printf("idle at level start: %.2f %% of a core, %.1f frames/s, %llu drawn in %.0f s (goal <= 1 %%)\n",
                start.cpuShare * 100.0, start.framesPerSecond, static_cast<unsigned long long>(start.drawn), seconds);
    std::printf("idle on the pause popup: %.2f %% of a core, %.1f frames/s, %llu drawn in %.0f s (goal <= 1 %%)\n",
                pause.cpuShare * 100.0, pause.framesPerSecond, static_cast<unsigned long long>(pause.drawn), seconds);
    std::printf("{\"firstFrameMs\": %.1f, \"idleStartCpuPercent\": %.2f, \"idlePauseCpuPercent\": %.2f}\n",
                firstFrame * 1000.0, start.cpuShare * 100.0, pause.cpuShare * 100.0);
    return 0;
}
