#include "platform/sdl/SdlFrameClock.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace {

Uint32 wholeMilliseconds(double seconds) {
    return seconds <= 0.0 ? 0 : static_cast<Uint32>(std::min(std::floor(seconds * 1000.0), 86400000.0));
}

}  // namespace

double SdlFrameClock::now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlFrameClock::sleep(double seconds) {
    if (const Uint32 ms = wholeMilliseconds(seconds); ms > 0) SDL_Delay(ms);
}

// With no event to fill in, SDL only waits: the event stays for the next poll.
void SdlFrameClock::waitForEvent(double seconds) {
    if (const Uint32 ms = wholeMilliseconds(seconds); ms > 0) SDL_WaitEventTimeout(nullptr, static_cast<int>(ms));
}
