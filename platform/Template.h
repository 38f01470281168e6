#pragma once

#include <functional>
#include <string>

class GameObject;

// A named recipe for an object tree. Every copy carries the template's exact name: the object
// pool sorts returned objects by name. The builder adds components and children and may set the
// copy's position and activation, as a prototype in a scene editor would have them.
struct Template {
    std::string name;
    std::function<void(GameObject&)> build;

    explicit operator bool() const { return static_cast<bool>(build); }
};
