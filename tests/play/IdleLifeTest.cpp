/*
 * Watches the small blinks and wiggles that monsters make while the board waits for the player.
 * The fixture deals a fixed board, opens play and finds the IdleLife component; the tests then
 * step frames and read its lists of stirring pieces and the lid objects in the scene. They check
 * that the stirring leaves the board and the game's random generator alone, and that it gives way
 * to a press, a running chain or a pause.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/ObjectKind.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "play/IdleLife.h"
#include "support/GameFixture.h"

namespace {

// Plain monsters, a bomb and a blitz; a chain of three blue along the top row.
const std::vector<std::string> kBoard = {
    "61 61 61 62 63 64", "62 63 64 65 62 63", "63 72 65 61 83 62", "64 65 61 62 63 64",
    "65 61 62 63 64 65", "61 62 63 64 65 61", "62 63 64 65 61 62", "63 64 65 61 62 63",
};

class IdleLifeTest : public ::testing::Test {
protected:
    IdleLifeTest() : game_(fiveColourLevel(kBoard, {30, 0, 0, 0, 0, 0, 0, 0, 0})) {
        game_.start();
        life_ = game_.scene().main->getComponent<IdleLife>();
    }

    // Frames until something stirs, at most `seconds` of them; true when it did.
    bool runUntilStirring(double seconds) {
        // Counts 60 frames to the second, so 10.0 means up to 600 frames.
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
            game_.runFrame();
            if (!life_->Blinking().empty() || !life_->Wiggling().empty()) return true;
        }
        return false;
    }

    // Every blink lid showing, with the sprite it shows and the piece it stands over.
    std::vector<std::pair<std::string, const MonsterController*>> shownLids() {
        std::vector<std::pair<std::string, const MonsterController*>> lids;
        for (GameObject* obj : game_.engine().sceneOrder()) {
            if (obj->name() != "BlinkLid" || !obj->activeInHierarchy()) continue;
            const MonsterController* under = nullptr;
            // A lid is matched to its piece by world position; if no sprite lies within 1e-4 of
            // it, `under` stays null and the caller's assertion fails.
            for (int row = 0; row < 8; ++row)
                for (int col = 0; col < 6; ++col)
                    if (const MonsterController* piece = game_.at(row, col);
                        piece && Vector3::distance(piece->mainSprite->transform().position(),
                                                   obj->transform().position()) < 1e-4f)
                        under = piece;
            lids.emplace_back(obj->getComponent<SpriteRenderer>()->sprite->name, under);
        }
        return lids;
    }

    GameFixture game_;
    IdleLife* life_ = nullptr;
};

}  // namespace

TEST_F(IdleLifeTest, AWaitingBoardStirsNowAndThenWithoutDrawingFromTheGamesGenerator) {
    ASSERT_NE(life_, nullptr);
    // Taken after play has opened, so the draws that dealt the board are already counted and only
    // later ones can change the number.
    const auto draws = game_.engine().random().draws();
    // Stops two frames short of the first wait, so rounding in the timer cannot let a stir slip
    // in.
    game_.runFrames(static_cast<int>(IdleLife::kFirstWaitSeconds * 60) - 2);
    EXPECT_TRUE(life_->Blinking().empty() && life_->Wiggling().empty()) << "nothing before the first wait is over";

    int blinks = 0;
    int wiggles = 0;
    for (int f = 0; f < 20 * 60; ++f) {
        game_.runFrame();
        for (const MonsterController* piece : life_->Blinking()) {
            ++blinks;
            EXPECT_EQ(piece->ObjectID(), Monster) << "only plain monsters stir";
        }
        for (const MonsterController* piece : life_->Wiggling()) {
            ++wiggles;
            EXPECT_EQ(piece->ObjectID(), Monster);
        }
        for (const auto& [sprite, piece] : shownLids()) {
            ASSERT_NE(piece, nullptr) << "a lid shows on its monster";
            // Lid and piece share the colour number: a monster of colour 1 must show
            // MonsterBlink-1.
            EXPECT_EQ(sprite, "MonsterBlink-" + std::to_string(piece->ObjectColor()));
        }
    }
    EXPECT_GT(blinks, 0);
    EXPECT_GT(wiggles, 0);
    EXPECT_EQ(game_.engine().random().draws(), draws) << "the game's generator deals pieces, and only that";
    EXPECT_EQ(game_.rows()[0], "M0 M0 M0 M1 M2 M3") << "the board itself is untouched";
}

TEST_F(IdleLifeTest, APressStopsItAtOnceAndNothingStirsWhileAChainRunsOrPlayIsPaused) {
    ASSERT_TRUE(runUntilStirring(10.0));
    // The pointer stays down from here until the release below, which is what keeps the board
    // still for the three held seconds.
    game_.press(0, 0);
    EXPECT_TRUE(life_->Blinking().empty());
    EXPECT_TRUE(life_->Wiggling().empty());
    EXPECT_TRUE(shownLids().empty());
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 6; ++col)
            if (const MonsterController* piece = game_.at(row, col)) {
                // A wiggle that is cut short must put its sprite upright again, not leave it at
                // the angle it had reached.
                EXPECT_FLOAT_EQ(piece->mainSprite->transform().localEulerAngles().z, 0.0f) << row << "," << col;
            }

    // Held, then a chain that runs: still.
    EXPECT_FALSE(runUntilStirring(3.0));
    game_.moveTo(0, 1);
    game_.moveTo(0, 2);
    game_.release();
    while (game_.play().isOnProcess) {
        game_.runFrame();
        EXPECT_TRUE(life_->Blinking().empty() && life_->Wiggling().empty());
    }

    game_.play().PauseGame();
    EXPECT_FALSE(runUntilStirring(6.0)) << "paused";
    // PauseGame toggles, so this second call resumes play.
    game_.play().PauseGame();
    EXPECT_TRUE(runUntilStirring(6.0)) << "resumed";
}
