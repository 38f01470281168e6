/*
 * Tests the display above the board: level number, limit counter, score with its stars and bar,
 * and the panel of objectives. A test sets the shared level status through the fixture, calls one
 * of the Init methods to build that part, then changes the status and calls a refresh to see what
 * follows. The score is special: a refresh sets the new goal at once, but the shown number, the
 * bar and the stars catch up over the following frames, so those tests must run the engine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HudFixture.h"
#include "platform/Animator.h"

// Minutes are not cut at two digits nor turned into hours: 6000 seconds are 100 minutes and show
// as "100:00".
TEST(HUDControllerTime, ConvertCountToTimeWritesMinutesAndSecondsWithTwoDigitsAtLeast) {
    const struct {
        int count;
        const char* shown;
    } cases[] = {{75, "01:15"}, {5, "00:05"}, {600, "10:00"}, {0, "00:00"}, {6000, "100:00"}, {59, "00:59"}};
    for (const auto& c : cases) EXPECT_EQ(HUDController::ConvertCountToTime(c.count), c.shown) << c.count;
}

using HUDControllerStatus = HudFixture;

TEST_F(HUDControllerStatus, LevelNumberIsPlainDecimal) {
    for (int level : {9, 120}) {
        GlobalData::SetCurrentLevel(level);
        hud().InitStatus();
        EXPECT_EQ(hud().LevelDisplay->text, std::to_string(level));
    }
}

TEST_F(HUDControllerStatus, MoveLimitCountsDownOnRefresh) {
    stat.LimitType = 0;
    stat.LimitCount = 25;
    hud().InitLimit();
    EXPECT_EQ(hud().LimitLabel->text, "Moves");
    EXPECT_EQ(hud().LimitCounter->text, "25");

    // RefreshHUD alone brings the counter up to date; InitLimit is not called again.
    stat.LimitCount = 24;
    hud().RefreshHUD();
    EXPECT_EQ(hud().LimitCounter->text, "24");
}

TEST_F(HUDControllerStatus, TimeLimitShowsMinutesAndSeconds) {
    stat.LimitType = 1;
    stat.LimitCount = 75;
    hud().InitLimit();
    EXPECT_EQ(hud().LimitLabel->text, "Time");
    EXPECT_EQ(hud().LimitCounter->text, "01:15");

    stat.LimitCount = 74;
    hud().RefreshHUD();
    EXPECT_EQ(hud().LimitCounter->text, "01:14");
}

TEST_F(HUDControllerStatus, RefreshKeepsTheLimitTypeReadAtInit) {
    stat.LimitType = 0;
    stat.LimitCount = 90;
    hud().InitLimit();
    stat.LimitType = 1;  // never happens in play; the HUD must not re-read it
    hud().RefreshHUD();
    // Had the refresh read the type again, 90 would show as a time, "01:30".
    EXPECT_EQ(hud().LimitCounter->text, "90");
    EXPECT_EQ(hud().LimitLabel->text, "Moves");
}

TEST_F(HUDControllerStatus, UnknownLimitTypeLeavesLabelAndCounterAlone) {
    hud().LimitLabel->text = "label";
    hud().LimitCounter->text = "counter";
    // Type 2 is neither moves nor time, so both texts set above must survive the set-up and the
    // refresh.
    stat.LimitType = 2;
    stat.LimitCount = 30;
    hud().InitLimit();
    hud().RefreshHUD();
    EXPECT_EQ(hud().LimitLabel->text, "label");
    EXPECT_EQ(hud().LimitCounter->text, "counter");
}

// The stars show the score's rank once the count has caught up with the score.
TEST_F(HUDControllerStatus, StarRowFollowsTheScoreRank) {
    stat.StarTarget = {800, 1600, 2400};
    const struct {
        // The thresholds are inclusive: 799 earns no star and 800 earns one. The last case drops
        // from 9000 to 1000, so stars must also go out again.
        int score;
        int stars;
    } cases[] = {{0, 0}, {799, 0}, {800, 1}, {1599, 1}, {1600, 2}, {2400, 3}, {9000, 3}, {1000, 1}};
    ASSERT_EQ(hud().Stars.size(), 3u);
    for (const auto& c : cases) {
        // Sets the total rather than adding to it: after 799, the next case reads 800 and not
        // 1599.
        collect(SCORE, c.score);
        hud().RefreshObjective();
        // The rank and ScoreText follow the score at once, before a frame has run; the display and
        // the lit stars are checked after two seconds.
        EXPECT_EQ(hud().currentStarCount, c.stars) << c.score;
        EXPECT_EQ(hud().ScoreText(), std::to_string(c.score));
        engine.runSeconds(2.0);
        EXPECT_EQ(hud().ScoreDisplay->text, std::to_string(c.score));
        EXPECT_EQ(hud().StarsLit(), c.stars) << c.score;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(hud().Stars[i]->activeSelf(), i < c.stars) << c.score << " star " << i;
    }
}

// A star lights (with its pop and burst) when the count reaches it, not when the score does; the
// count then stops, so a still HUD costs nothing.
TEST_F(HUDControllerStatus, TheScoreCountsUpAndEachStarLightsAsTheCountReachesIt) {
    stat.StarTarget = {800, 1600, 2400};
    hud().InitObjectives();
    engine.runFrame();
    collect(SCORE, 900);
    hud().RefreshObjective();
    // The refresh by itself does not move the shown number; the climb starts with the frames
    // below.
    EXPECT_EQ(hud().ScoreDisplay->text, "0");
    std::vector<int> counts;
    // The cap of 120 frames ends the loop even if the count never arrives; the checks on
    // counts.size() then report it.
    for (int frame = 0; frame < 120 && hud().ShownScore() < 900; ++frame) {
        engine.runFrame();
        counts.push_back(hud().ShownScore());
        // Checked at every step of the climb: the star is dark while the count is below 800 and
        // lit from 800 on.
        EXPECT_EQ(hud().Stars[0]->activeSelf(), hud().ShownScore() >= 800) << hud().ShownScore();
    }
    ASSERT_GE(counts.size(), 10u) << "the count is seen climbing, not jumping";
    EXPECT_LE(counts.size(), 60u) << "and it is there within a second";
    EXPECT_TRUE(std::is_sorted(counts.begin(), counts.end()));
    EXPECT_EQ(hud().ScoreDisplay->text, "900");
    // A reference to the live history, so the last check of this test also sees a pop played in
    // the five extra frames.
    const auto& pop = hud().Stars[0]->getComponent<Animator>()->history();
    EXPECT_EQ(pop, std::vector<std::string>{"StarPop"});
    EXPECT_EQ(hud().StarBursts[0]->getComponent<Animator>()->history(), std::vector<std::string>{"StarBurst"});
    EXPECT_FALSE(hud().Stars[1]->activeSelf());
    engine.runFrames(5);
    EXPECT_EQ(hud().ShownScore(), 900);
    EXPECT_EQ(pop.size(), 1u) << "a star lights once";
}

// Each star stands on the bar at its share of the three-star score; the fill covers the count's share.
TEST_F(HUDControllerStatus, TheStarBarPutsEachStarAtItsThresholdAndFillsWithTheCount) {
    stat.StarTarget = {500, 1500, 2000};
    hud().InitObjectives();
    const float left = hud().StarBarLeft;
    const float width = hud().StarBarWidth;
    // Each threshold over the last one: 500 / 2000 = 0.25, 1500 / 2000 = 0.75, and the third star
    // stands at the right end.
    const float expected[] = {left + width * 0.25f, left + width * 0.75f, left + width};
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(hud().StarHolders[i]->transform().localPosition().x, expected[i]);
    EXPECT_FLOAT_EQ(hud().StarBarFill->transform().localScale().x, 0.0f);

    collect(SCORE, 1000);
    hud().RefreshObjective();
    engine.runSeconds(2.0);
    EXPECT_FLOAT_EQ(hud().StarBarFill->transform().localScale().x, 0.5f);
    // The fill scales about its middle, so it must also move to keep its left edge in place: at
    // half width its centre lies a quarter of the bar from the left.
    EXPECT_FLOAT_EQ(hud().StarBarFill->transform().localPosition().x, left + width * 0.25f);

    collect(SCORE, 5000);  // past the three-star score the bar is full, no more
    hud().RefreshObjective();
    engine.runSeconds(2.0);
    // 5000 / 2000 would be 2.5; the fill is held at 1.
    EXPECT_FLOAT_EQ(hud().StarBarFill->transform().localScale().x, 1.0f);
}

// Over the last seconds of a time limit the counter is red and beats once for each second gone.
TEST_F(HUDControllerStatus, TheTimeCounterTurnsRedAndBeatsInItsLastSeconds) {
    stat.LimitType = 1;
    // Starts two seconds above the threshold, so the loop's first pass is still white and without
    // a beat.
    stat.LimitCount = HUDController::LAST_SECONDS + 2;
    hud().InitLimit();
    const Color white = hud().LimitCounter->color;
    // Also a live reference, so its size grows as the counter beats.
    const auto& beats = hud().LimitCounter->gameObject().getComponent<Animator>()->history();
    for (int left = HUDController::LAST_SECONDS + 1; left >= 0; --left) {
        stat.LimitCount = left;
        hud().RefreshHUD();
        hud().RefreshHUD();  // a refresh that changes nothing (the end of a chain) does not beat
        const bool last = left <= HUDController::LAST_SECONDS;
        EXPECT_EQ(hud().LimitCounter->color == white, !last) << left;
        // The first beat comes at LAST_SECONDS itself and one more with each second down to zero,
        // which makes LAST_SECONDS + 1 in all.
        EXPECT_EQ(beats.size(), static_cast<std::size_t>(last ? HUDController::LAST_SECONDS + 1 - left : 0)) << left;
    }
    // A move limit never beats, however few moves are left.
    stat.LimitType = 0;
    stat.LimitCount = 3;
    // Setting up the limit anew also takes the red off the counter, as the check for white below
    // shows.
    hud().InitLimit();
    stat.LimitCount = 2;
    hud().RefreshHUD();
    EXPECT_EQ(hud().LimitCounter->color, white);
    // The same total as at the end of the loop: the move limit added no beat.
    EXPECT_EQ(beats.size(), static_cast<std::size_t>(HUDController::LAST_SECONDS + 1));
}

TEST_F(HUDControllerStatus, StarsStartHidden) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(hud().Stars[i]->name(), "HudStar-" + std::to_string(i + 1));
        EXPECT_FALSE(hud().Stars[i]->activeSelf());
    }
}

TEST_F(HUDControllerStatus, RefreshObjectiveCountsDownThePanel) {
    ask(GREEN, 12);
    hud().InitObjectives();
    ASSERT_EQ(hudPanel().ObjectiveCells.size(), 1u);
    EXPECT_EQ(number(*hudPanel().ObjectiveCells[0]), "12");

    collect(GREEN, 5);
    hud().RefreshObjective();
    // The cell shows what is still missing, 12 - 5 = 7, not what has been collected.
    EXPECT_EQ(number(*hudPanel().ObjectiveCells[0]), "7");
}

TEST_F(HUDControllerStatus, MetObjectiveIsHiddenAsSoonAsThePanelIsBuilt) {
    ask(RED, 4);
    // The goal is met before the panel exists, so InitObjectives itself must swap the number for
    // the mark, without a refresh.
    collect(RED, 4);
    hud().InitObjectives();
    const ObjectiveCell& cell = *hudPanel().ObjectiveCells[0];
    EXPECT_TRUE(cell.Finalized);
    EXPECT_FALSE(numberShown(cell));
    EXPECT_TRUE(markShown(cell));
}

TEST_F(HUDControllerStatus, CollectPosIsTheWorldPositionOfTheCellPicture) {
    ask(BLUE, 10);
    ask(EGG, 3);
    hud().InitObjectives();
    const ObjectiveCell& egg = *hudPanel().EggObjective;
    const Vector3 pos = hud().GetObjectiveCollectPos(EGG);
    EXPECT_EQ(pos, egg.image->transform().position());
    // The panel sits at 4 world units up, on the canvas's depth.
    EXPECT_NEAR(pos.y, 4.125f, 1e-4f);
    // Offsets in the panel are divided by 80 to give world units: 100 / 80 = 1.25 to the right for
    // the second of two cells.
    EXPECT_NEAR(pos.x, 100.0f / 80.0f, 1e-4f);
    EXPECT_FLOAT_EQ(pos.z, -5.0f);
    // No candy was asked for, so there is no cell to point at and the panel's own position is
    // returned.
    EXPECT_EQ(hud().GetObjectiveCollectPos(CANDY), Vector3(0.0f, 4.0f, -5.0f));
}

TEST(HUDControllerInstance, SetWhileTheHudLivesAndClearedWithIt) {
    {
        // The inner scope destroys the engine, and the display with it, before the pointer is
        // checked again.
        Engine engine;
        GameObject& canvas = createCanvas(engine, "Canvas");
        const HudParts parts = buildHud(engine, engine.createObject("GameScene"), canvas.transform());
        EXPECT_EQ(HUDController::Instance, parts.hud);
    }
    EXPECT_EQ(HUDController::Instance, nullptr);
}
