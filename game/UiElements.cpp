/*
 * Stacks small makers on one another: addUiObject places a named child, the text and image makers
 * put one component on it, and addInkText recolours a finished text. The component makers return
 * the component, through which callers also reach its object.
 */
#include "game/UiElements.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"

GameObject& addUiObject(Engine& engine, const std::string& name, Transform& parent, Vector3 localPosition) {
    GameObject& obj = engine.createObject(name, &parent);
    // Relative to the parent, so the object moves and scales with it.
    obj.transform().setLocalPosition(localPosition);
    return obj;
}

Text& addUiText(Engine& engine, const std::string& name, Transform& parent, Vector3 localPosition,
                const std::string& text, int fontSize) {
    Text& label = addUiObject(engine, name, parent, localPosition).addComponent<Text>();
    label.text = text;
    label.fontSize = fontSize;
    return label;
}

Text& addInkText(Engine& engine, const std::string& name, Transform& parent, Vector3 localPosition,
                 const std::string& text, int fontSize) {
    Text& label = addUiText(engine, name, parent, localPosition, text, fontSize);
    label.color = kInkOnLight;
    return label;
}

Image& addUiImage(Engine& engine, const std::string& name, Transform& parent, Vector3 localPosition,
                  const std::string& sprite) {
    Image& image = addUiObject(engine, name, parent, localPosition).addComponent<Image>();
    // Looked up by name right away, so the sprite must be available at build time.
    image.sprite = engine.sprites().get(sprite);
    return image;
}
