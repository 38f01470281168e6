#pragma once

#include "platform/sdl/FrameClock.h"

// SDL's high-resolution counter, its sleep and its event queue.
class SdlFrameClock : public FrameClock {
public:
    double now() override;
    void sleep(double seconds) override;
    void waitForEvent(double seconds) override;
};
