#pragma once

#include <string_view>
#include <vector>

#include "platform/Vector3.h"

class GameObject;

// Position, scale and rotation of a scene object relative to its parent. Rotation is about the
// view axis only (the game is 2D); world values are derived through the parents on every read.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    Transform* find(std::string_view childName) const;

    // Re-parenting either keeps the world position (and scale and rotation) or keeps the local
    // coordinates as they are, which moves the object along with its new parent.
    void setParent(Transform* newParent, bool worldPositionStays = true);

    const Vector3& localPosition() const { return localPosition_; }
    void setLocalPosition(const Vector3& p) {
        if (p == localPosition_) return;
        localPosition_ = p;
        moved();
    }
    Vector3 position() const { return parent_ ? parent_->transformPoint(localPosition_) : localPosition_; }
    void setPosition(const Vector3& world);

    const Vector3& localScale() const { return localScale_; }
    void setLocalScale(const Vector3& s) {
        if (s == localScale_) return;
        localScale_ = s;
        moved();
    }
    Vector3 lossyScale() const;

    // Euler angles in degrees; only z turns anything.
    const Vector3& localEulerAngles() const { return localEuler_; }
    void setLocalEulerAngles(const Vector3& e) {
        if (e == localEuler_) return;
        localEuler_ = e;
        moved();
    }
    Vector3 eulerAngles() const;
    void setEulerAngles(const Vector3& world);

    Vector3 forward() const { return {0.0f, 0.0f, 1.0f}; }
    Vector3 transformPoint(const Vector3& local) const;
    Vector3 inverseTransformPoint(const Vector3& world) const;

    // Removes the link to the parent without touching coordinates; used when an object dies.
    void detach();

private:
    // Tells the engine that what is drawn may have moved.
    void moved();

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_;
    Vector3 localScale_{1.0f, 1.0f, 1.0f};
    Vector3 localEuler_;
};
