#pragma once

#include <vector>

#include "platform/CurrentInstance.h"
#include "platform/Script.h"
#include "platform/Sprite.h"

// The sprites of the pieces of one scene, by kind and colour (for ice, the layers left).
class SpriteManager : public Script {
public:
    std::vector<const Sprite*> MonsterNormalSprites;
    std::vector<const Sprite*> MonsterSelectedSprites;
    std::vector<const Sprite*> HBlitzSprites;
    std::vector<const Sprite*> VBlitzSprites;
    std::vector<const Sprite*> BombSprites;
    // A special piece keeps its sprite when selected; its selected look is drawn over it.
    std::vector<const Sprite*> BombSelectedSprites;
    std::vector<const Sprite*> HBlitzSelectedSprites;
    std::vector<const Sprite*> VBlitzSelectedSprites;
    std::vector<const Sprite*> ShovelSprites;
    std::vector<const Sprite*> MineralSprites;
    std::vector<const Sprite*> IceSprites;
    const Sprite* EggSprite = nullptr;

    static inline CurrentInstance<SpriteManager> _instance;

    void onEnable() override { _instance = this; }
    void onDestroy() override;

    // None while the scene has no sprite lookup.
    static const Sprite* GetSprite(int kind, int color, bool selected);
    // None for an unknown kind or a colour the kind has no sprite for.
    const Sprite* GetSpriteWithID(int kind, int color, bool selected) const;
    // What is drawn over a selected special piece; none for other kinds and while no lookup exists.
    static const Sprite* GetSelectedLook(int kind, int color);
    const Sprite* GetSelectedLookWithID(int kind, int color) const;
};
