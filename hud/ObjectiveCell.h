#pragma once

#include <vector>

#include "platform/Script.h"
#include "platform/Sprite.h"

class Image;
class Text;

// One cell of an objective panel: the picture of a resource and a number, and the passed or
// failed mark once the cell is finalized.
class ObjectiveCell : public Script {
public:
    static constexpr int kBoardRows = 8;
    static constexpr int kBoardColumns = 6;

    Text* info = nullptr;
    Image* infoIcon = nullptr;
    Image* image = nullptr;
    std::vector<const Sprite*> ObjectSprites;
    // The board's crystals by colour: the crystal objective shows the level's own.
    std::vector<const Sprite*> CrystalSprites;
    const Sprite* SpritePassed = nullptr;
    const Sprite* SpriteFailed = nullptr;
    int ObjectiveID = 0;
    bool Finalized = false;

    void InitCell(int num, int id);
    void SetNumber(int num, bool split, int maxnum);
    void SetFinalState(bool state, bool hidenumber);
    // A collected piece has landed on the cell: the cell bounces and its number pops.
    void Bounce();
};
