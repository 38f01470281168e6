#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Transform.h"

class Engine;

// A scene object: a name, an active flag, a transform in the hierarchy and a list of components.
// Objects are owned by the engine; destroying one takes effect at the end of the frame.
class GameObject {
public:
    GameObject(Engine& engine, std::string name, std::uint64_t id);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    Engine& engine() const { return engine_; }
    std::uint64_t id() const { return id_; }
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    bool isMarkedForDestroy() const { return markedForDestroy_; }
    bool survivesSceneChange() const { return surviveSceneChange_; }
    void setSurvivesSceneChange(bool keep) { surviveSceneChange_ = keep; }

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        owned->typeId_ = Component::typeIdOf<T>();
        owned->hooks_ = Component::hooksOverriddenBy<T>();
        attach(std::move(owned));
        return ref;
    }

    // The first component that is a T, as a dynamic_cast would find it, by type id: each pair of
    // asked and concrete class is cast once per thread and remembered.
    template <class T>
    T* getComponent() const {
        if constexpr (std::is_base_of_v<Component, T>) {
            const std::uint32_t wanted = Component::typeIdOf<T>();
            for (const auto& c : components_)
                if (c->typeId_ == wanted || isA<T>(*c)) return static_cast<T*>(c.get());
        } else {
            for (const auto& c : components_)
                if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
        }
        return nullptr;
    }

    template <class T>
    T* getComponentInChildren() const {
        if (T* own = getComponent<T>()) return own;
        for (Transform* child : transform_.children())
            if (T* found = child->gameObject().getComponentInChildren<T>()) return found;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Brings the lifecycle hooks in line with the activation state, here and below.
    void syncActivation();
    void onParentChanged();

private:
    friend class Engine;

    template <class T>
    static bool isA(const Component& c) {
        if constexpr (std::is_same_v<T, Component>) {
            return true;
        } else if constexpr (std::is_final_v<T>) {
            return false;  // only the class itself, which the id has matched
        } else {
            thread_local std::vector<signed char> known;  // by concrete type id: 0 unknown, 1 yes, -1 no
            if (c.typeId_ >= known.size()) known.resize(c.typeId_ + 16u, 0);
            signed char& k = known[c.typeId_];
            if (k == 0) k = dynamic_cast<const T*>(&c) ? 1 : -1;
            return k > 0;
        }
    }

    void attach(std::unique_ptr<Component> component);
    void markForDestroy();
    void runDisableAndDestroyHooks();
    bool isDestroyHooked() const { return destroyHooksRun_; }

    Engine& engine_;
    std::uint64_t id_;
    std::string name_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool markedForDestroy_ = false;
    bool surviveSceneChange_ = false;
    bool destroyHooksRun_ = false;
};
