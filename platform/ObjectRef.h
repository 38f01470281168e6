#pragma once

#include <cstdint>

class Engine;
class GameObject;

// A reference that notices when its object has been destroyed: get() then gives null.
class ObjectRef {
public:
    ObjectRef() = default;
    explicit ObjectRef(GameObject* obj);
    GameObject* get() const;
    explicit operator bool() const { return get() != nullptr; }

private:
    Engine* engine_ = nullptr;
    std::uint64_t id_ = 0;
};
