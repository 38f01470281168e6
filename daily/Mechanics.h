#pragma once

#include <cstdint>
#include <string>

struct LevelDefinition;

// What a level plays with, as the level tools name it: colour goals, a score goal, ice, a shaped
// board (blocked or water cells), crystals, eggs, a time limit, five colours, fixed pieces. Two
// levels are alike in mechanics when these sets are equal.
class Mechanics {
public:
    enum Mechanic : std::uint16_t {
        Colour = 1 << 0,
        Score = 1 << 1,
        Ice = 1 << 2,
        Shaped = 1 << 3,
        Crystal = 1 << 4,
        Egg = 1 << 5,
        Time = 1 << 6,
        Five = 1 << 7,
        Fixed = 1 << 8,
    };
    static constexpr int kCount = 9;

    constexpr Mechanics() = default;
    constexpr explicit Mechanics(std::uint16_t bits) : bits_(bits) {}

    // Read off the level itself: its goals, its cells, its limit and colours.
    static Mechanics Of(const LevelDefinition& level);
    // "colour+ice", in the order above; empty for none.
    std::string Name() const;

    bool has(Mechanic mechanic) const { return (bits_ & mechanic) != 0; }
    std::uint16_t bits() const { return bits_; }
    bool operator==(const Mechanics&) const = default;

private:
    std::uint16_t bits_ = 0;
};
