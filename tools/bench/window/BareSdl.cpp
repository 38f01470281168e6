// Bare SDL programs for reference beside the game, with its window: 480 x 800 on SDL's software
// renderer, drawing into the window's own surface.
//   linklings_bare_sdl present [SECONDS]   clears and presents 60 times a second, sleeping out
//                                          each frame
//   linklings_bare_sdl wait [SECONDS]      presents once, then waits on events
// Prints its CPU share over SECONDS (after the window is up) as one JSON line.
#include <SDL.h>
#include <sys/resource.h>

#include <cstdio>
#include <string>

namespace {

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void drainEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {}
}

void presentAt60(SDL_Renderer* renderer, double seconds) {
    const double start = now();
    double deadline = start;
    while (now() - start < seconds) {
        drainEvents();
        SDL_SetRenderDrawColor(renderer, 46, 139, 154, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        deadline += 1.0 / 60.0;
        const double left = deadline - now();
        if (left > 0.0) SDL_Delay(static_cast<Uint32>(left * 1000.0));
    }
}

void waitOnEvents(double seconds) {
    const double start = now();
    for (double left = seconds; left > 0.0; left = seconds - (now() - start)) {
        SDL_WaitEventTimeout(nullptr, static_cast<int>(left * 1000.0) + 1);
        drainEvents();
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "present";
    const double seconds = argc > 2 ? std::stod(argv[2]) : 5.0;
    if (mode != "present" && mode != "wait") {
        std::fprintf(stderr, "bare_sdl: the mode is present or wait, not %s\n", mode.c_str());
        return 2;
    }
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 480, 800, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    drainEvents();
    const double cpuBefore = cpuSeconds();
    const double start = now();
    if (mode == "present") presentAt60(renderer, seconds);
    else waitOnEvents(seconds);
    const double share = (cpuSeconds() - cpuBefore) / (now() - start) * 100.0;
    std::printf("{\"mode\": \"%s\", \"cpuPercent\": %.3f}\n", mode.c_str(), share);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
