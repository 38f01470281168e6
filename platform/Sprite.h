#pragma once

#include <string>

// A picture by name. The headless backend draws nothing, so a sprite is only its name there,
// which lets a test tell one picture from another; a drawing backend keys its textures by it.
struct Sprite {
    std::string name;
};
