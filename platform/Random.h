#pragma once

#include <cstdint>

// The game's one random generator: PCG32 with our own range mapping, so the same seed gives the
// same draws with any standard library.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }

    void reseed(std::uint64_t seed);
    std::uint32_t nextU32();
    // Uniform integer with the minimum included and the maximum excluded; min when the range is empty.
    int range(int minInclusive, int maxExclusive);
    // Uniform float in the closed range [min, max].
    float rangeFloat(float minInclusive, float maxInclusive);
    std::uint64_t draws() const { return draws_; }

private:
    std::uint64_t state_ = 0;
    std::uint64_t increment_ = 0;
    std::uint64_t draws_ = 0;
};
