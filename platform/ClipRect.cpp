/*
 * Turns a clip's local rectangle into world units and finds the clip an object falls under,
 * looking at the object itself before its parents.
 */
#include "platform/ClipRect.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Transform.h"

ClipRect::WorldRect ClipRect::worldRect() const {
    const Vector3 a = transform().transformPoint({left, bottom, 0.0f});
    const Vector3 b = transform().transformPoint({left + width, bottom + height, 0.0f});
    // A negative width or scale swaps the corners; x values of 5 and 2 still give minX 2.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

const ClipRect* ClipRect::of(const GameObject& obj) {
    for (const Transform* t = &obj.transform(); t; t = t->parent())
        if (const auto* clip = t->gameObject().getComponent<ClipRect>()) return clip;
    return nullptr;
}
