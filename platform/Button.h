#pragma once

#include <functional>

#include "platform/Component.h"
#include "platform/GameObject.h"

// A pressable interface element; the scene builder binds its handler.
class Button : public Component {
public:
    std::function<void()> onClick;
    bool interactable = true;

    // A press counts only on a button that is showing.
    bool click() {
        if (!interactable || !gameObject().activeInHierarchy() || !onClick) return false;
        onClick();
        return true;
    }
};
