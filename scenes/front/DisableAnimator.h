#pragma once

#include "platform/Script.h"

class Animator;

// Switches its object's animation off, or removes the object, when an animation event says so.
class DisableAnimator : public Script {
public:
    static constexpr double SUICIDE_DELAY = 0.1;

    Animator* animator = nullptr;

    void start() override;
    void disableAnimator();
    void Suicide();
};
