#include "platform/sdl/FramePacer.h"

#include <SDL.h>

double FramePacer::tick() {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const double seconds =
        lastTick_ == 0 ? 1.0 / 60.0
                       : static_cast<double>(now - lastTick_) / static_cast<double>(SDL_GetPerformanceFrequency());
    lastTick_ = now;
    return seconds;
}

void FramePacer::sleepUntilNextFrame(int framesPerSecond) {
    const std::uint64_t frequency = SDL_GetPerformanceFrequency();
    const std::uint64_t period = frequency / static_cast<std::uint64_t>(framesPerSecond > 0 ? framesPerSecond : 60);
    const std::uint64_t now = SDL_GetPerformanceCounter();
    deadline_ = deadline_ == 0 ? now + period : deadline_ + period;
    // Behind by more than a frame (a stall, a dragged window): start counting afresh from now.
    if (deadline_ + period < now) deadline_ = now + period;
    if (deadline_ <= now) return;
    const auto milliseconds = static_cast<Uint32>((deadline_ - now) * 1000 / frequency);
    if (milliseconds > 0) SDL_Delay(milliseconds);
}
