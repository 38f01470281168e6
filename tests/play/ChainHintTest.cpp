#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "level/SavedKeys.h"
#include "platform/Animator.h"
#include "platform/LineRenderer.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "play/ChainHint.h"
#include "support/FlowGame.h"
#include "support/GameFixture.h"

namespace {

// No two neighbours share a colour, but for six blue monsters along the top and three green ones
// at the left of row 4; the level asks for green.
//   col:  0  1  2  3  4  5
const std::vector<std::string> kBoard = {
    "61 61 61 61 61 61",  // 0: the longer chain, of a colour the level does not ask for
    "63 65 63 65 63 65",  // 1
    "64 62 64 62 64 62",  // 2
    "65 63 65 63 65 63",  // 3
    "62 62 62 64 62 64",  // 4: the green chain (4, 0) (4, 1) (4, 2)
    "63 65 63 65 63 65",  // 5
    "64 62 64 62 64 62",  // 6
    "65 63 65 63 65 63",  // 7
};
const std::set<CellPos> kGreenChain = {{4, 0}, {4, 1}, {4, 2}};

LevelSpec level() { return fiveColourLevel(kBoard, {0, 10, 0, 0, 0, 0, 0, 0, 0}); }

constexpr int kFrames = 60;

ChainHint& hintOf(GameFixture& game) { return *game.scene().main->getComponent<ChainHint>(); }

std::set<CellPos> cellsOf(const ChainPath& path) { return {path.begin(), path.end()}; }

// A player who has seen the first hint: a level-1 board with the first-time hint already shown.
class IdleHint : public ::testing::Test {
protected:
    IdleHint() : game(level()) {
        game.engine().store().setInt(SavedKeys::FIRST_HINT_SHOWN, 1);
        game.start();
    }
    void seconds(double s) { game.runFrames(static_cast<int>(std::lround(s * kFrames))); }
    const ChainPath& shown() { return hintOf(game).Shown(); }
    GameFixture game;
};

}  // namespace

TEST_F(IdleHint, AfterFiveStillSecondsTheChainForTheObjectiveGlowsOnItsCells) {
    seconds(ChainHint::IDLE_SECONDS - 0.1);
    EXPECT_TRUE(shown().empty());
    seconds(0.2);
    ASSERT_EQ(cellsOf(shown()), kGreenChain) << "the objective's chain, not the longer blue one";
    // In chain order: each cell beside the one before it.
    for (std::size_t i = 1; i < shown().size(); ++i)
        EXPECT_LE(std::max(std::abs(shown()[i].first - shown()[i - 1].first),
                           std::abs(shown()[i].second - shown()[i - 1].second)),
                  1);
    int glowing = 0;
    for (GameObject* obj : game.engine().sceneOrder()) {
        if (obj->name() != "HintGlow" || !obj->activeInHierarchy()) continue;
        ++glowing;
        const Vector3 at = obj->transform().position();
        const bool onAHintedCell = std::any_of(kGreenChain.begin(), kGreenChain.end(), [&](const CellPos& c) {
            const Vector3 centre = game.cellCentre(c.first, c.second);
            return std::abs(centre.x - at.x) < 1e-4f && std::abs(centre.y - at.y) < 1e-4f;
        });
        EXPECT_TRUE(onAHintedCell);
        EXPECT_EQ(obj->getComponent<Animator>()->currentState(), "HintPulse");
    }
    EXPECT_EQ(glowing, 3);
    EXPECT_FALSE(hintOf(game).Teaching());
}

// Any touch puts the hint away and starts the count again; so do a pause and a chain.
TEST_F(IdleHint, ATouchOrAPauseHidesItAndTheCountStartsAgain) {
    seconds(ChainHint::IDLE_SECONDS + 0.1);
    ASSERT_FALSE(shown().empty());
    game.press(2, 2);
    EXPECT_TRUE(shown().empty());
    game.release();
    game.runUntilIdle();
    seconds(ChainHint::IDLE_SECONDS - 0.1);
    EXPECT_TRUE(shown().empty()) << "the count began again at the release";
    seconds(0.2);
    ASSERT_FALSE(shown().empty());

    game.play().isPaused = true;
    game.runFrame();
    EXPECT_TRUE(shown().empty());
    seconds(ChainHint::IDLE_SECONDS + 1.0);
    EXPECT_TRUE(shown().empty()) << "no hint under the pause popup";
    game.play().isPaused = false;

    seconds(ChainHint::IDLE_SECONDS + 0.1);
    ASSERT_FALSE(shown().empty());
    game.chain({{4, 0}, {4, 1}, {4, 2}});
    EXPECT_TRUE(shown().empty());
}

// The first time level 1 is ever played the hint shows as play opens, with a hand drawing it,
// until the first chain is made; the store then remembers it, and the next game waits as usual.
TEST(FirstHint, TeachesTheFirstChainOfLevelOneOnceWithAHand) {
    GameFixture game(level());
    game.start();
    ChainHint& hint = hintOf(game);
    ASSERT_TRUE(hint.Teaching());
    EXPECT_EQ(cellsOf(hint.Shown()), kGreenChain);
    ASSERT_NE(hint.Hand, nullptr);
    EXPECT_TRUE(hint.Hand->activeInHierarchy());
    const Vector3 first = hint.Hand->transform().position();
    game.runFrames(kFrames);
    const Vector3 later = hint.Hand->transform().position();
    EXPECT_FALSE(std::abs(later.x - first.x) < 1e-4f && std::abs(later.y - first.y) < 1e-4f) << "the hand draws";

    // A chain too short to take teaches nothing: the hint comes back once the finger lifts.
    game.dragThrough({{4, 0}, {4, 1}});
    EXPECT_FALSE(hint.Hand->activeInHierarchy());
    game.release();
    game.runFrame();
    EXPECT_TRUE(hint.Teaching());
    EXPECT_FALSE(hint.Shown().empty());
    EXPECT_EQ(game.engine().store().getInt(SavedKeys::FIRST_HINT_SHOWN), 0);

    game.chain({{4, 0}, {4, 1}, {4, 2}});
    EXPECT_FALSE(hint.Teaching());
    EXPECT_FALSE(hint.Hand->activeInHierarchy());
    EXPECT_EQ(game.engine().store().getInt(SavedKeys::FIRST_HINT_SHOWN), 1);
    game.runFrames(kFrames);
    EXPECT_TRUE(hint.Shown().empty()) << "from now on the hint waits for an idle board";
}

TEST(FirstHint, OtherLevelsWaitForAnIdleBoard) {
    FlowGame game(level(), 2);
    game.runUntilStarted();
    game.frame();
    const ChainHint& hint = *game.scene().main->getComponent<ChainHint>();
    EXPECT_FALSE(hint.Teaching());
    EXPECT_TRUE(hint.Shown().empty());
    EXPECT_EQ(game.engine().store().getInt(SavedKeys::FIRST_HINT_SHOWN), 0);
}

// While it teaches, the first hint keeps every piece of the chain lit, draws the beam behind the
// hand as a finger would, and says in one line what to do; all of it goes with the first chain.
TEST(FirstHint, LightsTheWholeChainDrawsTheBeamBehindTheHandAndSaysWhatToDo) {
    GameFixture game(level());
    game.start();
    ChainHint& hint = hintOf(game);
    ASSERT_TRUE(hint.Teaching());
    ASSERT_NE(hint.Caption, nullptr);
    EXPECT_TRUE(hint.Caption->activeInHierarchy());
    EXPECT_EQ(hint.Caption->getComponent<Text>()->text, "Drag through 3 or more of the same colour");
    const ChainPath chain = hint.Shown();
    ASSERT_EQ(chain.size(), 3u);

    auto named = [&game](const std::string& name) {
        std::vector<GameObject*> found;
        for (GameObject* obj : game.engine().sceneOrder())
            if (obj->name() == name && obj->activeInHierarchy()) found.push_back(obj);
        return found;
    };
    bool sawBeamToTheHand = false;
    bool sawWholeBeam = false;
    for (int frame = 0; frame < kFrames * 2; ++frame) {
        game.runFrame();
        EXPECT_EQ(game.engine().secondsUntilDue(), 0.0) << "the hand keeps drawing on a still board";
        for (GameObject* glow : named("HintGlow")) {
            EXPECT_EQ(glow->getComponent<SpriteRenderer>()->color.a, 1.0f) << "frame " << frame;
            EXPECT_EQ(glow->transform().localScale().x, 1.0f) << "frame " << frame;
        }
        const auto beams = named("HintBeam");
        ASSERT_LE(beams.size(), chain.size() - 1);
        if (beams.empty()) continue;
        const LineRenderer& first = *beams[0]->getComponent<LineRenderer>();
        const Vector3 start = game.cellCentre(chain[0].first, chain[0].second);
        EXPECT_NEAR(first.points[0].x, start.x, 1e-4f);
        EXPECT_NEAR(first.points[0].y, start.y, 1e-4f);
        const Vector3 hand = hint.Hand->transform().position();
        const LineRenderer& last = *beams.back()->getComponent<LineRenderer>();
        EXPECT_NEAR(last.points[1].x, hand.x, 1e-4f) << "the beam ends under the hand";
        EXPECT_NEAR(last.points[1].y, hand.y, 1e-4f);
        const Vector3 end = game.cellCentre(chain[1].first, chain[1].second);
        if (beams.size() == 1 && std::abs(hand.x - end.x) + std::abs(hand.y - end.y) > 0.05f) sawBeamToTheHand = true;
        if (beams.size() == chain.size() - 1) sawWholeBeam = true;
    }
    EXPECT_TRUE(sawBeamToTheHand);
    EXPECT_TRUE(sawWholeBeam);

    game.chain({{4, 0}, {4, 1}, {4, 2}});
    EXPECT_FALSE(hint.Teaching());
    EXPECT_FALSE(hint.Caption->activeInHierarchy());
    EXPECT_TRUE(named("HintBeam").empty());
}
