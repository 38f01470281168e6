#pragma once

// Measures real frame time and keeps the game at its frame rate without spinning. After each
// present it sleeps out the rest of the frame, unless the present itself waited for the screen
// (vsync that really waits); a renderer that claims vsync and returns at once is paced by the clock
// all the same. A still screen waits for input or its next due time instead, and the frames it
// waited through are handed back to be made up unseen. A frame that ran long is not made up for by
// rushing the next ones.
class FrameClock;

class FramePacer {
public:
    // A present that took this share of a frame or more has waited for the screen.
    static constexpr double kPresentWaitShare = 0.2;
    // A still screen waits at most this long at a time.
    static constexpr double kLongestWait = 1.0;
    // At most this many waited frames are made up; time past them is let go (nothing was due).
    static constexpr int kMostWaitedFrames = 600;

    explicit FramePacer(FrameClock& clock) : clock_(clock) {}

    // Seconds since the previous call (the first call counts one frame), less any waited frames.
    double tick();
    // After a frame whose present took `presentSeconds`.
    void pace(double presentSeconds, int framesPerSecond);
    // A still screen whose next due time is `dueSeconds` away: waits for input or that time. Worth it
    // only for more than a frame and a half; otherwise it paces as after a present.
    void waitStill(double dueSeconds, int framesPerSecond);
    // Where the host calls every frame (a browser's animation frame) and a still screen let some
    // pass without running them: counts them as waited through, up to now.
    void noteRested(int framesPerSecond);
    // Frames of 1/framesPerSecond waited through since the last call.
    int takeWaitedFrames();

private:
    static double periodOf(int framesPerSecond);
    void sleepUntilDeadline(double period);
    void countWaited(double now, double period);

    FrameClock& clock_;
    double lastTick_ = -1.0;
    double deadline_ = -1.0;
    int waitedFrames_ = 0;
};
