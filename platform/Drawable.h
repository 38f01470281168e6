#pragma once

#include "platform/Component.h"

// A component that puts something on the screen. The window asks the engine, once a frame, whether
// anything drawn has changed; the engine asks each enabled drawable. A new kind of drawable (a
// clipped layer, a fading shade) answers from the fields it draws with, usually through a
// DrawnLook; moves, activation and new or destroyed objects the engine sees for itself.
class Drawable : public Component {
public:
    // Whether what this component draws has changed since the last call.
    virtual bool takeLookChange() = 0;
};
