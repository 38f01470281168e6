/*
 * Derives world coordinates by walking up the parent links and stores only local ones, so moving a
 * parent moves its subtree with nothing to refresh. World setters convert through the parent and
 * end in the local setters, which report a drawing change only when the value differs. setParent
 * and detach keep both ends of a link in step: the child's parent_ and the parent's children_.
 */
#include "platform/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace {

Vector3 rotateZ(const Vector3& v, float degrees) {
    if (degrees == 0.0f) return v;
    const double rad = degrees * std::numbers::pi / 180.0;
    const double c = std::cos(rad);
    const double s = std::sin(rad);
    return {static_cast<float>(v.x * c - v.y * s), static_cast<float>(v.x * s + v.y * c), v.z};
}

// A zero scale has no inverse; the coordinate becomes 0 instead of infinity or NaN.
float safeDivide(float a, float b) { return b == 0.0f ? 0.0f : a / b; }

}  // namespace

Transform* Transform::find(std::string_view childName) const {
    for (Transform* child : children_)
        if (child->owner_.name() == childName) return child;
    return nullptr;
}

void Transform::moved() { owner_.engine().noteDrawChange(); }

// The new parent must not be this transform or one below it, or the walks up the parents would
// never end.
void Transform::setParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    moved();
    // The world values must be read before detach(), while the old parent still contributes to
    // them.
    const Vector3 worldPos = position();
    const Vector3 worldScale = lossyScale();
    const Vector3 worldEuler = eulerAngles();
    detach();
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        setPosition(worldPos);
        const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3{1, 1, 1};
        // World scale 3 under a parent of scale 2 is stored as 1.5.
        setLocalScale({safeDivide(worldScale.x, ps.x), safeDivide(worldScale.y, ps.y), safeDivide(worldScale.z, ps.z)});
        setEulerAngles(worldEuler);
    }
    owner_.onParentChanged();
}

void Transform::detach() {
    if (!parent_) return;
    moved();
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::setPosition(const Vector3& world) {
    setLocalPosition(parent_ ? parent_->inverseTransformPoint(world) : world);
}

Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::eulerAngles() const {
    if (!parent_) return localEuler_;
    const Vector3 p = parent_->eulerAngles();
    return {localEuler_.x, localEuler_.y, p.z + localEuler_.z};
}

void Transform::setEulerAngles(const Vector3& world) {
    const float parentZ = parent_ ? parent_->eulerAngles().z : 0.0f;
    setLocalEulerAngles({world.x, world.y, world.z - parentZ});
}

// Scale, then turn, then shift, level by level up to the root: (1, 0) with scale 2, a 90 degree
// turn and position (5, 0) becomes (5, 2). inverseTransformPoint undoes these steps in reverse,
// from the root down.
Vector3 Transform::transformPoint(const Vector3& local) const {
    const Vector3 scaled = Vector3::scale(local, localScale_);
    const Vector3 inParent = rotateZ(scaled, localEuler_.z) + localPosition_;
    return parent_ ? parent_->transformPoint(inParent) : inParent;
}

Vector3 Transform::inverseTransformPoint(const Vector3& world) const {
    const Vector3 inParent = parent_ ? parent_->inverseTransformPoint(world) : world;
    const Vector3 unrotated = rotateZ(inParent - localPosition_, -localEuler_.z);
    return {safeDivide(unrotated.x, localScale_.x), safeDivide(unrotated.y, localScale_.y),
            safeDivide(unrotated.z, localScale_.z)};
}
