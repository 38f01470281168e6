/*
 * Plays the game as a player would, pressing buttons and the back key from the start-up picture
 * through home, map, level and end screens, and checks which screen stands and what was saved. A
 * test makes a FrontData, then a FrontGame on it, and lets helpers such as toMap and playFromMap
 * walk to the screen of interest. Results are read from scene(), mapState(), dump() and the key
 * store. Order counts: a new scene needs a frame, a popup about half a second, and an interstitial
 * must be closed before the next screen comes.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/Animator.h"
#include "scenes/levelmap/SelectLevel.h"
#include "support/FrontGame.h"

namespace {

// Comparing the whole map, not single keys, makes a test fail on a key too many as well as on a
// missing or wrong one.
std::map<std::string, int> savedKeys(FrontGame& game) { return game.store().all(); }

TEST(FrontFlow, APlayerGoesFromTheStartThroughEveryScreenAndTheSavedKeysFollow) {
    FrontData data;
    FrontGame game(data, true);
    EXPECT_EQ(game.scene(), "Loading");
    EXPECT_TRUE(game.buttons().empty());
    // 2.9 seconds stop just short of the three, so the picture must still be up; toHome plays the
    // rest.
    game.seconds(2.9);
    EXPECT_EQ(game.scene(), "Loading") << "the picture shows for three seconds";
    game.toHome();
    EXPECT_EQ(game.buttons(),
              (std::vector<std::string>{"PlayButton", "TutorialButton", "RateButton", "SoundButton", "DailyButton"}));
    EXPECT_EQ(savedKeys(game), (std::map<std::string, int>{{"AudioEnable", 1}})) << "a fresh install plays with sound";

    ASSERT_TRUE(game.tap("PlayButton"));
    EXPECT_EQ(game.scene(), "FakeLoading");
    EXPECT_EQ(FakeLoadingController::NextSceneName, "LevelSelect");
    game.runUntilScene("LevelSelect", 3.0);
    // The map gets one frame after its scene comes up before its state is read.
    game.frame();
    JsonValue map = game.mapState();
    EXPECT_EQ(map["unlocked"].ints(), std::vector<int>{1});
    EXPECT_EQ(map["marker"].asInt(), 1);
    EXPECT_TRUE(map["dialog"].isNull());

    ASSERT_TRUE(game.tap("Level-1"));
    game.frame();
    EXPECT_EQ(game.mapState()["dialog"].asInt(), 1);
    EXPECT_EQ(game.store().getInt("LastVisitedLevel"), 1);
    // 31 frames are just over half a second at 60 a second, time for the dialog to open before its
    // own PlayButton is pressed; the home screen has a button of the same name.
    game.frames(31);
    ASSERT_TRUE(game.tap("PlayButton"));
    game.runUntilScene("GameScene", 3.0);
    EXPECT_EQ(GlobalData::GetCurrentLevel(), 1);
    ASSERT_TRUE(game.session().runUntilStarted());

    game.winTheLevel();
    EXPECT_TRUE(game.showing("NextButton"));
    // The first chain ever made on level 1 finishes the hint that teaches it.
    EXPECT_EQ(savedKeys(game), (std::map<std::string, int>{{"AudioEnable", 1},
                                                           {"FirstHintShown", 1},
                                                           {"LastVisitedLevel", 1},
                                                           {"LevelHighScore-1", 300},
                                                           {"LevelStar-1", 2},
                                                           {"LevelUnlocked-2", 1}}));

    // Next after a win: the interstitial first, the game standing still under it, then the map.
    ASSERT_TRUE(game.tap("NextButton"));
    game.frame();
    EXPECT_TRUE(game.ads().isInterstitialShowing());
    // A time scale of 0 holds the game under the ad, so the wait for the map starts only after
    // closeInterstitial has brought it back to 1.
    EXPECT_FLOAT_EQ(game.engine().time().timeScale(), 0.0f);
    EXPECT_TRUE(game.buttons().empty()) << "nothing of the game can be pressed under the ad";
    game.closeInterstitial();
    EXPECT_FLOAT_EQ(game.engine().time().timeScale(), 1.0f);
    game.runUntilScene("LevelSelect", 3.0);
    game.frame();
    map = game.mapState();
    EXPECT_EQ(map["unlocked"].ints(), (std::vector<int>{1, 2}));
    EXPECT_EQ(map["starTotal"].asInt(), 2);
    EXPECT_EQ(map["dialog"].asInt(), 2) << "the next level's dialog opens at once";
    EXPECT_EQ(map["marker"].asInt(), 1) << "the marker starts where the won level is";
    // 1.2 seconds outlast the marker's walk from level 1 to level 2.
    game.seconds(1.2);
    EXPECT_EQ(game.mapState()["marker"].asInt(), 2);
    // Reads 2 although level 2 has only had its dialog opened and was not played.
    EXPECT_EQ(LevelSelectScene::LastVisit, 2);

    ASSERT_TRUE(game.tap("CloseButton"));
    // CloseButton closes the dialog with an animation, so the test waits 0.6 seconds before it
    // looks.
    game.seconds(0.6);
    EXPECT_TRUE(game.mapState()["dialog"].isNull());
    game.backKey();
    game.frame();
    EXPECT_EQ(game.scene(), "HomeScene") << "the map goes home directly";
    game.backKey();
    EXPECT_TRUE(game.engine().quitRequested()) << "the home screen quits on the back key";
    // The same six keys as after the win: opening the dialog of level 2 and going home added none.
    EXPECT_EQ(savedKeys(game).size(), 6u);
}

// The marker walks on to the next level after every win, a replay of an old level too; a loss
// leaves it.
TEST(FrontFlow, TheMarkerWalksOnAfterEveryWinAndStaysAfterALoss) {
    // Level 2, listed here, is the one this test goes on to lose.
    FrontData data({2});
    FrontGame game(data);
    game.toMap();
    game.playFromMap(1);
    game.winTheLevel();
    game.menuToMap();
    game.seconds(1.2);
    EXPECT_EQ(game.mapState()["marker"].asInt(), 2);

    game.playFromMap(2);
    game.loseTheLevel();
    ASSERT_TRUE(game.showing("RestartButton"));
    game.menuToMap();
    game.seconds(1.2);
    EXPECT_EQ(game.mapState()["marker"].asInt(), 2) << "a loss leaves the marker";
    EXPECT_EQ(game.mapState()["unlocked"].ints(), (std::vector<int>{1, 2}));

    // Level 3 is open already; winning level 1 again walks the marker from 1 to 2 all the same.
    game.store().setInt("LevelUnlocked-3", 1);
    game.playFromMap(1);
    game.winTheLevel();
    game.menuToMap();
    game.frame();
    EXPECT_EQ(game.mapState()["marker"].asInt(), 1) << "the walk starts at the won level";
    bool celebrated = false;
    // 72 frames are the 1.2 seconds waited above, played one at a time because the lock's halves
    // exist only briefly: a look at the end alone could miss them.
    for (int frame = 0; frame < 72; ++frame) {
        game.frame();
        for (GameObject* obj : game.engine().sceneOrder()) celebrated |= obj->name().starts_with("LockShard");
    }
    EXPECT_EQ(game.mapState()["marker"].asInt(), 2) << "a replay of an old level walks the marker on";
    EXPECT_FALSE(celebrated) << "level 2 was open already: no lock breaks";
    EXPECT_EQ(LevelSelectScene::LastVisit, 2);
}

// The level a win opened wears its lock while the marker walks to it; as the marker arrives the
// lock breaks in two, the button pops and the marker hops. It is open all along.
TEST(FrontFlow, ANewlyOpenedLevelCelebratesAsTheMarkerReachesIt) {
    FrontData data;
    FrontGame game(data);
    game.toMap();
    game.playFromMap(1);
    game.winTheLevel();
    game.menuToMap();
    game.frame();
    LevelSelectScene& map = game.map();
    SelectLevel* opened = nullptr;
    // getComponent gives null for an object without a SelectLevel, so the pointer is tested before
    // its ID is read.
    for (GameObject* obj : game.engine().sceneOrder())
        if (auto* button = obj->getComponent<SelectLevel>(); button && button->ID == 2) opened = button;
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->IsUnlocked());
    EXPECT_TRUE(opened->LockIcon->activeSelf()) << "locked to look at while the marker walks";
    // Counts afresh at each call, since the halves come and go as frames are played.
    auto shards = [&game] {
        int n = 0;
        for (GameObject* obj : game.engine().sceneOrder()) n += obj->name().starts_with("LockShard");
        return n;
    };
    EXPECT_EQ(shards(), 0);

    // One frame on the map has already run, so waiting the full length of the walk ends just after
    // the marker arrives, with both halves still there.
    game.seconds(LevelSelectScene::MARKER_MOVE_SECONDS);
    EXPECT_FALSE(opened->LockIcon->activeSelf());
    EXPECT_EQ(shards(), 2);
    ASSERT_NE(opened->gameObject().getComponent<Animator>(), nullptr);
    EXPECT_EQ(opened->gameObject().getComponent<Animator>()->currentState(), "ButtonPop");
    EXPECT_EQ(map.MarkerBody->getComponent<Animator>()->currentState(), "MarkerHop");
    // A copy, to compare after ten frames of the hop: the animation plays on MarkerBody, while
    // MovingIcon has to keep its place.
    const Vector3 marker = map.MovingIcon->transform().position();
    game.frames(10);
    EXPECT_EQ(map.MovingIcon->transform().position(), marker) << "the picture hops, the marker stays";
    game.seconds(1.0);
    EXPECT_EQ(shards(), 0) << "the halves are gone once they have flown";
    EXPECT_EQ(game.mapState()["marker"].asInt(), 2);
}

// One lap wins level 1, the other loses level 3. Both restart from the end screen and play to the
// same end again; only the won lap goes on to the next level.
TEST(FrontFlow, RestartFromEitherEndScreenPlaysTheSameLevelAgainAndNextQueuesTheNextDialog) {
    FrontData data({3});
    for (const bool win : {true, false}) {
        SCOPED_TRACE(win ? "victory" : "failure");
        FrontGame game(data);
        game.toMap();
        if (!win) {
            game.store().setInt("LevelUnlocked-3", 1);
            // The key was written while the map stood, so the test goes home and back to get a map
            // built after the write.
            game.backKey();
            game.frame();
            game.homeToMap();
        }
        const int level = win ? 1 : 3;
        game.playFromMap(level);
        win ? game.winTheLevel() : game.loseTheLevel();
        ASSERT_TRUE(game.tap("RestartButton"));
        // Restarting from an end screen brings an interstitial, which has to be closed before the
        // start sequence can run.
        game.closeInterstitial();
        ASSERT_TRUE(game.session().runUntilStarted());
        EXPECT_EQ(game.scene(), "GameScene");
        EXPECT_EQ(GlobalData::GetCurrentLevel(), level);
        EXPECT_EQ(game.dump()["score"].asInt(), 0) << "a fresh start of the level";

        // The restarted level is played to the same end, which brings back the end screen that the
        // checks below look at.
        win ? game.winTheLevel() : game.loseTheLevel();
        if (!win) {
            EXPECT_FALSE(game.showing("NextButton")) << "a lost level offers no way on";
            continue;
        }
        ASSERT_TRUE(game.tap("NextButton"));
        game.closeInterstitial();
        game.runUntilScene("LevelSelect", 3.0);
        game.frame();
        // Level 1 was won, so the dialog is that of 1 + 1 = 2, and its PlayButton then makes 2 the
        // current level.
        EXPECT_EQ(game.mapState()["dialog"].asInt(), 2);
        game.frames(31);
        ASSERT_TRUE(game.tap("PlayButton"));
        game.runUntilScene("GameScene", 3.0);
        EXPECT_EQ(GlobalData::GetCurrentLevel(), 2);
    }
}

// The back key on every screen and popup does what a phone's back button would.
TEST(FrontFlow, TheBackKeyOnEveryScreenAndPopup) {
    FrontData data;
    FrontGame game(data);
    game.backKey();
    EXPECT_EQ(game.scene(), "Loading");
    EXPECT_FALSE(game.engine().quitRequested()) << "the start-up screen waits for its time";
    game.toHome();

    ASSERT_TRUE(game.tap("TutorialButton"));
    // The tutorial gets 0.6 seconds to open, and as long again to close after the key.
    game.seconds(0.6);
    game.backKey();
    EXPECT_FALSE(game.engine().quitRequested());
    game.seconds(0.6);
    EXPECT_FALSE(game.showing("TutorialNext")) << "the back key closes the tutorial";
    EXPECT_TRUE(game.showing("PlayButton"));

    game.homeToMap();
    ASSERT_TRUE(game.tap("Level-1"));
    game.frames(31);
    game.backKey();
    EXPECT_TRUE(game.mapState()["dialog"].isNull()) << "closed at once, without its animation";
    EXPECT_EQ(game.scene(), "LevelSelect");

    game.playFromMap(1);
    game.backKey();
    EXPECT_TRUE(game.dump()["paused"].asBool());
    EXPECT_TRUE(game.showing("ResumeButton"));
    // A second press resumes the game; the popup has 0.6 seconds to close before the pause flag is
    // read.
    game.backKey();
    game.seconds(0.6);
    EXPECT_FALSE(game.dump()["paused"].asBool());

    // The end screens wait for a choice: the key changes nothing there.
    game.winTheLevel();
    game.backKey();
    game.seconds(0.6);
    EXPECT_EQ(game.scene(), "GameScene");
    EXPECT_TRUE(game.showing("NextButton"));
    EXPECT_FALSE(game.dump()["paused"].asBool());

    ASSERT_TRUE(game.tap("MenuButton"));
    // One frame after the tap the loading screen is the scene and the ad lies over it, so a single
    // key press tests both.
    game.frame();
    ASSERT_TRUE(game.ads().isInterstitialShowing());
    game.backKey();
    EXPECT_EQ(game.scene(), "FakeLoading") << "the loading screen and the ad ignore the key";
    game.closeInterstitial();
    game.runUntilScene("LevelSelect", 3.0);
    game.frame();
    game.backKey();
    game.frame();
    EXPECT_EQ(game.scene(), "HomeScene");
    // The key quits from the home screen only, so the one press that led there from the map must
    // not have asked to quit as well.
    EXPECT_FALSE(game.engine().quitRequested());
}

}  // namespace
