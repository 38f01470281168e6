#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "audio/MusicDucker.h"
#include "platform/HeadlessAudio.h"
#include "support/FrontGame.h"

namespace {

float musicGain(FrontGame& game) { return game.engine().audio().musicGain(); }
bool musicPaused(FrontGame& game) { return game.engine().audio().musicPaused(); }

struct PopupCase {
    const char* label;
    std::function<void(FrontGame&)> toScreen;
    const char* open;
    const char* close;
};

void PrintTo(const PopupCase& c, std::ostream* os) { *os << c.label; }

class MusicUnderAPopup : public ::testing::TestWithParam<PopupCase> {};

// About 10 dB down while the popup shows, gliding there and back rather than jumping.
TEST_P(MusicUnderAPopup, DucksWhileItShowsAndComesBackAfter) {
    const PopupCase& c = GetParam();
    FrontData data;
    FrontGame game(data);
    c.toScreen(game);
    game.seconds(0.5);
    ASSERT_FLOAT_EQ(musicGain(game), 1.0f);

    ASSERT_TRUE(game.tap(c.open));
    game.seconds(0.1);
    EXPECT_LT(musicGain(game), 1.0f);
    EXPECT_GT(musicGain(game), MusicDucker::DuckGain()) << "glides down";
    game.seconds(0.3);
    EXPECT_NEAR(20.0f * std::log10(musicGain(game)), MusicDucker::DUCK_DB, 0.01f);

    // Back up once the popup has gone (some shrink away for half a second first).
    ASSERT_TRUE(game.tap(c.close));
    game.seconds(1.0);
    EXPECT_FLOAT_EQ(musicGain(game), 1.0f);
    EXPECT_FALSE(musicPaused(game));
}

INSTANTIATE_TEST_SUITE_P(
    Popups, MusicUnderAPopup,
    ::testing::Values(PopupCase{"Tutorial", [](FrontGame& g) { g.toHome(); }, "TutorialButton", "TutorialClose"},
                      PopupCase{"PlayDialog", [](FrontGame& g) { g.toMap(); }, "Level-1", "CloseButton"},
                      PopupCase{"PausePopup",
                                [](FrontGame& g) {
                                    g.toMap();
                                    g.playFromMap(1);
                                },
                                "PauseButton", "ResumeButton"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(MusicUnderTheEndScreen, StaysDuckedUnderTheVictoryPopup) {
    FrontData data;
    FrontGame game(data);
    game.toMap();
    game.playFromMap(1);
    game.winTheLevel();
    EXPECT_NEAR(20.0f * std::log10(musicGain(game)), MusicDucker::DUCK_DB, 0.01f);
}

// The game stands still under the full-screen ad, and so does its music: faded out in a few
// frames (a pause mid-wave would click), paused, and back once the ad has gone.
TEST(MusicUnderTheInterstitial, PausesUnderItAndComesBackAfter) {
    FrontData data;
    FrontGame game(data);
    game.toMap();
    game.playFromMap(1);
    ASSERT_TRUE(game.tap("PauseButton"));
    ASSERT_TRUE(game.tap("MenuButton"));
    game.frame();
    ASSERT_FLOAT_EQ(game.engine().time().timeScale(), 0.0f) << "the interstitial is open";
    game.seconds(0.1);
    EXPECT_TRUE(musicPaused(game));
    EXPECT_FLOAT_EQ(musicGain(game), 0.0f);

    game.closeInterstitial();
    EXPECT_FALSE(musicPaused(game));
    game.seconds(0.7);
    EXPECT_FLOAT_EQ(musicGain(game), 1.0f);
}

}  // namespace
