#pragma once

#include "platform/ReferenceScreen.h"
#include "platform/Vector3.h"

class Camera;
class Transform;

// Where a screen canvas stands on a window of any shape: the 480 x 800 reference screen fitted
// whole into the window and centred. On a window taller than the reference (most phones), the
// extra height is shared above and below, and what the layout puts in the top or bottom band of
// the reference screen (the HUD, the pause button, the ad banner) keeps to its edge of the window.
// The drawer and the game (a flight that lands on a HUD icon) share this one rule.
class CanvasLayout {
public:
    static constexpr float kReferenceWidth = ReferenceScreen::kWidth;
    static constexpr float kReferenceHeight = ReferenceScreen::kHeight;
    static constexpr float kEdgeBand = 200.0f;  // reference pixels from the centre

    // Window pixels per reference pixel.
    static float Scale(float width, float height);
    // Reference pixels by which an element of a canvas moves up (down when negative) to keep to
    // its edge of a window of this size.
    static float EdgeShift(const Transform& element, float width, float height);
    // The world point at which the camera shows an element of a screen canvas (a root whose
    // scale maps reference pixels to world units); z is the element's own.
    static Vector3 WorldPointOf(const Transform& element, const Camera& camera);
};
