#pragma once

#include "platform/Script.h"

class GameObject;

// The water tile: shows a border only on the sides that face a cell of another kind.
class WaterCell : public Script {
public:
    GameObject* TopBorder = nullptr;
    GameObject* LeftBorder = nullptr;
    GameObject* RightBorder = nullptr;
    GameObject* BottomBorder = nullptr;

    void SetupCell(int ID, int top, int left, int right, int bot);
};
