#pragma once

#include <algorithm>
#include <cstdint>

// The frame clock. Game time advances by the frame delta times the global time scale; unscaled
// time by the frame delta alone. Headless runs feed an exact 1/60 s per frame.
class Time {
public:
    static constexpr double kHeadlessStep = 1.0 / 60.0;
    // Longest real frame counted, so a stall (a debugger, a dragged window) doesn't leap the game.
    static constexpr double kMaxRealDelta = 0.1;
    // Waits compare with this tolerance: thirty steps of 1/60 may fall a hair short of 0.5 s.
    static constexpr double kWaitTolerance = 1e-6;

    void advance(double realDelta) {
        const double capped = std::clamp(realDelta, 0.0, kMaxRealDelta);
        ++frameCount_;
        unscaledDelta_ = capped;
        delta_ = capped * timeScale_;
        unscaledTime_ += unscaledDelta_;
        time_ += delta_;
    }

    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    float deltaTime() const { return static_cast<float>(delta_); }
    float unscaledDeltaTime() const { return static_cast<float>(unscaledDelta_); }
    std::uint64_t frameCount() const { return frameCount_; }

    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = std::max(0.0f, scale); }
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }

private:
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double delta_ = 0.0;
    double unscaledDelta_ = 0.0;
    std::uint64_t frameCount_ = 0;
    float timeScale_ = 1.0f;
    int targetFrameRate_ = 60;
};
