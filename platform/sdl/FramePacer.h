#pragma once

#include <cstdint>

// Measures real frame time and sleeps out the rest of each frame, so the game runs at its frame
// rate without spinning. A frame that ran long is not made up for by rushing the next ones.
class FramePacer {
public:
    // Seconds since the previous call (the first call counts one frame at 60 per second).
    double tick();
    void sleepUntilNextFrame(int framesPerSecond);

private:
    std::uint64_t lastTick_ = 0;
    std::uint64_t deadline_ = 0;
};
