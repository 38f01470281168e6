#include "platform/sdl/FramePacer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/sdl/FrameClock.h"

double FramePacer::periodOf(int framesPerSecond) { return 1.0 / (framesPerSecond > 0 ? framesPerSecond : 60); }

double FramePacer::tick() {
    const double now = clock_.now();
    const double seconds = lastTick_ < 0.0 ? 1.0 / 60.0 : now - lastTick_;
    lastTick_ = now;
    return seconds;
}

void FramePacer::pace(double presentSeconds, int framesPerSecond) {
    const double period = periodOf(framesPerSecond);
    if (presentSeconds >= kPresentWaitShare * period) {
        deadline_ = clock_.now();  // the screen's own beat: the next frame is due a period after it
        return;
    }
    sleepUntilDeadline(period);
}

void FramePacer::sleepUntilDeadline(double period) {
    const double now = clock_.now();
    // The first frame has none before it to keep pace with: the next is due a period from now.
    if (deadline_ < 0.0) {
        deadline_ = now;
        return;
    }
    deadline_ += period;
    // Behind by more than a frame (a stall, a dragged window): start counting afresh from now.
    if (deadline_ + period < now) deadline_ = now + period;
    if (deadline_ > now) clock_.sleep(deadline_ - now);
}

void FramePacer::waitStill(double dueSeconds, int framesPerSecond) {
    const double period = periodOf(framesPerSecond);
    if (dueSeconds < 1.5 * period) {
        sleepUntilDeadline(period);
        return;
    }
    clock_.waitForEvent(std::min(dueSeconds, kLongestWait));
    const double now = clock_.now();
    deadline_ = now;
    countWaited(now, period);
}

void FramePacer::noteRested(int framesPerSecond) { countWaited(clock_.now(), periodOf(framesPerSecond)); }

// The next frame counts between one and two periods; the whole periods before it are made up.
void FramePacer::countWaited(double now, double period) {
    if (lastTick_ < 0.0) return;
    const double waited = std::floor((now - lastTick_) / period) - 1.0;
    const int frames = static_cast<int>(std::clamp(waited, 0.0, static_cast<double>(kMostWaitedFrames)));
    waitedFrames_ += frames;
    lastTick_ = std::max(lastTick_ + frames * period, now - 2.0 * period);
}

int FramePacer::takeWaitedFrames() { return std::exchange(waitedFrames_, 0); }
