/*
 * Opens the level map over different saved progress and checks what it shows and how it answers
 * the finger. Most progress tests write the store file first, then build the game through mapOver,
 * because the map takes its locks, stars and marker from what was saved. The later tests drive the
 * open map by pointer events, by view positions set directly or by taps on named buttons. Results
 * are read both from the scene's objects and from the state the game dumps, which have to agree.
 * Expected positions come from LevelMapLayout and the camera bounds, so a changed layout carries
 * over to the checks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numeric>
#include <string>
#include <vector>

#include "platform/CanvasLayout.h"
#include "platform/Text.h"
#include "scenes/levelmap/MapScroller.h"
#include "scenes/levelmap/SelectLevel.h"
#include "support/FrontGame.h"

namespace {

// Gives 1 up to and including last, so levelsUpTo(3) is 1, 2, 3: the list of open levels when
// there is no gap.
std::vector<int> levelsUpTo(int last) {
    std::vector<int> levels(static_cast<std::size_t>(last));
    std::iota(levels.begin(), levels.end(), 1);
    return levels;
}

// The view centres on the marker, which stands MARKER_HEIGHT above its button, but near either end
// of the map the camera bounds win over that height.
float markerViewOf(int level) {
    return std::clamp(LevelMapLayout::LevelPosition(level).y + LevelSelectScene::MARKER_HEIGHT,
                      LevelSelectScene::minCam, LevelSelectScene::maxCam);
}

// Locked buttons count too, since they are active objects: a fresh store still gives 120.
int buttonCount(FrontGame& game) {
    int count = 0;
    for (GameObject* obj : game.engine().sceneOrder()) count += obj->getComponent<SelectLevel>() && obj->activeSelf();
    return count;
}

// Opens the map over a store written before the run: the saved progress of an earlier one.
JsonValue mapOver(FrontData& data, const std::string& storeText, FrontGame*& out, std::unique_ptr<FrontGame>& owner) {
    // The file must be complete before the game is built in the next step. Each line is a key, a
    // tab and a value, and binary mode keeps damaged bytes and line ends as the test wrote them.
    std::ofstream(data.storeFile(), std::ios::binary) << storeText;
    owner = std::make_unique<FrontGame>(data, true);
    // Only a borrowed pointer for shorter calls. The game lives as long as the caller's owner
    // does, and the data must outlive both.
    out = owner.get();
    out->toMap();
    return out->mapState();
}

TEST(LevelMap, AFreshStoreOpensLevelOneOnlyWithTheMarkerOnIt) {
    FrontData data;
    FrontGame* game = nullptr;
    std::unique_ptr<FrontGame> owner;
    const JsonValue map = mapOver(data, "", game, owner);
    // Level 1 is open without any key in the store; the levels after it need one.
    EXPECT_EQ(map["unlocked"].ints(), std::vector<int>{1});
    EXPECT_EQ(map["marker"].asInt(), 1);
    EXPECT_EQ(map["starTotal"].asInt(), 0);
    EXPECT_NEAR(map["view"].asNumber(), markerViewOf(1), 1e-3);
    EXPECT_EQ(buttonCount(*game), 120);
    const auto& one = *game->engine().find("Level-1")->getComponent<SelectLevel>();
    EXPECT_TRUE(one.StarContainer->activeSelf()) << "an open level shows its (empty) stars";
    EXPECT_FALSE(game->engine().find("Level-2")->getComponent<SelectLevel>()->StarContainer->activeSelf());
    EXPECT_FALSE(game->showing("Level-2")) << "a locked level cannot be pressed";
}

// On a phone taller than the reference screen the map's back button and star total keep to the
// top edge, as the level's HUD does, over the buttons scrolling under them.
TEST(LevelMap, TheBackButtonAndStarTotalKeepToTheTopOfATallPhone) {
    FrontData data;
    FrontGame* game = nullptr;
    std::unique_ptr<FrontGame> owner;
    mapOver(data, "", game, owner);
    for (const char* name : {"BackButton", "StarTotal"}) {
        SCOPED_TRACE(name);
        const GameObject* obj = game->engine().find(name);
        ASSERT_NE(obj, nullptr);
        // On the reference screen of 480 by 800 there is no spare height, so nothing shifts.
        EXPECT_EQ(CanvasLayout::EdgeShift(obj->transform(), 480, 800), 0.0f);
        // Dividing the screen height by the scale gives it in canvas units. What exceeds the
        // reference height is spare room, half of it above the centred canvas and half below, so
        // the top edge lies that half further up.
        const float extra = (844.0f / CanvasLayout::Scale(390, 844) - CanvasLayout::kReferenceHeight) * 0.5f;
        EXPECT_NEAR(CanvasLayout::EdgeShift(obj->transform(), 390, 844), extra, 1e-3f) << "all the way up";
    }
}

// The path winds, so buttons stand close where it turns: each button's stars stand on its lower
// rim, left to right, where they touch neither the button before it nor the one after.
TEST(LevelMap, EachButtonsStarsKeepClearOfTheButtonsBeforeAndAfterIt) {
    FrontData data;
    FrontGame* game = nullptr;
    std::unique_ptr<FrontGame> owner;
    mapOver(data, "", game, owner);
    // The button size is in pixels and positions are in world units, at 80 pixels to the unit;
    // half the size gives the radius.
    constexpr float kButtonRadius = LevelMapLayout::kButtonSize * 0.5f / 80.0f;
    constexpr float kStarRadius = 0.1f;  // of the star's drawn shape, in world units
    for (int level = 1; level <= 120; ++level) {
        SCOPED_TRACE(level);
        const auto& button = *game->engine().find("Level-" + std::to_string(level))->getComponent<SelectLevel>();
        const Vector3 centre = button.transform().position();
        Vector3 stars[3];
        for (int i = 0; i < 3; ++i) stars[i] = button.Stars[static_cast<std::size_t>(i)]->transform().position();
        EXPECT_LT(stars[0].x, stars[1].x);
        EXPECT_LT(stars[1].x, stars[2].x);
        EXPECT_LT(stars[1].y, centre.y) << "the middle star below the button, never up where the marker stands";
        // The first level has no button before it and the last none after it, so those two are
        // checked against one neighbour only.
        for (int neighbour : {level - 1, level + 1}) {
            if (neighbour < 1 || neighbour > 120) continue;
            // The neighbour's place is worked out from the layout as an offset from this button's
            // real centre, so any shift the button has from its layout position applies to both.
            const Vector3 other =
                LevelMapLayout::LevelPosition(neighbour) - LevelMapLayout::LevelPosition(level) + centre;
            // Both shapes are treated as circles: they stay apart while the distance of their
            // centres is greater than the two radii together.
            for (const Vector3& star : stars)
                EXPECT_GT(Vector3::planarDistance(star, other), kButtonRadius + kStarRadius) << "level " << neighbour;
        }
    }
}

TEST(LevelMap, ThirtySevenWonLevelsWithMixedStarsShowTheirTotalLocksAndTheViewNearTheNext) {
    FrontData data;
    std::string store;
    int total = 0;
    for (int level = 1; level <= 37; ++level) {
        // Every fourth level is won with no star, which still opens the next one. Nine rounds of 1
        // + 2 + 3 + 0 make 54, and level 37 adds 1, for a total of 55.
        const int stars = level % 4;  // 1, 2, 3, 0, ...
        total += stars;
        store += "LevelStar-" + std::to_string(level) + "\t" + std::to_string(stars) + "\n";
        // Each win opens the level after it, so 37 wins leave 38 levels open and the marker on 38.
        store += "LevelUnlocked-" + std::to_string(level + 1) + "\t1\n";
    }
    FrontGame* game = nullptr;
    std::unique_ptr<FrontGame> owner;
    const JsonValue map = mapOver(data, store, game, owner);
    EXPECT_EQ(map["unlocked"].ints(), levelsUpTo(38));
    EXPECT_EQ(map["starTotal"].asInt(), total);
    EXPECT_EQ(game->map().StarCounterDisplay->text, std::to_string(total));
    EXPECT_EQ(map["marker"].asInt(), 38);
    EXPECT_NEAR(map["view"].asNumber(), markerViewOf(38), 1e-3);
    const auto& level3 = *game->engine().find("Level-3")->getComponent<SelectLevel>();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(level3.Stars[static_cast<std::size_t>(i)]->activeSelf());
    // Level 4 was won with 0 stars, so it is open while all three of its stars stay hidden.
    const auto& level4 = *game->engine().find("Level-4")->getComponent<SelectLevel>();
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(level4.Stars[static_cast<std::size_t>(i)]->activeSelf());
    EXPECT_TRUE(game->showing("Level-38"));
    EXPECT_FALSE(game->showing("Level-39"));
}

TEST(LevelMap, AllLevelsWonLeavesTheMarkerOnTheLastOneAndNoButtonBeyondIt) {
    FrontData data;
    std::string store;
    for (int level = 1; level <= 120; ++level) {
        store += "LevelStar-" + std::to_string(level) + "\t3\n";
        // The last round also writes a key for level 121, which does not exist. The map has to
        // ignore it in the open levels, the marker and the buttons.
        store += "LevelUnlocked-" + std::to_string(level + 1) + "\t1\n";
    }
    FrontGame* game = nullptr;
    std::unique_ptr<FrontGame> owner;
    const JsonValue map = mapOver(data, store, game, owner);
    EXPECT_EQ(map["unlocked"].ints(), levelsUpTo(120));
    EXPECT_EQ(map["starTotal"].asInt(), 360);
    EXPECT_EQ(map["marker"].asInt(), 120);
    EXPECT_EQ(buttonCount(*game), 120);
    EXPECT_EQ(game->engine().find("Level-121"), nullptr);
    EXPECT_LE(map["view"].asNumber(), LevelSelectScene::maxCam);

    // Winning the last level again queues no unlock: the marker stays.
    game->playFromMap(120);
    game->winTheLevel();
    EXPECT_EQ(LevelSelectScene::NewUnlockedLevel, -1);
    ASSERT_TRUE(game->tap("NextButton"));
    game->closeInterstitial();
    game->runUntilScene("LevelSelect", 3.0);
    game->frame();
    EXPECT_EQ(game->mapState()["dialog"].asInt(), 120) << "next after the last level shows the last level";
    EXPECT_EQ(game->mapState()["marker"].asInt(), 120);
}

TEST(LevelMap, ADamagedStoreFallsBackToDefaultsWithoutACrash) {
    FrontData data;
    FrontGame* game = nullptr;
    std::unique_ptr<FrontGame> owner;
    // Each line is broken in its own way: a value that is no number, a key without a value, stray
    // bytes and an empty key. Between them stands one good line, which must still be read.
    const std::string damaged =
        std::string("LevelUnlocked-2\tyes\nLevelStar-1\n\x01\xff\xfe garbage\nLevelUnlocked-3\t1\n\t\t\n");
    const JsonValue map = mapOver(data, damaged, game, owner);
    EXPECT_EQ(map["unlocked"].ints(), (std::vector<int>{1, 3})) << "the one sound line counts; level 2 stays locked";
    EXPECT_EQ(map["starTotal"].asInt(), 0);
    EXPECT_EQ(map["marker"].asInt(), 3) << "the highest open level, not the first gap";
}

// Screen pixels of a world point under the camera as it is now, and back.
Vector3 screenOf(FrontGame& game, const Vector3& world) { return game.engine().camera().worldToScreen(world); }
Vector3 worldOf(FrontGame& game, const Vector3& screen) { return game.engine().camera().screenToWorld(screen); }

TEST(LevelMap, ADragScrollsWithinBoundsAndNeverPressesAButtonWhileATapDoes) {
    FrontData data;
    FrontGame game(data);
    game.toMap();
    GameSession& s = game.session();
    // Worked out anew on each call, because the button's place on the screen changes as the view
    // scrolls.
    auto levelOnScreen = [&game] { return screenOf(game, game.engine().find("Level-1")->transform().position()); };

    // Pushing the map up shows what lies below its start: the view stops at its lower bound, and
    // the release, away from where the press began, presses nothing.
    const Vector3 start = levelOnScreen();
    s.pointerDown(worldOf(game, start));
    // The finger moves in screen pixels, but the session takes world points. Each step is
    // converted under the camera as it is then, since the step before may have scrolled it;
    // converting all of them up front would give a different drag.
    for (int step = 1; step <= 10; ++step)
        s.pointerMove(worldOf(game, start + Vector3{0.0f, 40.0f * static_cast<float>(step), 0.0f}));
    s.pointerUp();
    game.frames(60);
    EXPECT_FLOAT_EQ(game.map().ViewY(), LevelSelectScene::minCam);
    EXPECT_TRUE(game.mapState()["dialog"].isNull());

    // Pulling it down moves the view up; the button travels with the finger and the release
    // lands on the button the press began on: still no press.
    const Vector3 press = levelOnScreen();
    s.pointerDown(worldOf(game, press));
    for (int step = 1; step <= 5; ++step)
        s.pointerMove(worldOf(game, press - Vector3{0.0f, 20.0f * static_cast<float>(step), 0.0f}));
    // Five steps of 20 pixels are 100 pixels, or 1.25 world units at 80 pixels to the unit. The
    // view started at its lower bound, so it rises by just that much.
    EXPECT_NEAR(game.map().ViewY(), LevelSelectScene::minCam + 100.0f / 80.0f, 1e-3);
    // The button has gone down by the same 100 pixels, which keeps it under the finger. The
    // release therefore falls on the pressed button, and only the distance dragged can tell this
    // from a tap.
    EXPECT_NEAR(levelOnScreen().y, press.y - 100.0f, 0.5f);
    s.pointerUp();
    game.frames(2);
    EXPECT_TRUE(game.mapState()["dialog"].isNull());
    EXPECT_GT(game.map().ViewY(), LevelSelectScene::minCam + 100.0f / 80.0f) << "a flick glides on";
    game.frames(120);
    // Compared with exactly zero: the glide has to stop, not just become too slow to see.
    EXPECT_EQ(game.find<MapScroller>()->GlideSpeed(), 0.0f) << "the glide dies down";

    // The glide carried the view away, and a tap needs the button back where the pointer can reach
    // it.
    game.map().SetViewY(LevelSelectScene::minCam);  // level 1 back on the screen
    const Vector3 tap = levelOnScreen();
    s.pointerDown(worldOf(game, tap));
    s.pointerUp();
    game.frame();
    EXPECT_EQ(game.mapState()["dialog"].asInt(), 1) << "a tap presses";
}

TEST(LevelMap, ScrollingKeepsTheViewInBoundsAndTheBackgroundFollowsItsRule) {
    FrontData data;
    FrontGame game(data);
    game.toMap();
    LevelSelectScene& map = game.map();
    const float travel = map.maxBg - map.minBg;
    // Two values lie far outside the bounds, and the others fall near or between them. The
    // expected view is clamped the same way for each, so the checks hold wherever the bounds are.
    for (const float asked : {-50.0f, -1.0f, 50.0f, 101.0f, 500.0f}) {
        SCOPED_TRACE(asked);
        map.SetViewY(asked);
        const float v = std::clamp(asked, LevelSelectScene::minCam, LevelSelectScene::maxCam);
        EXPECT_FLOAT_EQ(map.ViewY(), v);
        EXPECT_FLOAT_EQ(game.engine().camera().position().y, v);
        // The share of the way from the lower bound to the upper, from 0 to 1. The background
        // stands at the view's own height at the bottom and gains the whole travel on it by the
        // top, so it slides slowly against the screen.
        const float t = (v - LevelSelectScene::minCam) / (LevelSelectScene::maxCam - LevelSelectScene::minCam);
        EXPECT_NEAR(map.BackgroundContainer->transform().position().y, v + t * travel, 1e-3);
        EXPECT_NEAR(game.mapState()["background"].asNumber(), v + t * travel, 1e-3) << "the dump tells it too";
        // The buttons keep their place in the world while the view moves over them.
        EXPECT_NEAR(game.engine().find("Level-7")->transform().position().y, LevelMapLayout::LevelPosition(7).y, 1e-3);
    }
}

TEST(LevelMap, ThePlayDialogShowsTheLevelItsBestStarsAndObjectivesAndClosesWithItsAnimation) {
    FrontData data;
    FrontGame game(data);
    // Only level 7 is opened, with none between it and level 1: the marker goes to the highest
    // open level.
    game.store().setInt("LevelUnlocked-7", 1);
    game.store().setInt("LevelStar-7", 2);
    game.store().setInt("LevelHighScore-7", 1234);
    game.toMap();
    EXPECT_EQ(game.mapState()["marker"].asInt(), 7);
    ASSERT_TRUE(game.tap("Level-7"));
    // About half a second, for the dialog to finish opening before its contents are read.
    game.frames(31);
    LevelSelectScene& map = game.map();
    EXPECT_EQ(map.LevelText->text, "Level 07");
    EXPECT_EQ(map.BestScoreText->text, "Best 1234");
    EXPECT_TRUE(map.HighestStars[0]->activeSelf());
    EXPECT_TRUE(map.HighestStars[1]->activeSelf());
    EXPECT_FALSE(map.HighestStars[2]->activeSelf());
    EXPECT_EQ(game.buttons(), (std::vector<std::string>{"PlayButton", "CloseButton"}))
        << "the map waits under the dialog";
    const JsonValue texts = game.dump()["texts"];
    EXPECT_NE(std::find(texts.strings().begin(), texts.strings().end(), "3"), texts.strings().end());

    ASSERT_TRUE(game.tap("CloseButton"));
    // The dialog counts as open until its closing animation is done, which takes between 0.3 and
    // 0.6 seconds.
    game.seconds(0.3);
    EXPECT_EQ(game.mapState()["dialog"].asInt(), 7) << "still shrinking";
    game.seconds(0.3);
    EXPECT_TRUE(game.mapState()["dialog"].isNull());
    EXPECT_TRUE(game.showing("Level-7"));

    // A level beyond the last is brought back to 120. Its number also shows that the two-digit
    // padding of "Level 07" does not cut longer ones.
    LevelSelectScene::InitPlayDialog(game.engine(), 121);
    game.frame();
    EXPECT_EQ(map.LevelText->text, "Level 120");
}

}  // namespace
