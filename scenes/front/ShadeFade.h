#pragma once

#include "platform/Script.h"

class Image;

// Fades the shade behind a popup in each time it shows, so the screen darkens over a moment
// rather than at a stroke. From its first frame the shade is a little dark, never clear, so it
// takes the presses behind it at once, as a shade does.
class ShadeFade : public Script {
public:
    static constexpr float kSeconds = 0.2f;

    Image* shade = nullptr;
    float strength = 0.6f;  // the shade's alpha once faded in

    void onEnable() override;
    void update() override;

private:
    void show(float alpha);

    float elapsed_ = 0.0f;
    bool fading_ = false;
};
