/*
 * Maps elements of a canvas laid out at a reference size to world points for the current screen.
 * WorldPointOf() undoes the root's placement, adds the shift from EdgeShift(), then applies
 * Scale() around the camera.
 */
#include "platform/CanvasLayout.h"

#include <algorithm>

#include "platform/Camera.h"
#include "platform/Transform.h"

float CanvasLayout::Scale(float width, float height) {
    // The smaller ratio lets the whole reference canvas fit; the other direction may have room
    // left over.
    return std::min(width / kReferenceWidth, height / kReferenceHeight);
}

float CanvasLayout::EdgeShift(const Transform& element, float width, float height) {
    // Half the spare height, in reference units: a screen of reference width but 200 taller has
    // scale 1 and gives 100.
    const float extra = (height / Scale(width, height) - kReferenceHeight) * 0.5f;
    if (extra <= 0.0f || !element.parent()) return 0.0f;
    // The band is the top-level element's, so a child keeps with its parent.
    const Transform* top = &element;
    while (top->parent()->parent()) top = top->parent();
    const float y = top->localPosition().y;
    if (y >= kEdgeBand) return extra;
    if (y <= -kEdgeBand) return -extra;
    return 0.0f;
}

Vector3 CanvasLayout::WorldPointOf(const Transform& element, const Camera& camera) {
    const Transform* root = &element;
    while (root->parent()) root = root->parent();
    const Vector3 origin = root->position();
    const Vector3 rootScale = root->localScale();
    // A root scale of zero counts as 1, as it is divided by below.
    const float unitX = rootScale.x != 0.0f ? rootScale.x : 1.0f;
    const float unitY = rootScale.y != 0.0f ? rootScale.y : 1.0f;
    const auto width = static_cast<float>(camera.screenWidth());
    const auto height = static_cast<float>(camera.screenHeight());
    const Vector3 p = element.position();
    const float shift = EdgeShift(element, width, height);
    // Pixels per reference unit over pixels per world unit gives world units per reference unit.
    const float toWorld = Scale(width, height) / camera.pixelsPerUnit();
    const Vector3& eye = camera.position();
    // On the reference screen the canvas lies on the world as it was laid out: the point itself.
    if (shift == 0.0f && toWorld == unitX && toWorld == unitY && origin.x == eye.x && origin.y == eye.y) return p;
    const float referenceX = (p.x - origin.x) / unitX;
    const float referenceY = (p.y - origin.y) / unitY + shift;
    return {eye.x + referenceX * toWorld, eye.y + referenceY * toWorld, p.z};
}
