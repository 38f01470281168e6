#pragma once

#include <functional>

#include "platform/Ease.h"
#include "platform/ObjectRef.h"
#include "platform/Vector3.h"

// One value tween: world position, local position or scale of an object over a duration.
// It steps on game time and dies with its object.
class Tween {
public:
    enum class Property { WorldPosition, LocalPosition, Scale };

    Tween(GameObject& target, Property property, Vector3 to, float duration, Ease ease);
    Tween& setEase(Ease e) {
        ease_ = e;
        return *this;
    }
    Tween& setOnComplete(std::function<void()> callback) {
        onComplete_ = std::move(callback);
        return *this;
    }
    // Advances by dt; true once finished (or orphaned) and to be dropped.
    bool step(float dt);
    void cancel() { cancelled_ = true; }
    bool isCancelled() const { return cancelled_; }
    GameObject* target() const { return target_.get(); }

private:
    Vector3 read(GameObject& obj) const;
    void write(GameObject& obj, const Vector3& v) const;

    ObjectRef target_;
    Property property_;
    Vector3 from_;
    Vector3 to_;
    float duration_;
    double elapsed_ = 0.0;
    bool begun_ = false;
    bool cancelled_ = false;
    Ease ease_;
    std::function<void()> onComplete_;
};
