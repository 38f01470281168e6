#pragma once

#include <string>
#include <vector>

#include "platform/Vector3.h"

class Button;
class Engine;

// Which buttons a press would reach: active and enabled, with their centre on the screen, of a
// size above nothing, and not under a shade (a full-screen image drawn after them). The order is
// the scene's, which is stable from one run to the next.
class ButtonFinder {
public:
    static std::vector<Button*> reachable(Engine& engine);
    static std::vector<std::string> reachableNames(Engine& engine);
    static Button* reachableNamed(Engine& engine, const std::string& name);
    // The reachable interface button whose press area holds the screen point, the front one
    // first; null when there is none. Buttons of the world (the map's levels) are pressed by the
    // scripts that take the world's pointer, as in the window.
    static Button* at(Engine& engine, const Vector3& screen);
};
