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
    // Only the tweens that were running when the step began: those a completion callback starts
    // wait for the next frame. A callback may also cancel any tween, so all stay in the list; a
    // finished one is marked cancelled and one sweep drops both.
    const std::size_t running = tweens_.size();
    for (std::size_t i = 0; i < running; ++i)
        if (tweens_[i]->step(dt)) tweens_[i]->cancel();
    std::erase_if(tweens_, [](const auto& t) { return t->isCancelled(); });
}
