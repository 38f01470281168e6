#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "effects/FloatingPoints.h"
#include "hud/HUDController.h"
#include "hud/ObjectiveCell.h"
#include "hud/ObjectiveController.h"
#include "platform/Animator.h"
#include "platform/Color.h"
#include "platform/Image.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "support/GameFixture.h"

namespace {

// Four blue monsters along the top; below them no two neighbours share a colour. The level asks
// for blue.
//   col:  0  1  2  3  4  5
const std::vector<std::string> kBoard = {
    "61 61 61 61 64 65",  // 0
    "63 65 63 65 63 62",  // 1
    "64 62 64 62 64 63",  // 2
    "65 63 65 63 65 62",  // 3
    "62 64 62 64 62 64",  // 4
    "63 65 63 65 63 65",  // 5
    "64 62 64 62 64 62",  // 6
    "65 63 65 63 65 63",  // 7
};

LevelSpec level() { return fiveColourLevel(kBoard, {10, 0, 0, 0, 0, 0, 0, 0, 0}); }

bool played(MonsterController* piece, const std::string& state) {
    const auto& history = piece->mainSpriteAnimation->history();
    return std::find(history.begin(), history.end(), state) != history.end();
}

std::vector<GameObject*> floatingPoints(Engine& engine) {
    std::vector<GameObject*> found;
    for (GameObject* obj : engine.sceneOrder())
        if (obj->getComponent<FloatingPoints>() && !obj->isMarkedForDestroy()) found.push_back(obj);
    return found;
}

class ChainAnswers : public ::testing::Test {
protected:
    ChainAnswers() : game(level()) { game.start(); }
    GameFixture game;
};

}  // namespace

// A chain of two is too short to take: its pieces shake, and nothing else happens. A single
// piece let go is no attempt at a chain and stays still.
TEST_F(ChainAnswers, AChainOfTwoShakesItsPiecesAndIsNotTaken) {
    const struct {
        std::vector<std::pair<int, int>> cells;
        bool shaken;
    } cases[] = {{{{0, 0}}, false}, {{{0, 0}, {0, 1}}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cells.size());
        const auto before = game.rows();
        std::vector<MonsterController*> pieces;
        for (const auto& [row, col] : c.cells) pieces.push_back(game.at(row, col));
        game.chain(c.cells);
        for (MonsterController* piece : pieces) EXPECT_EQ(played(piece, "Refused"), c.shaken);
        EXPECT_EQ(game.rows(), before);
        EXPECT_EQ(game.stat().LimitCount, 25);
    }
}

// Backing up along a chain: each piece cut off lets go with a little dip; the rest stay linked.
TEST_F(ChainAnswers, BackingUpShowsEachPieceLeavingTheChain) {
    game.dragThrough({{0, 0}, {0, 1}, {0, 2}, {0, 3}});
    game.moveTo(0, 1);
    ASSERT_EQ(game.play().SelectedMonsterList.size(), 2u);
    EXPECT_TRUE(played(game.at(0, 3), "Unlinked"));
    EXPECT_TRUE(played(game.at(0, 2), "Unlinked"));
    EXPECT_FALSE(played(game.at(0, 1), "Unlinked"));
    EXPECT_FALSE(played(game.at(0, 0), "Unlinked"));
}

// What the whole chain scored shows as "+points" over the middle of the chain, readable from its
// first frame, rises and goes.
TEST_F(ChainAnswers, TheChainsPointsShowAtFullSizeOverTheMiddleOfTheChainAndGo) {
    const Vector3 second = game.cellCentre(0, 1);
    const Vector3 third = game.cellCentre(0, 2);
    game.dragThrough({{0, 0}, {0, 1}, {0, 2}, {0, 3}});
    game.release();
    auto shown = floatingPoints(game.engine());
    for (int i = 0; i < 20 && shown.empty(); ++i) {
        game.runFrame();
        shown = floatingPoints(game.engine());
    }
    ASSERT_EQ(shown.size(), 1u) << "once the last piece has gone, 0.05 s after the one before";
    EXPECT_EQ(shown[0]->getComponent<Text>()->text, "+450");  // 100 + 100 + 100 + 150
    EXPECT_GE(shown[0]->transform().localScale().x, 1.0f) << "not growing out of nothing";
    EXPECT_EQ(shown[0]->getComponent<Text>()->color.a, 1.0f);
    const Vector3 at = shown[0]->transform().position();
    EXPECT_NEAR(at.x, (second.x + third.x) * 0.5f, 1e-3f);
    EXPECT_GE(at.y, second.y - 1e-3f);
    game.runFrames(static_cast<int>(FloatingPoints::kSeconds * 60) + 2);
    EXPECT_TRUE(floatingPoints(game.engine()).empty());
}

// A chain of two, let go, flushes its pieces red for a moment as they shake; they end as they were.
TEST_F(ChainAnswers, ARefusedPairFlushesRedForAMoment) {
    MonsterController* pair[] = {game.at(0, 0), game.at(0, 1)};
    game.dragThrough({{0, 0}, {0, 1}});
    game.release();
    game.runFrames(4);
    for (MonsterController* piece : pair) {
        const Color tint = piece->mainSprite->color;
        EXPECT_EQ(tint.r, 1.0f);
        EXPECT_LT(tint.g, 0.6f);
        EXPECT_LT(tint.b, 0.6f);
    }
    game.runFrames(30);
    for (MonsterController* piece : pair) EXPECT_EQ(piece->mainSprite->color, Color{});
}

// Each collected piece lands on its objective's icon, which bounces as its number goes down and
// pops; the met objective's tick pops in.
TEST_F(ChainAnswers, TheIconBouncesAsEachPieceLandsAndTheTickPopsWhenMet) {
    ObjectiveCell& blue = *game.scene().hud->objectiveController->ObjectiveCells.at(0);
    const auto& bounces = blue.gameObject().getComponent<Animator>()->history();
    const auto& pops = blue.info->gameObject().getComponent<Animator>()->history();
    game.chain({{0, 0}, {0, 1}, {0, 2}, {0, 3}});
    for (int i = 0; i < 120 && game.stat().PendingCollects > 0; ++i) game.runFrame();
    EXPECT_EQ(std::count(bounces.begin(), bounces.end(), "CellBounce"), 4);
    EXPECT_EQ(std::count(pops.begin(), pops.end(), "CountPop"), 4);
    EXPECT_EQ(blue.info->text, "6");
    EXPECT_FALSE(blue.infoIcon->gameObject().activeSelf());

    game.stat().ObjectiveCount[0] = 4;
    game.scene().hud->RefreshObjective();
    ASSERT_TRUE(blue.infoIcon->gameObject().activeSelf());
    EXPECT_EQ(blue.infoIcon->gameObject().getComponent<Animator>()->currentState(), "MarkPop");
}
