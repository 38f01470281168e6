/*
 * Keeps component lifecycle hooks in step with whether an object and its ancestors are active.
 * Switching, re-parenting and attaching all end in syncActivation, which works from parent to
 * children. Destruction first marks a whole subtree, and the closing hooks run in a separate step.
 */
#include "platform/GameObject.h"

#include <limits>

#include "platform/Engine.h"

Transform& Component::transform() const { return owner_->transform(); }
Engine& Component::engine() const { return owner_->engine(); }
void Component::setAnimating(bool animating) {
    if (animating == animating_) return;
    animating_ = animating;
    // The early return above keeps a repeated call from counting the same component twice.
    if (listed_ && (hooks_ & kAnimationHook)) engine().animatingListed_ += animating ? 1 : -1;
}
double Component::animationDueIn() const { return animating_ ? 0.0 : std::numeric_limits<double>::infinity(); }

GameObject::GameObject(Engine& engine, std::string name, std::uint64_t id)
    : engine_(engine), id_(id), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    syncActivation();
}

void GameObject::onParentChanged() { syncActivation(); }

void GameObject::attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    // Orders by object id, then by attachment: id 3 and index 2 give 3 * 1048576 + 2 = 3145730.
    // This holds while an index fits in 20 bits.
    component->orderKey_ = (id_ << 20u) | components_.size();
    components_.push_back(std::move(component));
    engine_.noteDrawChange();
    syncActivation();
}

void GameObject::syncActivation() {
    const Transform* parent = transform_.parent();
    // Reads the parent's stored flag, so a parent must be brought up to date before its children.
    const bool parentActive = parent == nullptr || parent->gameObject().activeInHierarchy();
    const bool wasActive = activeInHierarchy_;
    activeInHierarchy_ = activeSelf_ && parentActive;
    if (wasActive != activeInHierarchy_)
        for (const auto& c : components_) engine_.relist(*c);
    // During a build the hooks wait, but the active flags still pass down to the children below.
    if (engine_.isBuilding()) {
        engine_.deferActivation(*this);
    } else {
        // Index loops: a hook may add components or objects while we walk.
        for (std::size_t i = 0; i < components_.size(); ++i) {
            Component& c = *components_[i];
            if (activeInHierarchy_ && !c.enabled_) {
                if (!c.awoken_) {
                    // Set before the call, so a nested sync from inside awake cannot wake the
                    // component again.
                    c.awoken_ = true;
                    c.awake();
                }
                if (!activeInHierarchy_) break;  // awake switched the object off again
                c.enabled_ = true;
                engine_.relist(c);
                c.onEnable();
            } else if (!activeInHierarchy_ && c.enabled_) {
                // Cleared before the hook, so a nested sync does not disable it twice.
                c.enabled_ = false;
                engine_.relist(c);
                engine_.stopSequencesOf(&c);
                c.onDisable();
            }
        }
    }
    if (transform_.children().empty()) return;
    // A copy: a hook below may re-parent our children while we walk.
    std::vector<Transform*> children = engine_.scratchTransforms().take();
    children.assign(transform_.children().begin(), transform_.children().end());
    for (Transform* child : children) child->gameObject().syncActivation();
    engine_.scratchTransforms().give(std::move(children));
}

void GameObject::markForDestroy() {
    if (markedForDestroy_) return;
    markedForDestroy_ = true;
    engine_.noteMarkedForDestroy(*this);
    for (Transform* child : transform_.children()) child->gameObject().markForDestroy();
}

void GameObject::runDisableAndDestroyHooks() {
    if (destroyHooksRun_) return;
    destroyHooksRun_ = true;
    // Index loop: a hook may add a component while we walk.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->enabled_) {
            c->enabled_ = false;
            engine_.relist(*c);
            engine_.stopSequencesOf(c);
            c->onDisable();
        }
        // Also covers a component that was not enabled, and sequences that onDisable has just
        // started.
        engine_.stopSequencesOf(c);
        // A component that never woke gets no onDestroy, so the two hooks stay paired.
        if (c->awoken_) c->onDestroy();
    }
}
