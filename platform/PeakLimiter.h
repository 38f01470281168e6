#pragma once

#include <cstddef>
#include <vector>

// The master output's ceiling. Many sounds at once add up past full scale; rather than clip, the
// whole mix is turned down for as long as it would, and back up over a tenth of a second. The
// limiter looks a millisecond and a half ahead (the output is that much late), so the gain is
// already down when the loud frame comes out, and no sample ever leaves above the ceiling.
class PeakLimiter {
public:
    static constexpr float kCeilingDb = -1.5f;
    static constexpr double kLookaheadSeconds = 0.0015;
    static constexpr double kReleaseSeconds = 0.1;

    PeakLimiter(int channels, int sampleRate, float ceilingDb = kCeilingDb);

    // Interleaved samples, in place.
    void process(float* samples, std::size_t frames);
    int channels() const { return channels_; }
    float ceiling() const { return ceiling_; }
    // The gain on the frame last sent out (1: untouched).
    float gain() const { return gain_; }
    std::size_t latencyFrames() const { return lookahead_; }

private:
    float neededGain(const float* frame) const;
    void pushNeed(std::size_t index, float need);
    void dropPassed(std::size_t index);

    int channels_;
    float ceiling_;
    std::size_t lookahead_;
    float attack_;
    float release_;
    float gain_ = 1.0f;
    std::size_t frameIndex_ = 0;
    std::vector<float> delay_;  // the last lookahead_ frames, a ring
    // The gains each frame in the window needs, as a queue whose values rise from front to back:
    // its front is the least gain any frame still ahead of the output needs.
    struct Need {
        std::size_t index;
        float gain;
    };
    std::vector<Need> needs_;  // a ring of lookahead_ + 1
    std::size_t needsFront_ = 0;
    std::size_t needsCount_ = 0;
};
