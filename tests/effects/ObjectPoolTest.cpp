/*
 * Tests the pool that hands out pieces, effect holders, beams and targets and takes them back for
 * reuse. A returned object is recognised by its name, switched off, hung under the holder and
 * queued in the list of its kind; the next request takes it from there before anything new is
 * made. Short effects work differently: their instances stay in their list and hide themselves
 * after a delay, and a hidden one is shown again for the next effect. The tests read the pool's
 * public lists to see which of these happened.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "effects/LighningEffect.h"
#include "effects/ObjectPool.h"
#include "game/PieceTemplates.h"
#include "pieces/MonsterController.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/LineRenderer.h"
#include "platform/ObjectRef.h"
#include "platform/SpriteRenderer.h"

namespace {

// A pool with its templates filled in by hand, in an otherwise bare scene.
class ObjectPoolTest : public ::testing::Test {
protected:
    ObjectPoolTest() : game_(engine_.createObject("Game")), pool_(game_.addComponent<ObjectPool>()) {
        pool_.monsterTemplate = makePieceTemplate();
        pool_.effectHolderTemplate = makeEffectHolderTemplate();
        pool_.lighningLine = makeLightningBeamTemplate(engine_);
        pool_.explosionTemplate = makeExplosionTemplate();
        pool_.bombBlastTemplate = makeBombBlastTemplate();
        pool_.iceBreak1Template = makeIceBreak1Template();
        pool_.iceBreak2Template = makeIceBreak2Template();
        GameObject& holder = engine_.createObject("PoolHolder", &game_.transform());
        // Off the origin, so that keeping a world position and keeping a local one give different
        // results when an object is hung under it.
        holder.transform().setPosition({1, 1, 0});
        pool_.Holder = &holder.transform();
    }

    // The order matters: game_ is created by engine_, and pool_ is a component added to game_.
    Engine engine_;
    GameObject& game_;
    ObjectPool& pool_;
};

}  // namespace

TEST_F(ObjectPoolTest, RegistersItselfAndLetsGoWhenDestroyed) {
    EXPECT_EQ(ObjectPool::Instance, &pool_);
    engine_.destroy(game_);
    // The destruction is checked after a frame has run, not straight after the call.
    engine_.runFrame();
    EXPECT_EQ(ObjectPool::Instance, nullptr);
}

TEST_F(ObjectPoolTest, ReturnedPieceComesBackActiveAndUpright) {
    GameObject& piece = pool_.GetMonster();
    EXPECT_EQ(piece.name(), "Monster");
    EXPECT_TRUE(piece.activeInHierarchy());
    EXPECT_EQ(piece.transform().parent(), nullptr);

    auto* controller = piece.getComponent<MonsterController>();
    // Tilts the sprite as a spin cut short would, to show that fetching the piece again sets it
    // upright.
    controller->mainSprite->transform().setEulerAngles({0, 0, 45});
    piece.transform().setPosition({2, -3, 0});
    pool_.ReturnObjectToPool(piece);
    EXPECT_EQ(pool_.MonsterPoolList, std::vector<GameObject*>{&piece});
    EXPECT_FALSE(piece.activeSelf());
    EXPECT_EQ(piece.transform().parent(), pool_.Holder);
    // The world position survives the new parent: under a holder at (1, 1, 0) the piece's local
    // position becomes (1, -4, 0).
    EXPECT_EQ(piece.transform().position(), (Vector3{2, -3, 0}));

    // The same object comes back, and the list is empty afterwards: a piece in use is not listed.
    EXPECT_EQ(&pool_.GetMonster(), &piece);
    EXPECT_TRUE(piece.activeInHierarchy());
    EXPECT_EQ(controller->mainSprite->transform().eulerAngles().z, 0.0f);
    EXPECT_TRUE(pool_.MonsterPoolList.empty());
}

// First in, first out. With a, b and c taken again the pool is empty, so the fourth request must
// make a new piece.
TEST_F(ObjectPoolTest, PiecesComeBackInTheOrderTheyWereReturned) {
    GameObject& a = pool_.GetMonster();
    GameObject& b = pool_.GetMonster();
    GameObject& c = pool_.GetMonster();
    for (GameObject* obj : {&a, &b, &c}) pool_.ReturnObjectToPool(*obj);
    EXPECT_EQ(&pool_.GetMonster(), &a);
    EXPECT_EQ(&pool_.GetMonster(), &b);
    EXPECT_EQ(&pool_.GetMonster(), &c);
    EXPECT_NE(&pool_.GetMonster(), &a);
}

TEST_F(ObjectPoolTest, EffectHolderWaitsParkedUnderTheHolder) {
    GameObject& holder = pool_.GetEffectHolder();
    EXPECT_EQ(holder.name(), "EffectHolder");
    EXPECT_TRUE(holder.activeInHierarchy());
    pool_.ReturnObjectToPool(holder);
    EXPECT_FALSE(holder.activeSelf());
    // Unlike a piece, the effect holder keeps its local coordinates here, so its world position
    // shifts by that of its parent.
    EXPECT_EQ(holder.transform().parent(), pool_.Holder);
    // Parked far away, then re-parented with its coordinates as they were.
    EXPECT_EQ(holder.transform().localPosition(), (Vector3{9999, 9999, 0}));
    EXPECT_EQ(&pool_.GetEffectHolder(), &holder);
    EXPECT_TRUE(holder.activeInHierarchy());
}

TEST_F(ObjectPoolTest, BeamIsHandedOutInactiveWhetherNewOrReused) {
    GameObject& beam = pool_.GetLighningLine();
    EXPECT_EQ(beam.name(), "LighningLine");
    EXPECT_FALSE(beam.activeSelf());
    // Set up once when it was made, although it never ran a frame.
    EXPECT_NE(beam.getComponent<LighningEffect>()->lineRenderer, nullptr);

    // Switched on as a user of the beam would do, so that the inactive state seen after reuse is
    // the pool's doing.
    beam.setActive(true);
    pool_.ReturnObjectToPool(beam);
    EXPECT_EQ(pool_.LighningLineList, std::vector<GameObject*>{&beam});
    EXPECT_EQ(&pool_.GetLighningLine(), &beam);
    EXPECT_FALSE(beam.activeSelf());
}

TEST_F(ObjectPoolTest, TargetsAreKnownByNameAlone) {
    GameObject& made = pool_.GetTargetObject();
    EXPECT_EQ(made.name(), "target");
    EXPECT_TRUE(made.activeInHierarchy());
    EXPECT_EQ(made.transform().position(), (Vector3{0, 0, 0}));

    // This object was not made by the pool; the name "target" is enough for it to be taken in and
    // handed out later.
    GameObject& stranger = engine_.createObject("target");
    pool_.ReturnObjectToPool(stranger);
    EXPECT_EQ(pool_.TargetList, std::vector<GameObject*>{&stranger});
    EXPECT_FALSE(stranger.activeSelf());
    EXPECT_EQ(&pool_.GetTargetObject(), &stranger);
    EXPECT_TRUE(stranger.activeSelf());
}

TEST_F(ObjectPoolTest, ObjectOfNoPooledKindIsDestroyed) {
    // The name must match in full: one that merely starts with "Monster" is not pooled.
    GameObject& other = engine_.createObject("Monster (copy)");
    // An ObjectRef turns false once its object is gone, where a plain reference would dangle.
    const ObjectRef ref(&other);
    pool_.ReturnObjectToPool(other);
    engine_.runFrame();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(pool_.MonsterPoolList.empty());
}

TEST_F(ObjectPoolTest, EffectInstancesAreReusedOnlyOnceHidden) {
    pool_.CreateExplosionEffect({1, 0, 0});
    pool_.CreateExplosionEffect({2, 0, 0});
    // The first explosion was still showing when the second was asked for, so a second instance
    // had to be made.
    ASSERT_EQ(pool_.explosionList.size(), 2u);
    GameObject& first = *pool_.explosionList[0];
    EXPECT_EQ(first.name(), "Explosion");
    EXPECT_EQ(first.transform().parent(), pool_.Holder);
    EXPECT_EQ(first.transform().position(), (Vector3{1, 0, 0}));
    EXPECT_EQ(pool_.explosionList[1]->transform().position(), (Vector3{2, 0, 0}));
    EXPECT_TRUE(first.activeSelf() && pool_.explosionList[1]->activeSelf());

    // Just past the explosion's delay of one second, so both instances are hidden again.
    engine_.runSeconds(1.1);
    EXPECT_FALSE(first.activeSelf());
    pool_.CreateExplosionEffect({3, 0, 0});
    // The list does not grow: the first hidden instance is moved to the new place and shown.
    ASSERT_EQ(pool_.explosionList.size(), 2u);
    EXPECT_TRUE(first.activeSelf());
    EXPECT_EQ(first.transform().position(), (Vector3{3, 0, 0}));
    // Its clip starts over each time it is shown.
    auto* animator = first.getComponent<Animator>();
    EXPECT_EQ(animator->history().size(), 2u);
    EXPECT_TRUE(animator->isPlaying());
}

TEST_F(ObjectPoolTest, EachEffectHidesAfterItsOwnDelay) {
    struct Case {
        const char* name;
        std::function<void(ObjectPool&)> create;
        // A pointer to a member of the pool, so that one loop can look into a different list for
        // each effect.
        std::vector<GameObject*> ObjectPool::*list;
        double seconds;
    };
    const Case cases[] = {
        {"explosion", [](ObjectPool& p) { p.CreateExplosionEffect({}); }, &ObjectPool::explosionList, 1.0},
        {"bomb blast", [](ObjectPool& p) { p.CreateBomEffect({}); }, &ObjectPool::bomList, 2.0},
        {"ice break 1", [](ObjectPool& p) { p.CreateIceBreak1({}); }, &ObjectPool::iceBreak1List, 1.0},
        {"ice break 2", [](ObjectPool& p) { p.CreateIceBreak2({}); }, &ObjectPool::iceBreak2List, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.create(pool_);
        const std::vector<GameObject*>& list = pool_.*c.list;
        ASSERT_EQ(list.size(), 1u);
        // Brackets the delay by 0.05 s on either side: an effect of 1.0 s must still show at 0.95
        // s and be hidden at 1.05 s.
        engine_.runSeconds(c.seconds - 0.05);
        EXPECT_TRUE(list[0]->activeSelf());
        engine_.runSeconds(0.1);
        EXPECT_FALSE(list[0]->activeSelf());
    }
}
