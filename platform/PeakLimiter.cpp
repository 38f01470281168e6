/*
 * Delays the signal by lookahead_ frames and sets the gain from the frames inside that delay. For
 * each frame, process drops the needs that have left the window, queues the new one, moves gain_
 * toward the least of them and swaps the frame with the oldest in the ring. The rings and
 * frameIndex_ carry over between calls, so a stream may be split into blocks of any size.
 */
#include "platform/PeakLimiter.h"

#include <algorithm>
#include <cmath>

PeakLimiter::PeakLimiter(int channels, int sampleRate, float ceilingDb)
    : channels_(std::max(1, channels)),
      ceiling_(std::pow(10.0f, ceilingDb / 20.0f)),
      lookahead_(std::max<std::size_t>(1, static_cast<std::size_t>(kLookaheadSeconds * sampleRate))),
      // Down to within 1 % of the need by the time the loud frame is out; back up far more slowly.
      attack_(std::exp(-5.0f / static_cast<float>(lookahead_))),
      release_(std::exp(-1.0f / static_cast<float>(kReleaseSeconds * sampleRate))),
      delay_(lookahead_ * static_cast<std::size_t>(channels_), 0.0f),
      needs_(lookahead_ + 1) {}

float PeakLimiter::neededGain(const float* frame) const {
    float peak = 0.0f;
    for (int c = 0; c < channels_; ++c) peak = std::max(peak, std::abs(frame[c]));
    return peak > ceiling_ ? ceiling_ / peak : 1.0f;
}

void PeakLimiter::pushNeed(std::size_t index, float need) {
    const std::size_t size = needs_.size();
    while (needsCount_ > 0 && needs_[(needsFront_ + needsCount_ - 1) % size].gain >= need) --needsCount_;
    needs_[(needsFront_ + needsCount_) % size] = {index, need};
    ++needsCount_;
}

// Forgets the frames that have gone out before the one at `index - lookahead_`.
void PeakLimiter::dropPassed(std::size_t index) {
    while (needsCount_ > 0 && needs_[needsFront_].index + lookahead_ < index) {
        needsFront_ = (needsFront_ + 1) % needs_.size();
        --needsCount_;
    }
}

void PeakLimiter::process(float* samples, std::size_t frames) {
    const auto channels = static_cast<std::size_t>(channels_);
    for (std::size_t f = 0; f < frames; ++f, ++frameIndex_) {
        float* frame = samples + f * channels;
        dropPassed(frameIndex_);
        pushNeed(frameIndex_, neededGain(frame));
        const float need = needs_[needsFront_].gain;
        gain_ = need + (gain_ - need) * (need < gain_ ? attack_ : release_);
        float* delayed = delay_.data() + (frameIndex_ % lookahead_) * channels;
        for (std::size_t c = 0; c < channels; ++c) {
            // The gain nears its target without quite reaching it, so the clamp takes off what is
            // left over.
            const float out = std::clamp(delayed[c] * gain_, -ceiling_, ceiling_);
            delayed[c] = frame[c];
            frame[c] = out;
        }
    }
}
