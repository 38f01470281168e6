/*
 * Runs the engine's press listener before the button's own handler, and reports whether the press
 * counted.
 */
#include "platform/Button.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

bool Button::click() {
    if (!interactable || !gameObject().activeInHierarchy() || !onClick) return false;
    if (const auto& pressed = engine().buttonPressed()) pressed();
    onClick();
    return true;
}
