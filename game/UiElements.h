#pragma once

#include <string>

#include "platform/Color.h"
#include "platform/Vector3.h"

class Engine;
class GameObject;
class Image;
class Text;
class Transform;

// The interface's text sizes (reference pixels): a line with small letters at kTextSize, numbers
// and capitals at kNumberSize at least, so no letter is under 11 pixels high on a 360 x 640 phone.
constexpr int kTextSize = 29;
constexpr int kNumberSize = 22;
// Text on the light (cream) panels and badges is dark: well over 4.5 : 1 against them.
constexpr Color kInkOnLight{0.165f, 0.118f, 0.235f, 1.0f};

// Small makers of interface objects for the scene builders: positions are in reference pixels
// of the canvas they are placed under.
GameObject& addUiObject(Engine& engine, const std::string& name, Transform& parent, Vector3 localPosition);
Text& addUiText(Engine& engine, const std::string& name, Transform& parent, Vector3 localPosition,
                const std::string& text, int fontSize);
// The same, dark, for a light panel.
Text& addInkText(Engine& engine, const std::string& name, Transform& parent, Vector3 localPosition,
                 const std::string& text, int fontSize);
Image& addUiImage(Engine& engine, const std::string& name, Transform& parent, Vector3 localPosition,
                  const std::string& sprite);
