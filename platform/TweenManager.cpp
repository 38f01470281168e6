#include "platform/TweenManager.h"

#include <algorithm>

Tween& TweenManager::add(std::unique_ptr<Tween> tween) {
    tweens_.push_back(std::move(tween));
    return *tweens_.back();
}

Tween& TweenManager::moveWorld(GameObject& target, const Vector3& to, float duration, Ease ease) {
    return add(std::make_unique<Tween>(target, Tween::Property::WorldPosition, to, duration, ease));
}

Tween& TweenManager::moveLocal(GameObject& target, const Vector3& to, float duration, Ease ease) {
    return add(std::make_unique<Tween>(target, Tween::Property::LocalPosition, to, duration, ease));
}

Tween& TweenManager::scale(GameObject& target, const Vector3& to, float duration, Ease ease) {
    return add(std::make_unique<Tween>(target, Tween::Property::Scale, to, duration, ease));
}

void TweenManager::cancelAll(const GameObject& target) {
    for (auto& t : tweens_)
        if (t->target() == &target) t->cancel();
}

void TweenManager::step(float dt) {
    // Completion callbacks may start new tweens: those wait for the next frame.
    std::vector<std::unique_ptr<Tween>> running;
    running.swap(tweens_);
    std::vector<std::unique_ptr<Tween>> kept;
    for (auto& t : running)
        if (!t->step(dt)) kept.push_back(std::move(t));
    for (auto& t : tweens_) kept.push_back(std::move(t));
    tweens_ = std::move(kept);
}
