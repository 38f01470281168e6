#pragma once

#include "platform/Haptics.h"

// The browser's vibration, where it has one (most Android phones); nothing where it has none.
class BrowserHaptics : public Haptics {
public:
    void pulse(HapticPulse kind) override;
};
