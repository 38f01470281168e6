/*
 * Checks what covers what on the screen by comparing places in the window's list of drawn items,
 * where a later item lies over an earlier one. The fixture starts level 1 and turns game objects,
 * or tests on items, into indexes in that list. One test plays a chain and follows the pieces to
 * the panel, then pauses while some still fly; the other fills the score and watches the star's
 * burst frame by frame. The list belongs to the last frame drawn, so indexes are compared only
 * with others from the same frame.
 */
#include "support/WindowFixture.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "hud/HUDController.h"
#include "hud/ObjectiveCell.h"
#include "hud/ObjectiveController.h"
#include "level/GameStat.h"
#include "level/MonsterType.h"
#include "pieces/MonsterController.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "play/ChainHint.h"
#include "scenes/game/GameSceneController.h"

namespace {

// Figures stand 0.7 of the font's size high.
constexpr float kCapitalHeight = 0.7f;

class FeedbackLayers : public WindowTest {
protected:
    void startLevelOne() {
        open();
        ASSERT_TRUE(session().runUntilStarted());
        engine().runFrame();
    }

    const std::vector<DrawItem>& shown() { return window().shownList(); }

    // Where in the frame's list an object's item of a kind is drawn; -1 when it is not.
    long indexOf(const GameObject& obj, DrawItem::Kind kind) {
        // Both the id and the kind must match, so an object with items of several kinds is found
        // by the one asked for.
        const auto& list = shown();
        const auto at = std::find_if(list.begin(), list.end(), [&](const DrawItem& item) {
            return item.objectId == obj.id() && item.kind == kind;
        });
        return at == list.end() ? -1 : static_cast<long>(at - list.begin());
    }

    long firstIndexWhere(const std::function<bool(const DrawItem&)>& test) {
        const auto& list = shown();
        const auto at = std::find_if(list.begin(), list.end(), test);
        // Index 0 is a real place in the list, so "not drawn" has to be -1, and callers check for
        // >= 0 before comparing. Without that check a missing item would pass as lying under
        // everything.
        return at == list.end() ? -1 : static_cast<long>(at - list.begin());
    }

    // The collected pieces on their way to the panel.
    std::vector<MonsterController*> flying() {
        // A piece counts as flying when it is active and its main sprite is on the "UI" sorting
        // layer. The scene is searched anew on each call, so the result is a snapshot that goes
        // stale once more frames run.
        std::vector<MonsterController*> found;
        for (GameObject* obj : engine().sceneOrder())
            if (auto* piece = obj->getComponent<MonsterController>();
                piece && obj->activeInHierarchy() && piece->mainSprite->sortingLayer == "UI")
                found.push_back(piece);
        return found;
    }
};

}  // namespace

// A collected piece flies over the HUD and lands on its icon, under the number it changes and the
// chain's points; a popup opened meanwhile covers them all.
TEST_F(FeedbackLayers, AFlyingPieceDrawsOverItsIconUnderItsCountThePointsAndThePopups) {
    startLevelOne();
    // The chain is taken from the game's own hint, so the test does not depend on fixed cells of
    // the board.
    const ChainPath chain = session().scene().main->getComponent<ChainHint>()->Shown();
    ASSERT_GE(chain.size(), 3u);
    session().drag(chain);
    auto pointsIndex = [this] {
        return firstIndexWhere(
            [](const DrawItem& item) { return item.kind == DrawItem::Kind::Text && item.name.rfind('+', 0) == 0; });
    };
    // The points show as the chain's last piece goes; the pieces before it are on their way.
    for (int frame = 0; frame < 60 && pointsIndex() < 0; ++frame) engine().runFrame();

    const std::vector<MonsterController*> pieces = flying();
    ASSERT_FALSE(pieces.empty());
    ObjectiveCell& cell = *session().scene().hud->objectiveController->ObjectiveCells.at(0);
    const long icon = indexOf(cell.image->gameObject(), DrawItem::Kind::Sprite);
    const long count = indexOf(cell.info->gameObject(), DrawItem::Kind::Text);
    const long points = pointsIndex();
    ASSERT_GE(icon, 0);
    ASSERT_GE(count, 0);
    ASSERT_GE(points, 0);
    for (MonsterController* piece : pieces) {
        const long at = indexOf(piece->mainSprite->gameObject(), DrawItem::Kind::Sprite);
        ASSERT_GE(at, 0);
        EXPECT_GT(at, icon) << "over the icon it lands on";
        EXPECT_LT(at, count) << "under the count";
        EXPECT_LT(at, points) << "under the chain's points";
    }

    session().scene().flow->PauseGame();
    // Twelve frames (0.2 s) have to be enough for the popup's shade to be drawn and few enough
    // that some pieces are still in the air; the assertions below check both.
    engine().runFrames(12);
    const long shade = firstIndexWhere([](const DrawItem& item) { return item.kind == DrawItem::Kind::Fill; });
    ASSERT_GE(shade, 0);
    // Asked for again because pieces may have landed during those frames, and a landed one has no
    // place in the comparison.
    const std::vector<MonsterController*> still = flying();
    ASSERT_FALSE(still.empty()) << "the pieces from the bottom rows are still on their way";
    for (MonsterController* piece : still)
        EXPECT_LT(indexOf(piece->mainSprite->gameObject(), DrawItem::Kind::Sprite), shade);
    EXPECT_LT(indexOf(cell.info->gameObject(), DrawItem::Kind::Text), shade);
}

// A star reached on the bar bursts along the bar, never over the score's digits above it.
TEST_F(FeedbackLayers, AStarsBurstKeepsClearOfTheScore) {
    startLevelOne();
    GameStat& stat = *session().scene().stat;
    HUDController& hud = *session().scene().hud;
    // Adds the whole of GetStarReq(1) in one step instead of playing for it; the burst is then
    // looked for over the next 90 frames, 1.5 s of game time.
    stat.AddResource(SCORE, stat.GetStarReq(1));
    hud.RefreshObjective();
    int bursting = 0;
    for (int frame = 0; frame < 90; ++frame) {
        engine().runFrame();
        const long burst = firstIndexWhere([](const DrawItem& item) {
            return item.kind == DrawItem::Kind::Sprite && item.onCanvas && item.name == "StarBurst";
        });
        if (burst < 0) continue;
        ++bursting;
        const long score = indexOf(hud.ScoreDisplay->gameObject(), DrawItem::Kind::Text);
        ASSERT_GE(score, 0);
        const DrawItem& rays = shown()[static_cast<std::size_t>(burst)];
        const DrawItem& digits = shown()[static_cast<std::size_t>(score)];
        // y grows downwards and is the item's centre, so the bottom is the centre plus half the
        // figures' height. With y 100, a raster 40 high and scale 1, that is 100 + 40 * 0.7 * 0.5
        // = 114, and the rays' top may not lie above 113, one pixel of tolerance included.
        const float digitsBottom =
            digits.y + static_cast<float>(digits.rasterHeight) * digits.scaleY * kCapitalHeight * 0.5f;
        EXPECT_GE(rays.y - rays.height * 0.5f, digitsBottom - 1.0f) << "frame " << frame;
        EXPECT_GT(score, burst) << "the digits draw over the rays";
    }
    // Frames without a burst are skipped above, so without this count the test would pass even if
    // no burst were ever drawn.
    EXPECT_GT(bursting, 10);
}
