#pragma once

class Engine;
class GameObject;
class Transform;

// Anything attached to a scene object. The engine calls the hooks in this order: awake when the
// object first becomes active, onEnable each time it becomes active in the hierarchy, start before
// its first update, update and lateUpdate every frame while active, onDisable, onDestroy.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Engine& engine() const;

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    // Steps time-driven state (animation) once per frame, after the due sequences.
    virtual void advanceAnimation(float /*dt*/) {}

    bool isAwake() const { return awoken_; }
    bool isEnabledInScene() const { return enabled_; }
    bool hasStarted() const { return started_; }

private:
    friend class GameObject;
    friend class Engine;
    GameObject* owner_ = nullptr;
    bool awoken_ = false;
    bool enabled_ = false;
    bool started_ = false;
};
