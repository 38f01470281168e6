/*
 * Owns the running tweens and steps them in the order they were added.
 */
#pragma once

#include <memory>
#include <vector>

#include "platform/Tween.h"

// Runs every tween once per frame, after the due sequences.
class TweenManager {
public:
    // The returned reference allows chaining setOnComplete; it holds until the step that drops the
    // tween, however many are added meanwhile.
    Tween& moveWorld(GameObject& target, const Vector3& to, float duration, Ease ease = Ease::Linear);
    Tween& moveLocal(GameObject& target, const Vector3& to, float duration, Ease ease = Ease::Linear);
    Tween& scale(GameObject& target, const Vector3& to, float duration, Ease ease = Ease::Linear);
    void cancelAll(const GameObject& target);
    void step(float dt);
    std::size_t count() const { return tweens_.size(); }

private:
    Tween& add(std::unique_ptr<Tween> tween);
    std::vector<std::unique_ptr<Tween>> tweens_;
};
