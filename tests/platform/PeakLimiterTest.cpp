#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "platform/PeakLimiter.h"

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979;

// Stereo frames of a sine at `level` (linear), both channels alike.
std::vector<float> sine(double seconds, double level, double hz = 440.0) {
    const auto frames = static_cast<std::size_t>(seconds * kRate);
    std::vector<float> out(frames * 2);
    for (std::size_t i = 0; i < frames; ++i)
        out[2 * i] = out[2 * i + 1] =
            static_cast<float>(level * std::sin(2 * kPi * hz * static_cast<double>(i) / kRate));
    return out;
}

float peakOf(const std::vector<float>& samples, std::size_t from = 0) {
    float peak = 0.0f;
    for (std::size_t i = from; i < samples.size(); ++i) peak = std::max(peak, std::abs(samples[i]));
    return peak;
}

// Sent through in the mixer's buffers of 2048 frames.
void processInBuffers(PeakLimiter& limiter, std::vector<float>& samples) {
    const std::size_t frames = samples.size() / 2;
    for (std::size_t at = 0; at < frames; at += 2048)
        limiter.process(samples.data() + at * 2, std::min<std::size_t>(2048, frames - at));
}

TEST(PeakLimiter, ASumFarPastFullScaleComesOutUnderTheCeiling) {
    PeakLimiter limiter(2, kRate);
    // Four loud sounds at once, and a sudden one out of silence, which the look-ahead must meet.
    std::vector<float> mix = sine(0.5, 0.0);
    const std::vector<float> loud = sine(0.3, 3.2, 997.0);
    std::copy(loud.begin(), loud.end(), mix.begin() + 0.1 * kRate * 2);
    processInBuffers(limiter, mix);
    EXPECT_LE(peakOf(mix), limiter.ceiling());
    EXPECT_NEAR(20.0 * std::log10(limiter.ceiling()), PeakLimiter::kCeilingDb, 1e-4);
    // Held down for the loud part rather than chopping it: the peaks stand near the ceiling.
    EXPECT_GT(peakOf(mix, static_cast<std::size_t>(0.2 * kRate * 2)), 0.9f * limiter.ceiling());
}

TEST(PeakLimiter, AMixUnderTheCeilingPassesUnchangedOnlyLater) {
    PeakLimiter limiter(2, kRate);
    const std::vector<float> quiet = sine(0.2, 0.5);
    std::vector<float> out = quiet;
    processInBuffers(limiter, out);
    const std::size_t late = limiter.latencyFrames() * 2;
    for (std::size_t i = late; i < out.size(); ++i) ASSERT_FLOAT_EQ(out[i], quiet[i - late]) << "sample " << i;
    EXPECT_FLOAT_EQ(limiter.gain(), 1.0f);
}

TEST(PeakLimiter, TheGainComesBackAfterALoudMoment) {
    PeakLimiter limiter(2, kRate);
    std::vector<float> burst = sine(0.05, 2.0);
    processInBuffers(limiter, burst);
    EXPECT_LT(limiter.gain(), 0.5f);
    std::vector<float> after = sine(0.6, 0.3);
    processInBuffers(limiter, after);
    EXPECT_GT(limiter.gain(), 0.98f) << "a tenth of a second's release, several times over";
}

}  // namespace
