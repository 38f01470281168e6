/*
 * Checks when an effect holder goes back to the pool: a one-shot beam does so at the end of its
 * clip, a looping effect keeps running.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "effects/ObjectPool.h"
#include "game/PieceTemplates.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

TEST(EffectHolder, OneShotBeamReturnsItselfToThePoolWhenItsClipEnds) {
    Engine engine;
    GameObject& game = engine.createObject("Game");
    auto& pool = game.addComponent<ObjectPool>();
    pool.effectHolderTemplate = makeEffectHolderTemplate();

    for (const char* state : {"BlitzHExecute", "BlitzVExecute"}) {
        SCOPED_TRACE(state);
        // The second round may get the holder returned by the first, so it must work after reuse
        // too.
        GameObject& holder = pool.GetEffectHolder();
        holder.getComponent<Animator>()->play(state);
        // The clip ends between 0.3 and 0.6 seconds. The count of 1 also rules out a holder listed
        // twice, which could be handed out to two pieces.
        engine.runSeconds(0.3);
        EXPECT_TRUE(holder.activeSelf());
        engine.runSeconds(0.3);
        EXPECT_FALSE(holder.activeSelf());
        EXPECT_EQ(std::count(pool.AnimEffectList.begin(), pool.AnimEffectList.end(), &holder), 1);
    }
}

TEST(EffectHolder, LoopingEffectStaysWithItsPiece) {
    Engine engine;
    GameObject& game = engine.createObject("Game");
    auto& pool = game.addComponent<ObjectPool>();
    pool.effectHolderTemplate = makeEffectHolderTemplate();
    GameObject& holder = pool.GetEffectHolder();
    holder.getComponent<Animator>()->play("BombBurn");
    // Three seconds is far longer than a beam lasts, and the pool's list must still be empty.
    engine.runSeconds(3.0);
    EXPECT_TRUE(holder.activeSelf());
    EXPECT_TRUE(pool.AnimEffectList.empty());
}
