/*
 * Follows the daily puzzle through the front of the game: from the home screen's button to its
 * dialog, into the level, and on to the results and the way out. The fixture installs a known
 * one-move puzzle for a fixed day, and the tests tap buttons by name and read the texts shown and
 * the saved keys. A win must save the score, the stars and the streak under the day's keys, a loss
 * must save nothing, and an ordinary level must stay free of all this.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "daily/DailyLevels.h"
#include "level/MonsterType.h"
#include "level/SavedKeys.h"
#include "platform/Calendar.h"
#include "support/FrontGame.h"

namespace {

// A day's puzzle a reader can see: one move on the front's board of fixed pieces, three blue
// monsters asked for, which the top row gives with two stars (300 points against 80, 240, 800).
DailyPuzzle oneMovePuzzle(CalendarDate day) {
    DailyPuzzle puzzle;
    puzzle.day = day;
    LevelDefinition& level = puzzle.level;
    // The allowance is 5 moves, so -4 leaves exactly one.
    level.limitCount = -4;  // with the game's allowance, one move
    level.starScores = {80, 240, 800};
    level.colourCount = 3;
    level.objectives[BLUE] = 3;
    for (int r = 0; r < LevelDefinition::kRows; ++r) {
        std::istringstream codes(FrontData::kBoard[static_cast<std::size_t>(r)]);
        for (int c = 0; c < LevelDefinition::kCols; ++c) codes >> level.code(r, c);
    }
    // Worked out last, because it reads the finished level, objectives and board codes included.
    puzzle.mechanics = Mechanics::Of(level);
    return puzzle;
}

const CalendarDate kToday = FixedCalendar::DefaultDay();

// Looks for a whole text, so "Streak: 1 day" does not match "Streak: 2 days in a row".
bool shows(FrontGame& game, const std::string& text) {
    const std::vector<std::string> texts = game.dump()["texts"].strings();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

void openTheDailyDialog(FrontGame& game) {
    game.toHome();
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(game.tap("DailyButton"));
    game.frames(31);  // the dialog grows to its size
}

void playTheDaily(FrontGame& game) {
    openTheDailyDialog(game);
    ASSERT_TRUE(game.tap("DailyPlay"));
    game.runUntilScene("GameScene", 3.0);
    ASSERT_TRUE(game.session().runUntilStarted());
}

class DailyFlow : public testing::Test {
protected:
    FrontData data;
    FrontGame game{data};
    // Must run before a test opens the dialog or starts the level, so that both show this puzzle.
    void SetUp() override { DailyLevels::Install(oneMovePuzzle(kToday)); }
};

TEST_F(DailyFlow, TheHomeScreensButtonOpensTheDaysDialogAndTheBackKeyClosesIt) {
    openTheDailyDialog(game);
    EXPECT_TRUE(shows(game, "Daily puzzle"));
    EXPECT_TRUE(shows(game, "Sunday, Nov 1"));
    EXPECT_TRUE(shows(game, "Not won yet today"));
    EXPECT_TRUE(shows(game, "Win today to start a streak"));
    EXPECT_EQ(game.buttons(), (std::vector<std::string>{"DailyPlay", "DailyClose"})) << "the shade covers the home";
    game.backKey();
    game.frames(31);
    EXPECT_FALSE(game.engine().quitRequested()) << "the back key closes the dialog first";
    EXPECT_TRUE(game.showing("DailyButton"));
}

TEST_F(DailyFlow, AWinOfTheDaysPuzzleSavesTheDayAndShowsTheStreakInsteadOfTheNextLevel) {
    // A saved score for the day before is what makes it count as won, so today's win brings the
    // streak to 2.
    game.store().setInt(SavedKeys::DailyHighScore(kToday.plusDays(-1)), 900);  // yesterday won
    playTheDaily(game);
    EXPECT_EQ(GlobalData::GetCurrentLevel(), GlobalData::DAILY_LEVEL);
    EXPECT_EQ(game.dump()["hud"]["level"].asString(), "Nov 1");
    EXPECT_TRUE(shows(game, "Daily"));

    game.winTheLevel();
    const std::map<std::string, int> keys = game.store().all();
    // The keys carry the date of the puzzle's day, so each day keeps its own result.
    EXPECT_EQ(keys.at("DailyHighScore-2026-11-01"), 300);
    EXPECT_EQ(keys.at("DailyStar-2026-11-01"), 2);
    EXPECT_EQ(keys.at("DailyStreak"), 2);
    EXPECT_EQ(keys.at("DailyStreakDay"), kToday.dayNumber());
    EXPECT_FALSE(keys.count("LevelUnlocked-1")) << "the day's puzzle opens no level";
    EXPECT_TRUE(shows(game, "Streak: 2 days in a row"));
    EXPECT_FALSE(game.showing("NextButton"));
    EXPECT_TRUE(game.showing("RestartButton"));

    // The exits offer the interstitial as an ordinary level's do.
    ASSERT_TRUE(game.tap("MenuButton"));
    game.frame();
    EXPECT_TRUE(game.ads().isInterstitialShowing());
    // The interstitial holds up the exit; the map is loaded only after it is closed.
    game.closeInterstitial();
    game.runUntilScene("LevelSelect", 3.0);
    game.backKey();
    game.frame();
    openTheDailyDialog(game);
    // Opened again after the win, the dialog must show the saved result in place of "Not won yet
    // today".
    EXPECT_TRUE(shows(game, "Today's best 300"));
    EXPECT_TRUE(shows(game, "Streak: 2 days in a row"));
}

TEST_F(DailyFlow, ALossSavesNothingAndTheFailureShowsTheStreakAsItStands) {
    playTheDaily(game);
    game.loseTheLevel();
    EXPECT_TRUE(game.showing("RestartButton"));
    EXPECT_TRUE(shows(game, "Win today to start a streak"));
    // A key that was not written reads as 0.
    EXPECT_EQ(game.store().getInt("DailyHighScore-2026-11-01"), 0);
    ASSERT_TRUE(game.tap("RestartButton"));
    game.closeInterstitial();
    game.runUntilScene("GameScene", 3.0);
    ASSERT_TRUE(game.session().runUntilStarted());
    EXPECT_EQ(GlobalData::GetCurrentLevel(), GlobalData::DAILY_LEVEL) << "a restart plays the same day's puzzle";
}

TEST_F(DailyFlow, AnOrdinaryLevelsResultsKeepTheirNextButtonAndShowNoStreak) {
    game.toMap();
    game.playFromMap(1);
    game.winTheLevel();
    EXPECT_TRUE(game.showing("NextButton"));
    // This would be the first win's streak if an ordinary level counted towards it.
    EXPECT_FALSE(shows(game, "Streak: 1 day"));
    EXPECT_FALSE(shows(game, "Win today to start a streak"));
    EXPECT_EQ(game.dump()["hud"]["level"].asString(), "1");
}

}  // namespace
