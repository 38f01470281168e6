#pragma once

#include <cstdint>

// The seeds of everything the day's puzzle draws, made from the day alone: one stream per use, so
// the layout, the recipe and each test game never share draws.
class DailySeeds {
public:
    enum Stream : std::uint64_t { Rotation = 1, Layout = 2, Games = 3 };

    // splitmix64 of the day, the stream and an index: close inputs give unrelated seeds.
    static constexpr std::uint64_t Of(std::int64_t day, Stream stream, std::uint64_t index = 0) {
        std::uint64_t z = static_cast<std::uint64_t>(day) * 0x9E3779B97F4A7C15ULL + stream * 0xD1B54A32D192ED03ULL +
                          index * 0x8CB92BA72F3D8DD7ULL + 0x6A09E667F3BCC909ULL;
        return Mix(z);
    }
    // Seeds one apart make generators whose draws go together: each game's seed is mixed first.
    static constexpr std::uint64_t Mix(std::uint64_t z) {
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
};
