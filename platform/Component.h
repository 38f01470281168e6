#pragma once

#include <atomic>
#include <concepts>
#include <cstdint>
#include <type_traits>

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
    // Whether advanceAnimation has work to do: the frame calls it only then, and a still screen
    // waits only while no component has. A kind that knows says so with setAnimating.
    bool isAnimating() const { return animating_; }
    // Game seconds until advanceAnimation next changes anything: 0 when it may every frame,
    // infinity when it never will. A still screen may sleep that long.
    virtual double animationDueIn() const;

    bool isAwake() const { return awoken_; }
    bool isEnabledInScene() const { return enabled_; }
    bool hasStarted() const { return started_; }

    // The per-frame hooks, as a set: the engine lists a component only for those its class
    // overrides, so a frame never calls the empty ones of the base.
    // kDrawHook marks a Drawable, which the engine asks for changes of its look.
    enum Hook : std::uint8_t {
        kStartHook = 1,
        kUpdateHook = 2,
        kLateUpdateHook = 4,
        kAnimationHook = 8,
        kDrawHook = 16
    };
    static constexpr std::uint8_t kEveryHook = kStartHook | kUpdateHook | kLateUpdateHook | kAnimationHook;
    // A class that leaves a hook alone still names the base's member; an override, an overload or
    // one out of reach counts as overridden, so that hook is called.
    template <class T>
    static constexpr std::uint8_t hooksOverriddenBy();

    // A small number per concrete class, given out on first use, for lookups without dynamic_cast.
    template <class T>
    static std::uint32_t typeIdOf() {
        static const std::uint32_t id = nextTypeId_.fetch_add(1, std::memory_order_relaxed);
        return id;
    }
    std::uint32_t typeId() const { return typeId_; }

protected:
    void setAnimating(bool animating);

private:
    friend class GameObject;
    friend class Engine;

    inline static std::atomic<std::uint32_t> nextTypeId_{1};

    GameObject* owner_ = nullptr;
    // Where the engine's lists keep this component: by its object's creation, then its place there.
    std::uint64_t orderKey_ = 0;
    std::uint32_t typeId_ = 0;
    std::uint8_t hooks_ = kEveryHook;
    bool listed_ = false;  // in the engine's per-frame lists
    bool awoken_ = false;
    bool enabled_ = false;
    bool started_ = false;
    bool animating_ = true;
};

namespace component_hooks {

template <class T>
concept KeepsStart = std::same_as<decltype(&T::start), void (Component::*)()>;
template <class T>
concept KeepsUpdate = std::same_as<decltype(&T::update), void (Component::*)()>;
template <class T>
concept KeepsLateUpdate = std::same_as<decltype(&T::lateUpdate), void (Component::*)()>;
template <class T>
concept KeepsAnimation = std::same_as<decltype(&T::advanceAnimation), void (Component::*)(float)>;
template <class T>
concept Draws = requires(T& t) {
    { t.takeLookChange() } -> std::same_as<bool>;
};

}  // namespace component_hooks

template <class T>
constexpr std::uint8_t Component::hooksOverriddenBy() {
    std::uint8_t hooks = 0;
    if (!component_hooks::KeepsStart<T>) hooks |= kStartHook;
    if (!component_hooks::KeepsUpdate<T>) hooks |= kUpdateHook;
    if (!component_hooks::KeepsLateUpdate<T>) hooks |= kLateUpdateHook;
    if (!component_hooks::KeepsAnimation<T>) hooks |= kAnimationHook;
    if (component_hooks::Draws<T>) hooks |= kDrawHook;
    return hooks;
}
