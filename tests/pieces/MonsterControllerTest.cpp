/*
 * Follows single pieces through their life: taken from the pool, given a kind and colour,
 * selected, moved, then exploded or collected and pooled again. The fixture builds a small scene
 * with pool, sprites, statistics and sounds, and tests advance the engine's clock by hand to look
 * at a piece in mid-flight or mid-animation. Pieces are reused, so several tests take the same
 * object out again and check that no look, size or rotation is left over. The last test runs a
 * piece without that scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "effects/ObjectPool.h"
#include "game/PieceTemplates.h"
#include "level/GameStat.h"
#include "level/MonsterType.h"
#include "level/ObjectKind.h"
#include "pieces/MonsterController.h"
#include "pieces/MovingQueue.h"
#include "platform/Animator.h"
#include "platform/AudioClip.h"
#include "platform/Color.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/HeadlessAudio.h"
#include "platform/SpriteRenderer.h"

namespace {

// A game object with the pool, the sprite lookup and the statistics, and a registered clip holder.
class PieceTest : public ::testing::Test {
protected:
    // The pool needs its templates before the first piece is taken, and Holder is the parent under
    // which returned effect holders are put.
    PieceTest() {
        GameObject& game = engine_.createObject("Game");
        pool_ = &game.addComponent<ObjectPool>();
        pool_->monsterTemplate = makePieceTemplate();
        pool_->effectHolderTemplate = makeEffectHolderTemplate();
        pool_->explosionTemplate = makeExplosionTemplate();
        pool_->Holder = &engine_.createObject("PoolHolder", &game.transform()).transform();
        addSpriteManager(game, engine_);
        stat_ = &game.addComponent<GameStat>();
        auto& audio = engine_.createObject("Audio").addComponent<AudioManager>();
        audio.sfxBlast = &blast_;
        audio.sfxEggCollect = &eggCollect_;
        engine_.runFrame();  // the clip holder registers when it starts
    }

    // Takes a piece from the pool, which may be one used before, places it and then initialises
    // it. InitObject sets the look, so a caller need not care what the object was earlier.
    MonsterController& piece(int kind, int colour, Vector3 at = {}) {
        GameObject& obj = pool_->GetMonster();
        obj.transform().setPosition(at);
        auto* controller = obj.getComponent<MonsterController>();
        controller->InitObject(kind, colour);
        return *controller;
    }

    static std::string spriteName(const MonsterController& mc) {
        return mc.mainSprite->sprite ? mc.mainSprite->sprite->name : "<none>";
    }

    // Clip names in the order in which they were played.
    std::vector<std::string> sounds() const {
        std::vector<std::string> names;
        for (const auto& p : engine_.headlessAudio()->played()) names.push_back(p.clip);
        return names;
    }

    static bool contains(const std::vector<GameObject*>& list, const GameObject* obj) {
        return std::find(list.begin(), list.end(), obj) != list.end();
    }

    // The clips are declared before the engine and so are destroyed after it, which keeps the
    // pointers held by the AudioManager valid as long as the engine lives.
    AudioClip blast_{"sfxBlast", 0.5f};
    AudioClip eggCollect_{"sfxEggCollect", 0.5f};
    // Mutable so that the const helper sounds() can ask the engine for its audio.
    mutable Engine engine_;
    ObjectPool* pool_ = nullptr;
    GameStat* stat_ = nullptr;
};

}  // namespace

TEST_F(PieceTest, ShowsTheSpriteOfItsKindAndColour) {
    struct Case {
        int kind;
        int colour;
        const char* sprite;
    };
    // An Egg has one sprite whatever its colour, a Crystal shows the "Mineral" sprites, and kind 0
    // shows none while still keeping the colour it was given.
    const Case cases[] = {{Monster, 3, "MonsterNormal-3"},
                          {Bomb, 2, "Bomb-2"},
                          {HBlitz, 0, "HBlitz-0"},
                          {VBlitz, 4, "VBlitz-4"},
                          {Crystal, 2, "Mineral-2"},
                          {Shovel, 0, "Shovel-0"},
                          {Ice, 3, "Ice-3"},
                          {Egg, 4, "Egg"},
                          {0, 1, "<none>"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprite);
        MonsterController& mc = piece(c.kind, c.colour);
        EXPECT_EQ(spriteName(mc), c.sprite);
        EXPECT_EQ(mc.ObjectID(), c.kind);
        EXPECT_EQ(mc.ObjectColor(), c.colour);
    }
}

TEST_F(PieceTest, OnlyAMonsterHasASelectedSprite) {
    MonsterController& monster = piece(Monster, 3);
    monster.OnSelected();
    EXPECT_EQ(spriteName(monster), "MonsterSelected-3");
    monster.OnDeselected();
    EXPECT_EQ(spriteName(monster), "MonsterNormal-3");

    // The main sprite of a bomb does not change on selection; its selected look is a separate
    // sprite, tested below.
    MonsterController& bomb = piece(Bomb, 2);
    bomb.OnSelected();
    EXPECT_EQ(spriteName(bomb), "Bomb-2");
}

// A selected special keeps its sprite and shows its selected look over it, as a selected monster
// shows its own; the look goes with the selection, and with the piece into the pool.
TEST_F(PieceTest, ASelectedSpecialWearsTheSelectedLookOverItsSprite) {
    struct Case {
        int kind;
        int colour;
        const char* look;  // nullptr: none
    };
    const Case cases[] = {{Bomb, 2, "BombSelected-2"}, {HBlitz, 0, "HBlitzSelected-0"}, {VBlitz, 4, "VBlitzSelected-4"},
                          {Monster, 1, nullptr},       {Crystal, 1, nullptr},           {Shovel, 1, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        MonsterController& mc = piece(c.kind, c.colour);
        ASSERT_NE(mc.selectedLook, nullptr);
        GameObject& look = mc.selectedLook->gameObject();
        // Checked before selecting as well, so that a look which is simply always on cannot pass.
        EXPECT_FALSE(look.activeInHierarchy());
        mc.OnSelected();
        EXPECT_EQ(look.activeInHierarchy(), c.look != nullptr);
        if (c.look) {
            EXPECT_EQ(mc.selectedLook->sprite->name, c.look);
            EXPECT_EQ(look.transform().parent(), &mc.mainSprite->transform()) << "it shakes and squashes with it";
        }
        mc.OnDeselected();
        EXPECT_FALSE(look.activeInHierarchy());
    }

    MonsterController& bomb = piece(Bomb, 1);
    bomb.OnSelected();
    // Killed while still selected, without OnDeselected, so hiding the look is left to the way
    // through the pool. The assertion makes sure that the same object comes back; otherwise the
    // last check would prove nothing.
    bomb.OnKilled(false, {});
    ASSERT_EQ(&pool_->GetMonster(), &bomb.gameObject());
    bomb.InitObject(Monster, 1);
    EXPECT_FALSE(bomb.selectedLook->gameObject().activeInHierarchy()) << "a pooled piece comes back plain";
}

TEST_F(PieceTest, SpecialPiecesCarryAnActiveEffectHolderUnderTheirSprite) {
    struct Case {
        int kind;
        Vector3 local;
        const char* state;
    };
    // The offsets are relative to the sprite. The piece stands at (2, -3, 0), so a holder placed
    // in world coordinates would not match them.
    const Case cases[] = {{Bomb, {0.228f, 0.262f, -0.1f}, "BombBurn"},
                          {HBlitz, {0.0f, -0.05f, -0.1f}, "BlitzH"},
                          {VBlitz, {0.0f, 0.0f, -0.1f}, "BlitzV"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        MonsterController& mc = piece(c.kind, 1, {2, -3, 0});
        ASSERT_NE(mc.effectController, nullptr);
        GameObject& holder = *mc.effectController;
        EXPECT_EQ(holder.name(), "EffectHolder");
        EXPECT_EQ(holder.transform().parent(), &mc.mainSprite->transform());
        EXPECT_EQ(holder.transform().localPosition(), c.local);
        EXPECT_TRUE(holder.activeInHierarchy());
        EXPECT_EQ(holder.getComponent<Animator>()->currentState(), c.state);
        EXPECT_EQ(mc.selectedEffectController, nullptr);
    }
}

TEST_F(PieceTest, ExplodingBombHandsItsHolderBackAndExplodesWhereItStood) {
    MonsterController& bomb = piece(Bomb, 2, {1, 2, 0});
    // Kept in a local because OnKilled clears effectController, and the holder still has to be
    // found in the pool afterwards.
    GameObject* holder = bomb.effectController;
    // The first argument says whether the piece is collected. With false the target (5, 5, 0)
    // plays no part: the explosion appears at (1, 2, 0), where the bomb stood.
    bomb.OnKilled(false, {5, 5, 0});

    EXPECT_EQ(bomb.effectController, nullptr);
    EXPECT_TRUE(contains(pool_->AnimEffectList, holder));
    EXPECT_FALSE(holder->activeSelf());
    EXPECT_EQ(holder->transform().parent(), pool_->Holder);
    EXPECT_TRUE(contains(pool_->MonsterPoolList, &bomb.gameObject()));
    EXPECT_FALSE(bomb.gameObject().activeSelf());
    ASSERT_EQ(pool_->explosionList.size(), 1u);
    EXPECT_TRUE(pool_->explosionList[0]->activeSelf());
    EXPECT_EQ(pool_->explosionList[0]->transform().position(), (Vector3{1, 2, 0}));
    EXPECT_EQ(sounds(), std::vector<std::string>{"sfxBlast"});
}

TEST_F(PieceTest, CrystalGlowShowsOnlyWhileSelected) {
    MonsterController& crystal = piece(Crystal, 1);
    // The glow uses selectedEffectController and lies behind the sprite offset of the other
    // effects, at z 0.1 instead of -0.1; effectController stays null for a crystal.
    ASSERT_NE(crystal.selectedEffectController, nullptr);
    GameObject& glow = *crystal.selectedEffectController;
    EXPECT_EQ(crystal.effectController, nullptr);
    EXPECT_EQ(glow.transform().parent(), &crystal.mainSprite->transform());
    EXPECT_EQ(glow.transform().localPosition(), (Vector3{0.0f, 0.0f, 0.1f}));
    EXPECT_FALSE(glow.activeSelf());

    crystal.OnSelected();
    EXPECT_TRUE(glow.activeInHierarchy());
    EXPECT_EQ(glow.getComponent<Animator>()->currentState(), "Selected");
    EXPECT_EQ(spriteName(crystal), "Mineral-1");

    crystal.OnDeselected();
    EXPECT_FALSE(glow.activeSelf());
}

TEST_F(PieceTest, CollectFlightTakesPointFifteenSecondsPerUnitAndCreditsOnArrival) {
    stat_->SetObjective({0, 0, 0, 5, 0, 0, 0, 0, 0});
    // Three units at 0.15 seconds each take 0.45 seconds, so the piece is still flying after 0.4
    // and has landed after 0.5. The target's z of 50 is not used: the flight stays 4 in front of
    // the camera's z.
    MonsterController& monster = piece(Monster, 3);
    monster.OnKilled(true, {3, 0, 50});

    const float z = engine_.camera().position().z + 4.0f;
    // In front of the board at once; the first step of the flight runs inside the call.
    EXPECT_EQ(monster.transform().position().z, z);
    EXPECT_LT(monster.transform().position().x, 0.2f);
    EXPECT_EQ(sounds(), std::vector<std::string>{"sfxBlast"});

    engine_.runSeconds(0.4);
    // The credit is given on arrival, not when the piece is killed, so the count must still be 0
    // here.
    EXPECT_EQ(stat_->GetResource(RED), 0);
    EXPECT_TRUE(monster.gameObject().activeSelf());
    EXPECT_TRUE(monster._movingQueue->isMoving());

    engine_.runSeconds(0.1);
    EXPECT_EQ(stat_->GetResource(RED), 1);
    EXPECT_TRUE(contains(pool_->MonsterPoolList, &monster.gameObject()));
    EXPECT_FALSE(monster.gameObject().activeSelf());
    EXPECT_EQ(monster.transform().position(), (Vector3{3, 0, z}));
}

// A collected piece flies with the interface, by its depth in front of it; on the way it shrinks
// toward half its size and fades out as it lands. Back in the pool it is a whole piece of the
// board again.
TEST_F(PieceTest, ACollectedPieceShrinksAndFadesOnItsWayAndComesBackWhole) {
    MonsterController& monster = piece(Monster, 3);
    const std::string boardLayer = monster.mainSprite->sortingLayer;
    const int boardOrder = monster.mainSprite->sortingOrder;
    monster.OnKilled(true, {3, 0, 50});  // 0.45 s away
    EXPECT_EQ(monster.mainSprite->sortingLayer, "UI");

    float size = 1.0f;
    float alpha = 1.0f;
    float lastSize = 1.0f;
    float lastAlpha = 1.0f;
    while (monster.gameObject().activeSelf()) {
        engine_.runFrame();
        // On the frame of arrival the piece is already back at full size and opacity in the pool.
        // Measuring it then would look like growth, so the loop leaves first and size and alpha
        // keep their last values from the flight.
        if (!monster.gameObject().activeSelf()) break;
        lastSize = size;
        lastAlpha = alpha;
        size = monster.mainSprite->transform().localScale().x;
        alpha = monster.mainSprite->color.a;
        // The small margin absorbs float rounding between two frames.
        EXPECT_LE(size, lastSize + 1e-6f) << "it never grows back on the way";
        EXPECT_LE(alpha, lastAlpha + 1e-6f);
        EXPECT_GE(size, MonsterController::kLandedScale - 1e-6f);
    }
    EXPECT_LT(size, 0.6f) << "about half its size as it meets the icon";
    EXPECT_LT(alpha, 0.3f);
    ASSERT_EQ(stat_->GetResource(RED), 1);

    EXPECT_EQ(monster.mainSprite->sortingLayer, boardLayer);
    EXPECT_EQ(monster.mainSprite->sortingOrder, boardOrder);
    EXPECT_EQ(monster.mainSprite->transform().localScale(), (Vector3{1, 1, 1}));
    EXPECT_EQ(monster.mainSprite->color, Color{});

    // An exploded piece does not fly, so it has no reason to leave the layer of the board.
    MonsterController& exploded = piece(Monster, 1);
    exploded.OnKilled(false, {});
    EXPECT_EQ(exploded.mainSprite->sortingLayer, boardLayer);
}

TEST_F(PieceTest, ArrivalCreditsTheResourceOfTheKind) {
    struct Case {
        int kind;
        int colour;
        int resource;  // -1: nothing
    };
    const Case cases[] = {{Monster, 1, GREEN}, {Crystal, 2, CRYSTAL}, {Ice, 1, CANDY},
                          {Egg, 0, EGG},       {Bomb, 0, -1},         {Shovel, 3, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The statistics are shared by all cases, so the counts start from zero each time.
        stat_->VictimCount.fill(0);
        MonsterController& mc = piece(c.kind, c.colour, {1, 1, 0});
        // A flight of no distance arrives inside the call.
        mc.OnKilled(true, {1, 1, 0});
        // The sum over all resources shows that nothing else was credited beside the expected one,
        // and that a Bomb or a Shovel credits nothing at all.
        int total = 0;
        for (int count : stat_->VictimCount) total += count;
        EXPECT_EQ(total, c.resource < 0 ? 0 : 1);
        if (c.resource >= 0) {
            EXPECT_EQ(stat_->GetResource(c.resource), 1);
        }
        EXPECT_TRUE(contains(pool_->MonsterPoolList, &mc.gameObject()));
    }
}

TEST_F(PieceTest, CollectedEggSoundsWhenLeavingAndWhenArriving) {
    MonsterController& egg = piece(Egg, 0);
    // Two units take 0.3 seconds, so the 0.5 seconds below cover the whole flight. The blast
    // sounds on leaving and the egg's own sound only on landing.
    egg.OnKilled(true, {0, 2, 0});
    EXPECT_EQ(sounds(), std::vector<std::string>{"sfxBlast"});
    engine_.runSeconds(0.5);
    EXPECT_EQ(sounds(), (std::vector<std::string>{"sfxBlast", "sfxEggCollect"}));
    EXPECT_EQ(stat_->GetResource(EGG), 1);
}

TEST_F(PieceTest, CollectedCrystalSpinsAndComesBackFromThePoolUpright) {
    MonsterController& crystal = piece(Crystal, 0);
    // A flight of 1.5 units takes 0.225 seconds: the crystal is turning after 0.1 and has arrived
    // by 0.4.
    crystal.OnKilled(true, {0, 1.5f, 0});
    EXPECT_EQ(crystal.mainSpriteAnimation->currentState(), "MonsterSpin");
    engine_.runSeconds(0.1);
    EXPECT_NE(crystal.mainSprite->transform().eulerAngles().z, 0.0f);
    engine_.runSeconds(0.3);
    EXPECT_EQ(stat_->GetResource(CRYSTAL), 1);

    GameObject& again = pool_->GetMonster();
    ASSERT_EQ(&again, &crystal.gameObject());
    // The object comes back as another kind. The frames that follow give a spin still running the
    // chance to turn the sprite, which a check right after InitObject would miss.
    crystal.InitObject(Monster, 2);
    engine_.runFrames(10);
    EXPECT_EQ(crystal.mainSprite->transform().eulerAngles().z, 0.0f);
}

TEST_F(PieceTest, IceShowsTheLayersLeft) {
    MonsterController& ice = piece(Ice, 2);
    // For Ice the colour holds the layers left, so 2 becomes 1.
    ice.SetObjectColor(ice.ObjectColor() - 1);
    // Passing -1 for both keeps the kind and colour and only brings the sprite in line with them.
    ice.InitObject(-1, -1);
    EXPECT_EQ(ice.ObjectID(), Ice);
    EXPECT_EQ(ice.ObjectColor(), 1);
    EXPECT_EQ(spriteName(ice), "Ice-1");
}

TEST_F(PieceTest, LandingPlaysTheDoneMovingAnimation) {
    MonsterController& monster = piece(Monster, 0);
    // What OnFinishMoving returns is handed to the queue to run at the end of the move. The move
    // takes 0.1 seconds, so at 0.2 the landing animation is still showing.
    monster._movingQueue->moveToLocal({0, -0.74f, 0}, 0.1f, {0, 0, 0}, monster.OnFinishMoving());
    engine_.runSeconds(0.2);
    EXPECT_EQ(monster.mainSpriteAnimation->currentState(), "MonsterDoneMoving");
}

TEST_F(PieceTest, PieceRemovedMidLandingComesBackFromThePoolAtItsOwnSize) {
    MonsterController& monster = piece(Monster, 0);
    // A move of no duration starts the landing at once, so after 0.1 seconds the sprite is in the
    // middle of it. The assertion on the scale confirms that before the piece is killed.
    monster._movingQueue->moveToLocal({0, 0, 0}, 0.0f, {0, 0, 0}, monster.OnFinishMoving());
    engine_.runSeconds(0.1);
    ASSERT_NE(monster.mainSprite->transform().localScale(), (Vector3{1, 1, 1}));
    monster.OnKilled(false, {});

    ASSERT_EQ(&pool_->GetMonster(), &monster.gameObject());
    monster.InitObject(Monster, 1);
    // Some frames must pass, since a landing clip that was still running would change the scale
    // again after InitObject.
    engine_.runFrames(5);
    EXPECT_EQ(monster.mainSprite->transform().localScale(), (Vector3{1, 1, 1}));
}

// Instantiated straight from the template, without a pool, sprite lookup or clip holder.
// InitObject must leave the sprite and the effect empty, and OnKilled must get through without a
// pool to return to or a sound to play.
TEST(PieceWithoutScene, SkipsTheMissingPoolSpritesAndSounds) {
    Engine engine;
    GameObject& obj = engine.instantiate(makePieceTemplate());
    auto* bomb = obj.getComponent<MonsterController>();
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->_movingQueue, obj.getComponent<MovingQueue>());
    bomb->InitObject(Bomb, 1);
    EXPECT_EQ(bomb->mainSprite->sprite, nullptr);
    EXPECT_EQ(bomb->effectController, nullptr);
    bomb->OnKilled(false, {});
    EXPECT_TRUE(engine.headlessAudio()->played().empty());
}
