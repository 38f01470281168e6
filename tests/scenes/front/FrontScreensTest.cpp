/*
 * Checks the single screens around the levels: the picture on the loading screens, the pages and
 * closing of the tutorial, the home screen's rating and sound buttons, and the menu music. The
 * tests walk there with FrontGame's helpers, then often look past its summaries at the components
 * themselves, such as an Image's sprite or the Tutorial's page index. Several checks depend on
 * exact timing, counted in frames of a sixtieth of a second.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "audio/AudioManager.h"
#include "game/HomeSceneBuilder.h"
#include "game/LoadingSceneBuilder.h"
#include "platform/Image.h"
#include "platform/LinkOpener.h"
#include "platform/Text.h"
#include "scenes/front/HomeScene.h"
#include "scenes/front/LoadingSceneController.h"
#include "scenes/front/Tutorial.h"
#include "support/FrontGame.h"

namespace {

// Call this only while a loading screen is up, since the object it finds is used directly. A
// picture without a sprite gives an empty name, which fails a comparison with a real one.
std::string pictureShown(FrontGame& game) {
    const Image* picture = game.engine().find("LoadingPicture")->getComponent<Image>();
    return picture->sprite ? picture->sprite->name : std::string();
}

// Twelve seeds with two loading screens each give 24 choices. Comparing sets demands that all
// three pictures turn up and that nothing else does, an empty name included.
TEST(FrontScreens, EachLoadingScreenShowsOneOfItsPicturesChosenAnew) {
    FrontData data;
    std::set<std::string> seen;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        FrontGame game(data, false, seed);
        game.frame();
        seen.insert(pictureShown(game));
        game.toMap();
        game.playFromMap(1);
        // Pausing and leaving by MenuButton is a short way to the second loading screen: the level
        // need not be played to its end.
        game.backKey();
        ASSERT_TRUE(game.tap("MenuButton"));
        game.closeInterstitial();
        game.frame();
        ASSERT_EQ(game.scene(), "FakeLoading");
        seen.insert(pictureShown(game));
    }
    EXPECT_EQ(seen, (std::set<std::string>{"LoadingPicture-0", "LoadingPicture-1", "LoadingPicture-2"}));
}

// A page that showed the start-up picture while the game downloaded hands it on: the screen keeps
// that picture and shows it only for the rest of its three seconds.
TEST(FrontScreens, TheStartUpScreenGoesOnWithAPicturePutUpBeforeTheGameStarted) {
    // framesToHome is what is left of three seconds at 60 frames each: 1.0 s shown before leaves
    // 2.0 s, or 120 frames, and 5.0 s leaves none. Picture -1 stands for none handed on.
    struct Case {
        int picture;
        double shownBefore;
        int framesToHome;
    };
    FrontData data;
    for (const Case& c : {Case{-1, 0.0, 180}, Case{2, 1.0, 120}, Case{1, 2.5, 30}, Case{0, 5.0, 0}}) {
        SCOPED_TRACE("picture " + std::to_string(c.picture) + " shown for " + std::to_string(c.shownBefore) + " s");
        FrontGame game(data);
        auto* loading = game.find<LoadingSceneController>();
        ASSERT_NE(loading, nullptr);
        // Both fields are set before the first frame, so the controller has them when it starts to
        // run.
        loading->shownPicture = c.picture;
        loading->secondsShownBefore = c.shownBefore;
        game.frame();
        // With no time left the home screen may already have replaced the picture, and with -1 the
        // choice is open, so neither case is checked here.
        if (c.picture >= 0 && c.framesToHome > 0) {
            EXPECT_EQ(pictureShown(game), "LoadingPicture-" + std::to_string(c.picture));
        }
        // Counting starts at 1 for the frame already played above; the limit of 400 ends the loop
        // if the home screen never comes.
        int frames = 1;
        for (; frames < 400 && game.scene() != "HomeScene"; ++frames) game.frame();
        EXPECT_NEAR(frames, c.framesToHome + 1, 2);
    }
}

TEST(FrontScreens, TheTutorialPagesStopAtEitherEndAndReopenWhereTheyWereLeft) {
    FrontData data;
    FrontGame game(data);
    game.toHome();
    auto& tutorial = *game.find<Tutorial>();
    auto page = [&tutorial] { return tutorial.image->sprite->name; };
    ASSERT_TRUE(game.tap("TutorialButton"));
    EXPECT_EQ(page(), "TutorialPage-0");
    ASSERT_TRUE(game.tap("TutorialBack"));
    EXPECT_EQ(tutorial.i, 0) << "back on the first page stays there";
    // Four presses lead from page 0 to page 4, the last; the other two must change nothing.
    for (int k = 0; k < 6; ++k) ASSERT_TRUE(game.tap("TutorialNext"));
    EXPECT_EQ(tutorial.i, 4) << "next on the last page stays there";
    EXPECT_EQ(page(), "TutorialPage-4");
    // The index counts from 0 and the label from 1, so index 4 reads as page 5.
    EXPECT_EQ(tutorial.pageNumber->text, "5 / 5");
    EXPECT_EQ(tutorial.captionLines[0]->text, "Eggs drop in with new");
    EXPECT_TRUE(tutorial.pages[4]->activeSelf());
    EXPECT_FALSE(tutorial.pages[0]->activeSelf());
    // One step back to page 3 before closing, so that reopening there differs from both the first
    // page and the last.
    ASSERT_TRUE(game.tap("TutorialBack"));
    ASSERT_TRUE(game.tap("TutorialClose"));
    EXPECT_FALSE(game.showing("TutorialNext"));
    EXPECT_TRUE(game.showing("PlayButton"));
    ASSERT_TRUE(game.tap("TutorialButton"));
    EXPECT_EQ(page(), "TutorialPage-3") << "reopens on the page where it was left";
}

// The second press comes 0.2 s into the half-second closing. At 0.6 s after the first press the
// tutorial still shows, which proves the closing began anew; at 0.6 s after the second it is gone,
// and only then does the key quit.
TEST(FrontScreens, TheBackKeyClosesTheTutorialWithItsAnimationAgainWhileClosingAndQuitsAfter) {
    FrontData data;
    FrontGame game(data);
    game.toHome();
    HomeScene& home = *game.find<HomeScene>();
    ASSERT_TRUE(game.tap("TutorialButton"));
    game.seconds(0.6);
    game.backKey();
    game.seconds(0.2);
    EXPECT_TRUE(home.TutorialShowing()) << "closing takes half a second";
    game.backKey();  // starts the closing again
    game.seconds(0.4);
    EXPECT_TRUE(home.TutorialShowing());
    game.seconds(0.2);
    EXPECT_FALSE(home.TutorialShowing());
    EXPECT_FALSE(game.engine().quitRequested());
    game.backKey();
    EXPECT_TRUE(game.engine().quitRequested());
}

// Both Rate buttons, the home screen's and the rating prompt's after a win, open the store's page;
// a script sees each link in the dump that follows.
TEST(FrontScreens, BothRateButtonsOpenTheStorePageAndTheDumpListsIt) {
    FrontData data;
    FrontGame game(data);
    game.toHome();
    const std::vector<std::string> page{"https://linklings.example/store/details?id=com.linklings.game"};
    ASSERT_TRUE(game.tap("RateButton"));
    // Reading the links empties the list, so the next dump must show none and the later one only
    // the prompt's link.
    EXPECT_EQ(game.dump()["links"].strings(), page);
    EXPECT_TRUE(game.dump()["links"].strings().empty()) << "each dump lists the links since the one before";

    game.homeToMap();
    GameSceneController::WinStreak = 14;  // the next win is the fifteenth of the run
    game.playFromMap(1);
    game.winTheLevel();
    ASSERT_TRUE(game.showing("RateButton")) << "the rating prompt";
    ASSERT_TRUE(game.tap("RateButton"));
    EXPECT_EQ(game.dump()["links"].strings(), page);
    EXPECT_EQ(game.store().getInt("Rated"), 1);
}

TEST(FrontScreens, TheHomeScreenRatesSwitchesTheSoundAndKeepsOneMenuMusic) {
    FrontData data;
    FrontGame game(data);
    game.toHome();
    EXPECT_EQ(game.engine().time().targetFrameRate(), 60);
    ASSERT_TRUE(game.tap("RateButton"));
    // The cast to a reference throws if the engine holds another kind of opener, so the test
    // cannot pass without a recorded link.
    const auto& links = dynamic_cast<RecordingLinkOpener&>(game.engine().links()).opened;
    ASSERT_EQ(links.size(), 1u);
    // rfind with start position 0 can match only at the very beginning, so a result of 0 means the
    // link starts with the prefix.
    EXPECT_EQ(links[0].rfind("https://", 0), 0u) << "the store's web page: a desktop has no store app";

    ASSERT_TRUE(game.tap("SoundButton"));
    EXPECT_EQ(game.store().getInt("AudioEnable"), 0);
    EXPECT_FLOAT_EQ(game.engine().audio().masterVolume(), 0.0f);
    ASSERT_TRUE(game.tap("SoundButton"));
    EXPECT_EQ(game.store().getInt("AudioEnable"), 1);

    // Kept to compare by address after the trip to the map and back: a new music object in its
    // place would show.
    GameObject* music = AudioManager::globalMenuMusic.get();
    ASSERT_NE(music, nullptr);
    game.homeToMap();
    game.backKey();
    game.frames(2);
    ASSERT_EQ(game.scene(), "HomeScene");
    EXPECT_EQ(AudioManager::globalMenuMusic.get(), music) << "one menu music across home and map";
    // The pointer alone would not reveal a second music object playing beside the first, so those
    // in the scene are counted by name.
    int musicObjects = 0;
    for (GameObject* obj : game.engine().sceneOrder()) musicObjects += obj->name() == "Audio-MenuMusic";
    EXPECT_EQ(musicObjects, 1);
}

}  // namespace
