#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "level/SavedKeys.h"
#include "support/GameFixture.h"

namespace {

// A bomb of colour 1 between two plain monsters of its colour on row 2; everything else mixed.
LevelSpec bombInAChain(std::array<int, 9> objectives = {}) {
    return fiveColourLevel({"61 63 64 65 61 63", "64 65 61 63 64 65", "63 62 72 62 61 64", "65 61 63 64 65 61",
                            "61 63 64 65 61 63", "64 65 61 63 64 65", "63 64 65 61 63 64", "65 61 63 64 65 61"},
                           objectives);
}

const std::vector<std::pair<int, int>> kBombChain = {{2, 1}, {2, 2}, {2, 3}};

const std::vector<HapticPulse>& pulses(GameFixture& game) {
    return static_cast<RecordingHaptics&>(game.engine().haptics()).pulses;
}

int count(GameFixture& game, HapticPulse kind) {
    return static_cast<int>(std::count(pulses(game).begin(), pulses(game).end(), kind));
}

}  // namespace

TEST(HapticFeedback, ABombInAChainPulsesOnceAndItsScoreEarnsAStar) {
    GameFixture game(bombInAChain());
    game.start();
    game.chain(kBombChain);
    EXPECT_EQ(count(game, HapticPulse::Blast), 1);
    // The bomb's blast takes the score past the first star's 800; the star pops in, with its
    // pulse, when the HUD's count reaches it.
    EXPECT_GE(game.score(), 800);
    game.runFrames(120);
    EXPECT_EQ(count(game, HapticPulse::StarEarned), 1);
    EXPECT_EQ(count(game, HapticPulse::LevelWon), 0);
}

TEST(HapticFeedback, AWonLevelPulses) {
    std::array<int, 9> objectives{};
    objectives[5] = 100;  // a score of 80 wins
    GameFixture game(bombInAChain(objectives));
    game.start();
    game.chain(kBombChain);
    EXPECT_TRUE(game.play().isEnded);
    // The moves left become bonus stars first; the pulse comes with the victory.
    for (int i = 0; i < 60 * 120 && count(game, HapticPulse::LevelWon) == 0; ++i) game.runFrame();
    EXPECT_EQ(count(game, HapticPulse::LevelWon), 1);
}

TEST(HapticFeedback, FollowsTheSoundSetting) {
    struct Case {
        std::optional<int> saved;  // the stored "AudioEnable", if any
        bool pulses;
    };
    for (const Case& c : {Case{std::nullopt, true}, Case{1, true}, Case{0, false}}) {
        SCOPED_TRACE(c.saved ? "AudioEnable " + std::to_string(*c.saved) : "a fresh install");
        GameFixture game(bombInAChain());
        if (c.saved) game.engine().store().setInt(SavedKeys::AUDIO_ENABLE, *c.saved);
        game.start();
        game.chain(kBombChain);
        EXPECT_EQ(!pulses(game).empty(), c.pulses);
    }
}
