#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Sprite.h"
#include "platform/Vector3.h"

class GameObject;

// A named, keyframed clip: tracks of scale, rotation, offset, colour, alpha, sprite frames and
// audio volume, and events that call into a script at a clip time.
struct AnimationClip {
    enum class Property { Scale, RotationZ, Offset, Color, Alpha, SpriteFrame, AudioVolume };
    struct Key {
        float time = 0.0f;
        Vector3 value;                   // Scale, Offset; x alone for RotationZ, Alpha and AudioVolume
        Color color;                     // Color
        const Sprite* sprite = nullptr;  // SpriteFrame
    };
    struct Track {
        Property property = Property::Scale;
        std::vector<Key> keys;
    };
    struct Event {
        float time = 0.0f;
        std::function<void(GameObject&)> call;
    };

    std::string name;
    float length = 1.0f;
    bool loop = false;
    std::vector<Track> tracks;
    std::vector<Event> events;
};
