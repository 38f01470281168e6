#include <gtest/gtest.h>

#include "support/GameFixture.h"

namespace {

// The 3 x 3 blast's centre: the one cell emptied with all eight around it.
std::pair<int, int> blastCentre(GameFixture& game) {
    for (int r = 1; r < 7; ++r)
        for (int c = 1; c < 5; ++c) {
            bool all = true;
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc) all = all && game.at(r + dr, c + dc) == nullptr;
            if (all) return {r, c};
        }
    return {-1, -1};
}

}  // namespace

TEST(BonusStar, LandsAwayFromTheEdgesAndBlastsNineCellsAtThreeHundred) {
    std::set<std::pair<int, int>> seen;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        GameFixture game(fiveColourLevel(kMixedBoard), seed);
        game.board().startSequence(game.board().SpawnFinishStar());
        game.runFrames(16);  // 0.25 s of flight, then the blast
        const auto centre = blastCentre(game);
        ASSERT_GE(centre.first, 2);
        ASSERT_LE(centre.first, 5);
        ASSERT_GE(centre.second, 2);
        ASSERT_LE(centre.second, 3);
        EXPECT_EQ(game.score(), 9 * 300);
        seen.insert(centre);
    }
    EXPECT_EQ(seen.size(), 8u);  // every centre of rows 2-5 and columns 2-3 comes up
}

TEST(BonusStar, BombInTheBlastFiresBeyondIt) {
    std::vector<std::string> grid = kMixedBoard;
    for (int r = 1; r <= 6; ++r) grid[static_cast<std::size_t>(r)] = "62 62 72 72 62 62";  // bombs in columns 2, 3
    GameFixture game(fiveColourLevel(grid), 3);
    game.board().startSequence(game.board().SpawnFinishStar());
    game.runFrames(16);
    // Whatever the cell, the blast holds bombs whose areas reach the columns 0 to 5.
    int emptied = 0;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 6; ++c) emptied += game.at(r, c) == nullptr;
    EXPECT_GT(emptied, 9);
    EXPECT_GT(game.score(), 9 * 300);
}

TEST(BonusStar, EmptyAndBlockedCellsInTheBlastAreSkipped) {
    std::vector<std::string> grid(8, "1 1 1 1 1 1");
    GameFixture game(fiveColourLevel(grid));
    game.board().startSequence(game.board().SpawnFinishStar());
    game.runFrames(20);
    EXPECT_EQ(game.score(), 0);
}
