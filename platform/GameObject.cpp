#include "platform/GameObject.h"

#include "platform/Engine.h"

Transform& Component::transform() const { return owner_->transform(); }
Engine& Component::engine() const { return owner_->engine(); }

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
    components_.push_back(std::move(component));
    syncActivation();
}

void GameObject::syncActivation() {
    const Transform* parent = transform_.parent();
    const bool parentActive = parent == nullptr || parent->gameObject().activeInHierarchy();
    activeInHierarchy_ = activeSelf_ && parentActive;
    if (engine_.isBuilding()) {
        engine_.deferActivation(*this);
    } else {
        // Index loops: a hook may add components or objects while we walk.
        for (std::size_t i = 0; i < components_.size(); ++i) {
            Component& c = *components_[i];
            if (activeInHierarchy_ && !c.enabled_) {
                if (!c.awoken_) {
                    c.awoken_ = true;
                    c.awake();
                }
                if (!activeInHierarchy_) break;  // awake switched the object off again
                c.enabled_ = true;
                c.onEnable();
            } else if (!activeInHierarchy_ && c.enabled_) {
                c.enabled_ = false;
                engine_.stopSequencesOf(&c);
                c.onDisable();
            }
        }
    }
    const std::vector<Transform*> children = transform_.children();
    for (Transform* child : children) child->gameObject().syncActivation();
}

void GameObject::markForDestroy() {
    if (markedForDestroy_) return;
    markedForDestroy_ = true;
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
            engine_.stopSequencesOf(c);
            c->onDisable();
        }
        engine_.stopSequencesOf(c);
        if (c->awoken_) c->onDestroy();
    }
}
