/*
 * Plays the game's front end through taps and elapsed seconds to check when the banner and the
 * full-screen ad appear and go. The path to the full-screen ad leads from the map into a level and
 * out again through the pause menu. Both ads are looked up by object name.
 */
#include <gtest/gtest.h>

#include "platform/Text.h"
#include "support/FrontGame.h"

namespace {

bool objectShowing(FrontGame& game, const char* name) {
    GameObject* obj = game.engine().find(name);
    // find gives null for an object that is not there, which counts as not showing.
    return obj && obj->activeInHierarchy();
}

TEST(AdOverlay, TheHouseBannerShowsOnceLoadedAndTheInterstitialCoversTheGameUntilClosed) {
    FrontData data;
    FrontGame game(data);
    EXPECT_FALSE(objectShowing(game, "AdBanner")) << "nothing before the banner has loaded";
    game.seconds(0.6);
    EXPECT_TRUE(objectShowing(game, "AdBanner"));
    EXPECT_EQ(game.engine().find("AdText")->getComponent<Text>()->text, "Your ad here");

    game.toMap();
    game.playFromMap(1);
    ASSERT_TRUE(game.tap("PauseButton"));
    ASSERT_TRUE(game.tap("MenuButton"));
    game.frame();
    EXPECT_TRUE(objectShowing(game, "AdInterstitial"));
    EXPECT_FALSE(objectShowing(game, "AdBanner")) << "the interstitial hides the banner";
    EXPECT_FALSE(game.showing("AdClose")) << "the close button comes after a moment";
    const double gameTime = game.engine().time().time();
    game.seconds(0.9);
    EXPECT_FALSE(game.showing("AdClose"));
    // This makes about 1.1 s since the ad opened, so the button appears between 0.9 and 1.1 s. The
    // ad's own clock must run on while game time stands still.
    game.seconds(0.2);
    EXPECT_EQ(game.buttons(), std::vector<std::string>{"AdClose"});
    EXPECT_DOUBLE_EQ(game.engine().time().time(), gameTime) << "the game stands still under the ad";
    EXPECT_EQ(game.scene(), "FakeLoading");

    ASSERT_TRUE(game.tap("AdClose"));
    game.frame();
    EXPECT_FALSE(objectShowing(game, "AdInterstitial"));
    EXPECT_FLOAT_EQ(game.engine().time().timeScale(), 1.0f);
    game.runUntilScene("LevelSelect", 3.0);
    EXPECT_TRUE(objectShowing(game, "AdBanner")) << "the next scene shows the banner again";
}

TEST(AdOverlay, AnInterstitialLeftOpenClosesItselfAfterItsDisplayTime) {
    FrontData data;
    FrontGame game(data);
    game.toMap();
    game.playFromMap(1);
    ASSERT_TRUE(game.tap("PauseButton"));
    ASSERT_TRUE(game.tap("MenuButton"));
    game.seconds(2.9);
    EXPECT_TRUE(objectShowing(game, "AdInterstitial"));
    // Checked at 2.9 s and again at 3.1 s, with no tap on the close button in between.
    game.seconds(0.2);
    EXPECT_FALSE(objectShowing(game, "AdInterstitial"));
}

}  // namespace
