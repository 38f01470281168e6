#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/Sprite.h"

// Owns every sprite of the run; the same name always gives the same sprite.
class SpriteLibrary {
public:
    const Sprite* get(const std::string& name) {
        auto& slot = sprites_[name];
        if (!slot) slot = std::make_unique<Sprite>(Sprite{name});
        return slot.get();
    }

private:
    std::unordered_map<std::string, std::unique_ptr<Sprite>> sprites_;
};
