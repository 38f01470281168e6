#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Sprite.h"

// Owns every sprite of the run; the same name always gives the same sprite.
class SpriteLibrary {
public:
    const Sprite* get(const std::string& name) {
        auto& slot = sprites_[name];
        if (!slot) slot = std::make_unique<Sprite>(Sprite{name});
        return slot.get();
    }

    // Every name asked for so far, in no order: what a check of the art files walks.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        out.reserve(sprites_.size());
        for (const auto& entry : sprites_) out.push_back(entry.first);
        return out;
    }

private:
    std::unordered_map<std::string, std::unique_ptr<Sprite>> sprites_;
};
