/*
 * Checks the animation states that the game plays by name. One test gathers the animated objects
 * of a running game scene and of the piece and effect templates, and looks up each listed state on
 * its object's animator. The other plays states one after another on a single effect holder and
 * inspects the pose right after each change.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/PieceTemplates.h"
#include "hud/HUDController.h"
#include "hud/ObjectiveCell.h"
#include "hud/ObjectiveController.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "scenes/game/GameSceneController.h"
#include "support/GameFixture.h"

namespace {

// Throws instead of returning null, so that a missing animator fails the test with the object's
// name in the message.
Animator& animatorOf(GameObject& obj) {
    auto* animator = obj.getComponent<Animator>();
    if (!animator) throw std::runtime_error(obj.name() + " has no animator");
    return *animator;
}

// Every state the game plays by name is there, on the object it is played on, with a length.
TEST(AnimationClips, EveryStateTheGamePlaysExists) {
    GameFixture game(fiveColourLevel(kMixedBoard, {3, 0, 0, 0, 0, 0, 0, 0, 0}), 1, true);
    Engine& engine = game.engine();
    engine.runFrame();
    GameObject& piece = engine.instantiate(makePieceTemplate());
    GameObject& holder = engine.instantiate(makeEffectHolderTemplate());
    GameObject& star = engine.instantiate(makeBonusStarTemplate());
    GameObject& glow = engine.instantiate(makeHintGlowTemplate());
    // An object and the states it must know; a null object is caught by the assertion in the loop
    // below.
    struct Case {
        GameObject* obj;
        std::vector<const char*> states;
    };
    const GameSceneController& flow = *game.scene().flow;
    std::vector<Case> cases = {
        {piece.transform().find("Sprite") ? &piece.transform().find("Sprite")->gameObject() : nullptr,
         {"MonsterSpin", "MonsterDoneMoving", "Refused", "Unlinked"}},
        {&holder, {"BombBurn", "BlitzH", "BlitzV", "Selected", "BlitzHExecute", "BlitzVExecute"}},
        {&star, {"FinishStarBlast"}},
        {&glow, {"HintPulse"}},
        {flow.VictoryBanner, {"Appear", "Leave"}},
        {flow.NewBestMark, {"NewBestPop"}},
    };
    // The stars, bursts and cells are taken from the scene's own lists, so the cases follow
    // however many of them it has.
    for (GameObject* resultStar : flow.VictoryStars) cases.push_back({resultStar, {"LevelStarAppear"}});
    const HUDController& hud = *game.scene().hud;
    for (GameObject* hudStar : hud.Stars) cases.push_back({hudStar, {"StarPop"}});
    for (GameObject* burst : hud.StarBursts) cases.push_back({burst, {"StarBurst"}});
    cases.push_back({&hud.LimitCounter->gameObject(), {"CounterPulse"}});
    for (ObjectiveCell* cell : hud.objectiveController->ObjectiveCells) {
        cases.push_back({&cell->gameObject(), {"CellBounce"}});
        cases.push_back({&cell->infoIcon->gameObject(), {"MarkPop"}});
    }
    for (const Case& c : cases) {
        ASSERT_NE(c.obj, nullptr);
        for (const char* state : c.states) {
            SCOPED_TRACE(c.obj->name() + " / " + state);
            // An unknown name gives null here, which is what the next assertion catches.
            const Animator::State* s = animatorOf(*c.obj).state(state);
            ASSERT_NE(s, nullptr);
            EXPECT_GT(s->length(), 0.0f);
            EXPECT_LE(s->length(), 1.5f) << "motion is kept short";
        }
    }
}

// One holder serves bombs, blitzes and crystals in turn: a state must not show the pose the last
// one ended in (a beam squashed thin, a glow turned aside, a faded sprite).
TEST(AnimationClips, AHolderStartsEachLoopingStateInItsOwnPose) {
    Engine engine;
    GameObject& holder = engine.instantiate(makeEffectHolderTemplate());
    Animator& animator = animatorOf(holder);
    const auto* sprite = holder.getComponent<SpriteRenderer>();
    // A state to play first and how long to let it run, so that it leaves a changed pose behind.
    struct Leftover {
        const char* before;
        float seconds;
    };
    for (const Leftover& last :
         {Leftover{"BlitzHExecute", 0.44f}, Leftover{"BlitzVExecute", 0.44f}, Leftover{"Selected", 0.3f}}) {
        for (const char* state : {"BombBurn", "BlitzH", "BlitzV"}) {
            SCOPED_TRACE(std::string(last.before) + " then " + state);
            animator.play(last.before);
            engine.runSeconds(last.seconds);
            // No frame runs between this call and the checks, so play itself must put the new
            // state's first pose in place.
            animator.play(state);
            const Vector3 scale = holder.transform().localScale();
            // Equal scales rule out a squashed beam, and the next line allows a size between 0.8
            // and 1.2, which leaves room for a state that starts slightly off full size.
            EXPECT_NEAR(scale.x, scale.y, 0.01f) << "squashed";
            EXPECT_NEAR(scale.x, 1.0f, 0.2f);
            EXPECT_FLOAT_EQ(holder.transform().localEulerAngles().z, 0.0f);
            EXPECT_GT(sprite->color.a, 0.5f);
            ASSERT_NE(sprite->sprite, nullptr);
            // The first picture of a state is named after it, as in "BombBurn-0".
            EXPECT_EQ(sprite->sprite->name, std::string(state) + "-0");
        }
    }
}

}  // namespace
