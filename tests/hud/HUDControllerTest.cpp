#include <gtest/gtest.h>

#include <string>

#include "HudFixture.h"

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
    EXPECT_EQ(hud().LimitCounter->text, "90");
    EXPECT_EQ(hud().LimitLabel->text, "Moves");
}

TEST_F(HUDControllerStatus, UnknownLimitTypeLeavesLabelAndCounterAlone) {
    hud().LimitLabel->text = "label";
    hud().LimitCounter->text = "counter";
    stat.LimitType = 2;
    stat.LimitCount = 30;
    hud().InitLimit();
    hud().RefreshHUD();
    EXPECT_EQ(hud().LimitLabel->text, "label");
    EXPECT_EQ(hud().LimitCounter->text, "counter");
}

TEST_F(HUDControllerStatus, StarRowFollowsTheScoreRank) {
    stat.StarTarget = {800, 1600, 2400};
    const struct {
        int score;
        int stars;
    } cases[] = {{0, 0}, {799, 0}, {800, 1}, {1599, 1}, {1600, 2}, {2400, 3}, {9000, 3}, {1000, 1}};
    ASSERT_EQ(hud().Stars.size(), 3u);
    for (const auto& c : cases) {
        collect(SCORE, c.score);
        hud().RefreshObjective();
        EXPECT_EQ(hud().currentStarCount, c.stars) << c.score;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(hud().Stars[i]->activeSelf(), i < c.stars) << c.score << " star " << i;
    }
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
    EXPECT_EQ(number(*hudPanel().ObjectiveCells[0]), "7");
}

TEST_F(HUDControllerStatus, MetObjectiveIsHiddenAsSoonAsThePanelIsBuilt) {
    ask(RED, 4);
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
    EXPECT_NEAR(pos.x, 100.0f / 80.0f, 1e-4f);
    EXPECT_FLOAT_EQ(pos.z, -5.0f);
    EXPECT_EQ(hud().GetObjectiveCollectPos(CANDY), Vector3(0.0f, 4.0f, -5.0f));
}

TEST(HUDControllerInstance, SetWhileTheHudLivesAndClearedWithIt) {
    {
        Engine engine;
        GameObject& canvas = createCanvas(engine, "Canvas");
        const HudParts parts = buildHud(engine, engine.createObject("GameScene"), canvas.transform());
        EXPECT_EQ(HUDController::Instance, parts.hud);
    }
    EXPECT_EQ(HUDController::Instance, nullptr);
}
