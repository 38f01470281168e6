#pragma once

// The portrait phone screen the game is made for. The interface is laid out in its reference
// pixels, and the camera's view fills its height with 10 world units: 80 pixels to a unit.
struct ReferenceScreen {
    static constexpr int kWidth = 480;
    static constexpr int kHeight = 800;
    static constexpr float kViewHeightUnits = 10.0f;
    static constexpr float kPixelsPerUnit = static_cast<float>(kHeight) / kViewHeightUnits;
};
