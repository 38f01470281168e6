/*
 * Shared makers for buttons, shades and blocks of text. They hang new objects under the parent
 * they are given, except fadeInEachTime, which adds a fade to an image that already exists.
 */
#include "game/FrontUi.h"

#include <sstream>

#include "game/UiElements.h"
#include "platform/BoxCollider2D.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "scenes/front/ShadeFade.h"

Button& addPressable(Engine& engine, const std::string& name, Transform& parent, Vector3 localPosition,
                     const std::string& sprite, const std::string& label, float width, float height,
                     std::function<void()> onClick) {
    GameObject& obj = addUiObject(engine, name, parent, localPosition);
    obj.addComponent<Image>().sprite = engine.sprites().get(sprite);
    // The press area comes from the arguments, not from the sprite, so a picture of another size
    // does not change it.
    obj.addComponent<BoxCollider2D>(width, height);
    Button& button = obj.addComponent<Button>();
    button.onClick = std::move(onClick);
    // On the face, which stands a little above the middle of its picture.
    if (!label.empty()) addUiText(engine, "Label", obj.transform(), {0.0f, 6.0f}, label, kTextSize);
    return button;
}

Image& addShade(Engine& engine, const std::string& name, Transform& parent, Vector3 localPosition, float alpha) {
    Image& shade = addUiObject(engine, name, parent, localPosition).addComponent<Image>();
    shade.color = {0.0f, 0.0f, 0.0f, alpha};
    // The colour has to be set before this call, which reads the alpha as the strength to fade to.
    fadeInEachTime(shade);
    return shade;
}

void fadeInEachTime(Image& shade) {
    auto& fade = shade.gameObject().addComponent<ShadeFade>();
    fade.shade = &shade;
    // Copied once: a later change to the image's alpha does not alter this strength.
    fade.strength = shade.color.a;
}

void addTextLines(Engine& engine, const std::string& name, Transform& parent, Vector3 firstLine,
                  const std::string& lines, int fontSize, float spacing) {
    // Blank lines keep their place, as the index still moves on; an empty string makes no objects.
    // With a first line at -35 and a spacing of 34, the lines stand at -35, -69 and -103.
    std::istringstream in(lines);
    int index = 0;
    for (std::string line; std::getline(in, line); ++index) {
        const Vector3 at{firstLine.x, firstLine.y - spacing * static_cast<float>(index), firstLine.z};
        addUiText(engine, name + "-" + std::to_string(index), parent, at, line, fontSize);
    }
}
