#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/FlowGame.h"

namespace {

// Fixed pieces: the three blue monsters of the top row win the level with eight moves to spare,
// which the victory turns into bonus stars.
const std::vector<std::string> kBoard = {"61 61 61 63 63 63", "63 62 63 62 63 62", "62 63 62 63 62 63",
                                         "63 62 63 62 63 62", "62 63 62 63 62 63", "63 62 63 62 63 62",
                                         "62 63 62 63 62 63", "63 62 63 62 63 62"};

LevelSpec spareMoves() {
    LevelSpec spec;
    spec.limit = 4;  // nine moves with the allowance
    spec.objectives = {3, 0, 0, 0, 0, 0, 0, 0, 0};
    spec.grid = kBoard;
    return spec;
}

struct Outcome {
    int score = 0;
    int stars = 0;
    std::map<std::string, int> store;
    std::uint64_t gameFrames = 0;  // from the victory banner to the victory popup
    int shownFrames = 0;           // the frames a player saw in that time
    bool bannerGoneBeforeTheStars = false;
    int fastForwardAtThePopup = 0;
};

// Wins, then plays the victory to its popup; with tapAt, a tap that many frames into it.
Outcome playTheVictory(std::optional<int> tapAt) {
    FlowGame game(spareMoves(), 1, 7);
    game.runUntilStarted();
    game.session().drag({{0, 0}, {0, 1}, {0, 2}});
    for (int i = 0; i < 600 && !game.play().inBonusPhase; ++i) game.frame();
    Outcome out;
    const std::uint64_t start = game.engine().time().frameCount();
    bool starSeen = false;
    while (!FlowGame::showing(game.flow().WinPopup) && out.shownFrames < 60 * 60) {
        if (tapAt && out.shownFrames == *tapAt) {
            game.session().pointerDown({0.0f, -1.0f, 0.0f});  // on the board, away from every button
            game.session().pointerUp();
            out.shownFrames += 2;
            continue;
        }
        game.frame();
        ++out.shownFrames;
        if (!starSeen && game.engine().find("BonusStar")) {
            starSeen = true;
            out.bannerGoneBeforeTheStars = !FlowGame::showing(game.flow().VictoryBanner);
        }
    }
    out.gameFrames = game.engine().time().frameCount() - start;
    out.score = game.stat().GetResource(5);
    out.stars = game.stat().StarRank(out.score);
    out.store = {};
    for (const auto& [key, value] : game.engine().store().all()) out.store[key] = value;
    out.fastForwardAtThePopup = game.engine().fastForward();
    return out;
}

}  // namespace

// A tap during the bonus stars plays the rest four times as fast: the same stars, score and saved
// result, the same frames of the game, a quarter of the frames on the screen.
TEST(BonusHurry, ATapPlaysTheSameEndFourTimesAsFast) {
    const Outcome plain = playTheVictory(std::nullopt);
    const int tapAt = 60;  // the banner is up; the stars come at three seconds
    const Outcome hurried = playTheVictory(tapAt);
    ASSERT_GT(plain.score, 300) << "the bonus stars scored";
    EXPECT_EQ(hurried.score, plain.score);
    EXPECT_EQ(hurried.stars, plain.stars);
    EXPECT_EQ(hurried.store, plain.store);
    // The popup may come in the first of a shown frame's four, which plays the other three too.
    EXPECT_GE(hurried.gameFrames, plain.gameFrames);
    EXPECT_LT(hurried.gameFrames, plain.gameFrames + 4);
    const int restPlain = plain.shownFrames - tapAt;
    const int restHurried = hurried.shownFrames - tapAt;
    EXPECT_NEAR(restHurried, restPlain / 4.0, 3.0) << plain.shownFrames << " frames unhurried";
    EXPECT_EQ(hurried.fastForwardAtThePopup, 1) << "the results show at normal speed";
    EXPECT_TRUE(plain.bannerGoneBeforeTheStars);
    EXPECT_TRUE(hurried.bannerGoneBeforeTheStars);
}

// Before the bonus, a touch is play's: it never speeds the game up.
TEST(BonusHurry, ATouchDuringPlayChangesNoSpeed) {
    FlowGame game(spareMoves(), 1, 7);
    game.runUntilStarted();
    game.session().drag({{1, 1}, {2, 2}});
    EXPECT_EQ(game.engine().fastForward(), 1);
    EXPECT_FALSE(game.play().inBonusPhase);
}
