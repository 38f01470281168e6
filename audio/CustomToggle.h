#pragma once

#include <functional>

#include "platform/Script.h"

class GameObject;

// A two-state control: one group of objects shows when on, the other when off.
class CustomToggle : public Script {
public:
    bool toggleState = false;
    GameObject* OnGroup = nullptr;
    GameObject* OffGroup = nullptr;
    // Raised with the state on every Toggle and every SetToggle.
    std::function<void(bool)> toggleDelegate;

    void Toggle();
    // Raises the delegate even when the state does not change, so a setting read from the store
    // is applied again.
    void SetToggle(bool enable);

private:
    void ShowState();
    void RaiseDelegate();
};
