/*
 * Finds the sprite for a piece by choosing a list from its kind and indexing it with its colour.
 * The static calls forward to the instance that onEnable() registered and give null when there is
 * none. Callers draw the result of GetSprite() and, for a selected special piece,
 * GetSelectedLook() over it.
 */
#include "pieces/SpriteManager.h"

#include "level/ObjectKind.h"

namespace {

// Null for an index outside the list: with six sprites, colours 0 to 5 give an entry, while -1 and
// 6 give null.
const Sprite* pick(const std::vector<const Sprite*>& sprites, int color) {
    if (color < 0 || static_cast<std::size_t>(color) >= sprites.size()) return nullptr;
    return sprites[static_cast<std::size_t>(color)];
}

}  // namespace

void SpriteManager::onDestroy() { _instance.clear(this); }

const Sprite* SpriteManager::GetSprite(int kind, int color, bool selected) {
    return _instance ? _instance->GetSpriteWithID(kind, color, selected) : nullptr;
}

const Sprite* SpriteManager::GetSpriteWithID(int kind, int color, bool selected) const {
    switch (kind) {
    case Monster:
        // Only this kind swaps its sprite when selected; the other cases ignore the flag.
        return pick(selected ? MonsterSelectedSprites : MonsterNormalSprites, color);
    case Bomb:
        return pick(BombSprites, color);
    case HBlitz:
        return pick(HBlitzSprites, color);
    case VBlitz:
        return pick(VBlitzSprites, color);
    case Crystal:
        return pick(MineralSprites, color);
    case Shovel:
        return pick(ShovelSprites, color);
    case Ice:
        // The layers left are the index as they stand: 2 left reads IceSprites[2].
        return pick(IceSprites, color);
    case Egg:
        return EggSprite;
    default:
        return nullptr;
    }
}

const Sprite* SpriteManager::GetSelectedLook(int kind, int color) {
    return _instance ? _instance->GetSelectedLookWithID(kind, color) : nullptr;
}

const Sprite* SpriteManager::GetSelectedLookWithID(int kind, int color) const {
    switch (kind) {
    case Bomb:
        return pick(BombSelectedSprites, color);
    case HBlitz:
        return pick(HBlitzSelectedSprites, color);
    case VBlitz:
        return pick(VBlitzSelectedSprites, color);
    default:
        return nullptr;
    }
}
