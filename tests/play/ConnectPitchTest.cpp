#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/AudioSetup.h"
#include "platform/AudioClip.h"
#include "support/GameFixture.h"

namespace {

// On the mixed board a colour runs along each rising diagonal: (0, 4) to (4, 0) are all yellow.
const std::vector<std::pair<int, int>> kYellowDiagonal = {{0, 4}, {1, 3}, {2, 2}, {3, 1}, {4, 0}};

std::vector<std::string> connectSounds(GameFixture& game) {
    std::vector<std::string> out;
    for (const std::string& name : game.soundsPlayed())
        if (name.starts_with("sfxConnect")) out.push_back(name);
    return out;
}

TEST(ConnectPitch, EachLinkSoundsTheStepOfTheChainsLengthAndANewChainStartsLow) {
    GameFixture game(fiveColourLevel(kMixedBoard));
    game.start();
    game.dragThrough(kYellowDiagonal);
    EXPECT_EQ(connectSounds(game),
              (std::vector<std::string>{"sfxConnect", "sfxConnect-1", "sfxConnect-2", "sfxConnect-3"}));
    // Back one cell cuts the chain to four; going on again is the fifth monster once more.
    game.moveTo(3, 1);
    game.moveTo(4, 0);
    EXPECT_EQ(connectSounds(game).back(), "sfxConnect-3");
    // Cut back to two and let go: a chain of two is dropped and changes nothing, and the next
    // chain starts at the bottom of the scale.
    for (const auto& [row, col] : {std::pair{3, 1}, {2, 2}, {1, 3}}) game.moveTo(row, col);
    game.release();
    game.runUntilIdle();
    game.dragThrough({{0, 4}, {1, 3}, {2, 2}});
    const auto sounds = connectSounds(game);
    ASSERT_GE(sounds.size(), 2u);
    EXPECT_EQ(sounds[sounds.size() - 2], "sfxConnect");
    EXPECT_EQ(sounds.back(), "sfxConnect-1");
}

TEST(ConnectPitch, StepsPastTheTopRepeatIt) {
    EXPECT_EQ(connectStep(-1), connectStep(0));
    EXPECT_EQ(connectStep(0)->name, "sfxConnect");
    EXPECT_EQ(connectStep(kConnectSteps - 1)->name, "sfxConnect-" + std::to_string(kConnectSteps - 1));
    EXPECT_EQ(connectStep(kConnectSteps + 5), connectStep(kConnectSteps - 1));
}

}  // namespace
