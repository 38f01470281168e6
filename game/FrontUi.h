#pragma once

#include <functional>
#include <string>

#include "platform/Vector3.h"

class Button;
class Engine;
class GameObject;
class Image;
class Text;
class Transform;

// Makers for the front-end screens, in reference pixels of the canvas they hang under.

// A pressable picture with a label on it; its press area is width x height around its centre.
Button& addPressable(Engine& engine, const std::string& name, Transform& parent, Vector3 localPosition,
                     const std::string& sprite, const std::string& label, float width, float height,
                     std::function<void()> onClick);

// How dark the shade behind a popup is: enough that the board or map under a dialog recedes.
constexpr float kShadeStrength = 0.72f;

// A full-screen shade: an image with no picture covers the whole screen in its colour, and a
// press cannot reach what lies under it. It fades in each time it shows.
Image& addShade(Engine& engine, const std::string& name, Transform& parent, Vector3 localPosition, float alpha);

// Makes an image already shading the screen fade in to its alpha each time it shows.
void fadeInEachTime(Image& shade);

// Several lines of text, one object a line, spaced downwards from the first.
void addTextLines(Engine& engine, const std::string& name, Transform& parent, Vector3 firstLine,
                  const std::string& lines, int fontSize, float spacing);
