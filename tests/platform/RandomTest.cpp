/*
 * Checks a seeded random number generator for repeatable draws, correct bounds and an even spread.
 * Seeds are fixed throughout, so even the statistical checks give the same result on each run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <vector>

#include "platform/Random.h"

namespace {

std::vector<int> draws(Random& random, int count, int min, int max) {
    std::vector<int> out;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) out.push_back(random.range(min, max));
    return out;
}

// Pins exact values, so a change to how draws are derived fails here even if they stay evenly
// spread. Standard distributions may differ between libraries and could not promise this.
TEST(Random, SeedFortyTwoGivesTheSameDrawsWithAnyStandardLibrary) {
    Random random(42);
    const std::vector<int> expected{80, 69, 73, 18, 73, 69, 83, 17, 77, 15, 59, 23};
    EXPECT_EQ(draws(random, 12, 0, 100), expected);
}

TEST(Random, SameSeedSameDrawsAndReseedStartsOver) {
    Random a(7);
    Random b(7);
    Random c(8);
    const std::vector<int> first = draws(a, 500, 0, 1000);
    EXPECT_EQ(first, draws(b, 500, 0, 1000));
    EXPECT_NE(first, draws(c, 500, 0, 1000));
    // After 500 draws the generator is far from its start; reseeding must bring it back to the
    // first one.
    a.reseed(7);
    EXPECT_EQ(first, draws(a, 500, 0, 1000));
}

struct RangeCase {
    int min;
    int max;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const RangeCase& c, std::ostream* os) { *os << "[" << c.min << ", " << c.max << ")"; }

class RangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(RangeTest, CoversExactlyMinIncludedToMaxExcluded) {
    const RangeCase c = GetParam();
    Random random(123);
    std::map<int, int> histogram;
    const int span = c.max - c.min;
    const int perValue = 2000;
    for (int i = 0; i < span * perValue; ++i) ++histogram[random.range(c.min, c.max)];

    // Asserted first because begin and rbegin need a non-empty map. With both ends checked below,
    // a size equal to the span also rules out gaps: {-3, 4} must give the seven values from -3 to
    // 3.
    ASSERT_EQ(histogram.size(), static_cast<std::size_t>(span));
    EXPECT_EQ(histogram.begin()->first, c.min);
    EXPECT_EQ(histogram.rbegin()->first, c.max - 1);
    for (const auto& [value, count] : histogram) {
        // Allows 20 percent either way, so each value must turn up between 1601 and 2399 times.
        EXPECT_GT(count, perValue * 8 / 10) << value;
        EXPECT_LT(count, perValue * 12 / 10) << value;
    }
}

INSTANTIATE_TEST_SUITE_P(Spans, RangeTest,
                         ::testing::Values(RangeCase{0, 6}, RangeCase{-3, 4}, RangeCase{5, 6}, RangeCase{0, 100},
                                           RangeCase{-10, -7}));

// Covers a reversed range as well as an empty one: (7, 3) gives 7.
TEST(Random, EmptyRangeGivesTheMinimum) {
    Random random(1);
    EXPECT_EQ(random.range(5, 5), 5);
    EXPECT_EQ(random.range(7, 3), 7);
    EXPECT_EQ(random.range(-2, -2), -2);
}

TEST(Random, WholeIntRangeStaysInRange) {
    Random random(99);
    for (int i = 0; i < 1000; ++i) {
        // The width of this range does not fit in an int, so computing it in int would overflow.
        const int v = random.range(INT_MIN, INT_MAX);
        EXPECT_LT(v, INT_MAX);
    }
    for (int i = 0; i < 100; ++i) EXPECT_EQ(random.range(INT_MAX - 1, INT_MAX), INT_MAX - 1);
}

TEST(Random, RangeFloatStaysInTheClosedRangeAndReachesBothEnds) {
    Random random(5);
    float lowest = 10.0f;
    float highest = -10.0f;
    for (int i = 0; i < 20000; ++i) {
        const float v = random.rangeFloat(-1.5f, 2.5f);
        ASSERT_GE(v, -1.5f);
        ASSERT_LE(v, 2.5f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    // Unlike the integer range, the upper end is included. The range is 4 wide, so about 50 of the
    // 20000 draws should land within 0.01 of each end.
    EXPECT_LT(lowest, -1.49f);
    EXPECT_GT(highest, 2.49f);
    EXPECT_EQ(random.rangeFloat(3.0f, 3.0f), 3.0f);
}

}  // namespace
