#pragma once

// The clock the frame pacer reads and waits on: SDL's in the game, a fake one in tests.
class FrameClock {
public:
    virtual ~FrameClock() = default;
    virtual double now() = 0;  // seconds from any fixed point
    virtual void sleep(double seconds) = 0;
    // Waits until an input event is queued (it stays queued) or `seconds` have passed.
    virtual void waitForEvent(double seconds) = 0;
};
