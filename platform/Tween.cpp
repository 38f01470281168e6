/*
 * Moves one property of an object from its value at the first step to a target value, along an
 * easing curve. Each step adds the frame time, turns it into a share of the duration and writes
 * the blended value. The last step writes the target, runs the callback and returns true.
 */
#include "platform/Tween.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Time.h"

Tween::Tween(GameObject& target, Property property, Vector3 to, float duration, Ease ease)
    : target_(&target), property_(property), to_(to), duration_(duration), ease_(ease) {}

Vector3 Tween::read(GameObject& obj) const {
    switch (property_) {
    case Property::WorldPosition:
        return obj.transform().position();
    case Property::LocalPosition:
        return obj.transform().localPosition();
    case Property::Scale:
        return obj.transform().localScale();
    }
    return {};
}

void Tween::write(GameObject& obj, const Vector3& v) const {
    switch (property_) {
    case Property::WorldPosition:
        obj.transform().setPosition(v);
        break;
    case Property::LocalPosition:
        obj.transform().setLocalPosition(v);
        break;
    case Property::Scale:
        obj.transform().setLocalScale(v);
        break;
    }
}

bool Tween::step(float dt) {
    GameObject* obj = target_.get();
    // A cancelled or orphaned tween ends here, without its completion callback.
    if (cancelled_ || obj == nullptr) return true;
    if (!begun_) {
        from_ = read(*obj);  // the start is where the object is when the tween first runs
        begun_ = true;
    }
    elapsed_ += dt;
    // Summed frame times may fall a hair short of the duration: end within the waits' tolerance.
    const bool ends = elapsed_ + Time::kWaitTolerance >= duration_;
    // A duration of 0 ends on the first step, so it is never divided by.
    const float t = ends ? 1.0f : std::clamp(static_cast<float>(elapsed_ / duration_), 0.0f, 1.0f);
    write(*obj, from_ + (to_ - from_) * ease::apply(ease_, t));
    if (t < 1.0f) return false;
    // Blending in floats can miss the target slightly, so the exact value is written before the
    // callback sees the object.
    write(*obj, to_);
    if (onComplete_) onComplete_();
    return true;
}
