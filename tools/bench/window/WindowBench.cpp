// The window's costs, side by side in one run. Run it on a display (tools/bench/window_bench.sh
// runs it under xvfb-run); it prints one line a figure and a JSON line with all of them.
//   linklings_window_bench [SECONDS] level   the first drawn frame of a level, the still level,
//                                            the level with its hint beating, a chain dragged to
//                                            and fro by synthetic mouse events, the pause popup
//   linklings_window_bench [SECONDS] front   the home screen and the level map, reached as a
//                                            player does from the start-up loading screen
#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "board/MapController.h"
#include "bot/ChainSearch.h"
#include "level/SavedKeys.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/sdl/SdlBackend.h"
#include "play/GameplayController.h"
#include "scenes/game/GameSceneController.h"
#include "sim/ButtonFinder.h"
#include "sim/GameSession.h"
#include "window/GameApp.h"

namespace {

using Clock = std::chrono::steady_clock;
const Clock::time_point kProcessStart = Clock::now();
constexpr int kFramesPerCell = 6;  // a finger crossing a cell in a tenth of a second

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

struct Share {
    double cpuPercent = 0.0;  // of one core
    double drawnPerSecond = 0.0;
    double cpuMsPerDrawn = 0.0;
};

// The CPU share while `step` runs frames for `seconds`.
template <class Step>
Share measure(GameApp& app, double seconds, Step step) {
    const auto drawnBefore = app.window().stats().framesDrawn;
    const double cpuBefore = cpuSeconds();
    const auto start = Clock::now();
    while (since(start) < seconds && step()) {}
    const double wall = since(start);
    const double cpu = cpuSeconds() - cpuBefore;
    const auto drawn = app.window().stats().framesDrawn - drawnBefore;
    Share share;
    share.cpuPercent = cpu / wall * 100.0;
    share.drawnPerSecond = static_cast<double>(drawn) / wall;
    share.cpuMsPerDrawn = drawn > 0 ? cpu * 1000.0 / static_cast<double>(drawn) : 0.0;
    return share;
}

Share measureIdle(GameApp& app, double seconds) {
    return measure(app, seconds, [&app] { return app.step(); });
}

void pushMouse(Uint32 type, float x, float y) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = static_cast<Sint32>(std::lround(x));
        event.motion.y = static_cast<Sint32>(std::lround(y));
        event.motion.state = SDL_BUTTON_LMASK;
    } else {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = static_cast<Sint32>(std::lround(x));
        event.button.y = static_cast<Sint32>(std::lround(y));
    }
    SDL_PushEvent(&event);
}

// Window points of a cell's centre (SDL's y runs down).
std::pair<float, float> pointOf(GameApp& app, const std::pair<int, int>& cell) {
    const Vector3 screen =
        app.session().engine().camera().worldToScreen(app.session().cellCentre(cell.first, cell.second));
    return {screen.x, static_cast<float>(app.window().pointHeight()) - screen.y};
}

// The first chain of three or more the board offers.
std::vector<std::pair<int, int>> someChain(GameApp& app) {
    const GameScene scene = app.session().scene();
    if (!scene.board) return {};
    for (const ChainPath& chain : ChainSearch().Find(scene.board->Model()))
        if (chain.size() >= 3) return chain;
    return {};
}

// A finger holds a chain and runs along it and back, a cell a tenth of a second, so the chain
// grows and shrinks and its beam follows: the costliest thing a player does to the screen.
Share measureDrag(GameApp& app, double seconds) {
    const std::vector<std::pair<int, int>> chain = someChain(app);
    if (chain.empty()) return {};
    std::vector<std::pair<float, float>> route;
    route.reserve(2 * chain.size());
    for (const auto& cell : chain) route.push_back(pointOf(app, cell));
    for (std::size_t i = chain.size() - 1; i-- > 1;) route.push_back(route[i]);
    pushMouse(SDL_MOUSEBUTTONDOWN, route[0].first, route[0].second);
    app.step();
    std::size_t frame = 0;
    const Share share = measure(app, seconds, [&] {
        const std::size_t leg = frame / kFramesPerCell % route.size();
        const auto& [fromX, fromY] = route[leg];
        const auto& [toX, toY] = route[(leg + 1) % route.size()];
        const float t = static_cast<float>(frame % kFramesPerCell + 1) / kFramesPerCell;
        pushMouse(SDL_MOUSEMOTION, fromX + (toX - fromX) * t, fromY + (toY - fromY) * t);
        ++frame;
        return app.step();
    });
    const auto& [endX, endY] = route[frame / kFramesPerCell % route.size()];
    pushMouse(SDL_MOUSEBUTTONUP, endX, endY);
    app.step();
    return share;
}

bool tap(GameApp& app, const std::string& name) {
    Button* button = ButtonFinder::reachableNamed(app.session().engine(), name);
    return button && button->click();
}

std::unique_ptr<GameApp> openGame(bool startup) {
    GameOptions options;
    options.level = 1;
    options.seed = 1;
    options.startup = startup;
    options.storeFile = "/dev/null";  // nothing is saved
    GameApp::Problem problem;
    auto app = GameApp::open(options, problem);
    if (!app) {
        std::fprintf(stderr, "window_bench: %s\n", problem.text.c_str());
        return app;
    }
    // A player past level 1's first hint, whose hand would keep the board moving.
    app->session().engine().store().setInt(SavedKeys::FIRST_HINT_SHOWN, 1);
    return app;
}

void printShare(const char* what, const Share& s, const char* goal) {
    std::printf("%s: %.2f %% of a core, %.1f drawn frames/s (goal %s)\n", what, s.cpuPercent, s.drawnPerSecond, goal);
}

int benchLevel(double seconds) {
    auto app = openGame(false);
    if (!app) return 1;
    // The game scene is built at the end of the frames that open the session; its first frame is the next.
    while (app->window().stats().framesDrawn < 2 && app->step()) {}
    const double firstFrame = since(kProcessStart);
    const double firstFrameCpu = cpuSeconds();  // the same, less the waits of a busy machine

    runFor(*app, 3.0);  // the start banner comes and goes; play waits for the player
    // A press beside the board, on nothing, as a player's would be: the hint waits five seconds
    // from it, so the board stands still for four.
    pushMouse(SDL_MOUSEBUTTONDOWN, 10.0f, 400.0f);
    app->step();
    pushMouse(SDL_MOUSEBUTTONUP, 10.0f, 400.0f);
    app->step();
    const Share still = measureIdle(*app, std::min(seconds, 4.0));
    runFor(*app, 1.5);  // the hint shows the chain to play and beats on
    const Share hinted = measureIdle(*app, seconds);
    const Share drag = measureDrag(*app, seconds);
    runFor(*app, 3.0);  // whatever the release did settles
    app->session().scene().flow->PauseGame();
    runFor(*app, 1.0);  // the popup opens
    const Share pause = measureIdle(*app, seconds);

    std::printf("renderer: %s, %d x %d pixels; %zu objects, %zu drawn items\n", app->window().rendererName(),
                app->window().pixelWidth(), app->window().pixelHeight(), app->session().engine().objectCount(),
                app->window().shownList().size());
    std::printf("first frame: %.1f ms after start, %.1f ms of CPU (goal <= 80 ms)\n", firstFrame * 1000.0,
                firstFrameCpu * 1000.0);
    printShare("still level", still, "<= 0.3 %");
    printShare("level with the hint beating", hinted, "<= 2 %");
    printShare("dragging a chain", drag, "<= 20 %");
    std::printf("CPU per drawn frame while dragging: %.2f ms (goal <= 2.5 ms)\n", drag.cpuMsPerDrawn);
    printShare("pause popup", pause, "<= 0.3 %");
    std::printf(
        "{\"firstFrameMs\": %.1f, \"firstFrameCpuMs\": %.1f, \"stillLevelCpuPercent\": %.3f, \"hintCpuPercent\": %.3f, "
        "\"dragCpuPercent\": %.2f, "
        "\"dragDrawnPerSecond\": "
        "%.1f, \"dragCpuMsPerDrawn\": %.3f, \"pauseCpuPercent\": %.3f}\n",
        firstFrame * 1000.0, firstFrameCpu * 1000.0, still.cpuPercent, hinted.cpuPercent, drag.cpuPercent,
        drag.drawnPerSecond, drag.cpuMsPerDrawn, pause.cpuPercent);
    return 0;
}

int benchFront(double seconds) {
    auto app = openGame(true);
    if (!app) return 1;
    runFor(*app, 5.0);  // the start-up loading screen, then home
    const Share home = measureIdle(*app, seconds);
    if (!tap(*app, "PlayButton")) {
        std::fprintf(stderr, "window_bench: no play button at home\n");
        return 1;
    }
    runFor(*app, 2.5);  // the loading screen between, then the map
    const Share map = measureIdle(*app, seconds);
    printShare("home", home, "<= 0.3 %");
    printShare("level map", map, "<= 0.3 %");
    std::printf("{\"homeCpuPercent\": %.3f, \"mapCpuPercent\": %.3f}\n", home.cpuPercent, map.cpuPercent);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::stod(argv[1]) : 5.0;
    const std::string part = argc > 2 ? argv[2] : "level";
    if (part == "level") return benchLevel(seconds);
    if (part == "front") return benchFront(seconds);
    std::fprintf(stderr, "window_bench: the part is level or front, not %s\n", part.c_str());
    return 2;
}
