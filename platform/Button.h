#pragma once

#include <functional>

#include "platform/Component.h"

// A pressable interface element; the scene builder binds its handler.
class Button : public Component {
public:
    std::function<void()> onClick;
    bool interactable = true;

    // A press counts only on a button that is showing; the engine hears of every one that does.
    bool click();
};
