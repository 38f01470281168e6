#pragma once

#include <string>

#include "platform/Vector3.h"

class Engine;
class GameObject;
class Image;
class Text;
class Transform;

// Small makers of interface objects for the scene builders: positions are in reference pixels
// of the canvas they are placed under.
GameObject& addUiObject(Engine& engine, const std::string& name, Transform& parent, Vector3 localPosition);
Text& addUiText(Engine& engine, const std::string& name, Transform& parent, Vector3 localPosition,
                const std::string& text, int fontSize);
Image& addUiImage(Engine& engine, const std::string& name, Transform& parent, Vector3 localPosition,
                  const std::string& sprite);
