/*
 * Looks sprites up through a static function that answers from one live instance, and compares the
 * results with the engine's sprites of the expected names.
 */
#include <gtest/gtest.h>

#include "game/PieceTemplates.h"
#include "level/ObjectKind.h"
#include "pieces/SpriteManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

TEST(SpriteManager, LookupNeedsAnInstanceAndKnownKindsAndColours) {
    Engine engine;
    EXPECT_EQ(SpriteManager::GetSprite(Monster, 0, false), nullptr);

    GameObject& host = engine.createObject("Game");
    addSpriteManager(host, engine);
    ASSERT_NE(SpriteManager::_instance, nullptr);
    EXPECT_EQ(SpriteManager::GetSprite(Monster, 4, true), engine.sprites().get("MonsterSelected-4"));
    // The colour plays no part for an egg, so even 99 finds it, while 5 is out of range for a
    // monster.
    EXPECT_EQ(SpriteManager::GetSprite(Egg, 99, false), engine.sprites().get("Egg"));
    EXPECT_EQ(SpriteManager::GetSprite(Ice, 0, false), engine.sprites().get("Ice-0"));
    EXPECT_EQ(SpriteManager::GetSprite(Crystal, 8, false), engine.sprites().get("Mineral-8"));
    EXPECT_EQ(SpriteManager::GetSprite(Monster, 5, false), nullptr);
    EXPECT_EQ(SpriteManager::GetSprite(Ice, -1, false), nullptr);
    EXPECT_EQ(SpriteManager::GetSprite(9, 0, false), nullptr);

    engine.destroy(host);
    // The object goes during the frame after destroy, and the static instance must be cleared with
    // it.
    engine.runFrame();
    EXPECT_EQ(SpriteManager::_instance, nullptr);
}
