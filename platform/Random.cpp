/*
 * Advances a 64-bit state by a multiply and an add, and scrambles the old state into each 32-bit
 * draw that the range methods map.
 */
#include "platform/Random.h"

void Random::reseed(std::uint64_t seed) {
    state_ = 0;
    // The increment must be odd for the state to pass through all 2^64 values.
    increment_ = (seed << 1u) | 1u;
    draws_ = 0;
    nextU32();
    state_ += 0x853c49e6748fea9bULL ^ seed;
    nextU32();
    draws_ = 0;
}

std::uint32_t Random::nextU32() {
    ++draws_;
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + increment_;
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    // The mask turns a shift by 32, undefined when rot is 0, into a shift by 0.
    return (xorShifted >> rot) | (xorShifted << ((32u - rot) & 31u));
}

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps every value equally likely; the bound is where the last full span ends.
    const std::uint32_t limit = UINT32_MAX - (UINT32_MAX % span);
    // For a span of 10 the limit is 4294967290, so the six draws from there up are thrown away,
    // and one call may add more than one to draws_.
    std::uint32_t draw = nextU32();
    while (draw >= limit) draw = nextU32();
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + draw % span);
}

float Random::rangeFloat(float minInclusive, float maxInclusive) {
    const double unit = static_cast<double>(nextU32()) / static_cast<double>(UINT32_MAX);
    return static_cast<float>(minInclusive + (static_cast<double>(maxInclusive) - minInclusive) * unit);
}
