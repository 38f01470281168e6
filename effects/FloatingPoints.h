#pragma once

#include <cstdint>

#include "platform/Script.h"
#include "platform/Vector3.h"

class Engine;
class GameObject;
class Text;
class Transform;

// "+points" where they were scored: it shows at full size at once, rises and fades, then takes
// itself away. Large, and with the font's dark outline, it reads on the board and on the sky.
class FloatingPoints : public Script {
public:
    static constexpr float kSeconds = 0.9f;
    static constexpr float kRise = 50.0f;     // reference pixels over its life
    static constexpr float kFadeFrom = 0.5f;  // seconds in, when it starts to fade
    static constexpr float kSettleSeconds = 0.12f;
    static constexpr float kStartScale = 1.15f;  // a touch larger as it appears, settling to its size
    static constexpr int kFontSize = 40;

    Text* label = nullptr;

    // Shows the points at a world point, on a canvas that stands in the world.
    static GameObject& Show(Engine& engine, Transform& canvas, Vector3 world, std::int64_t points);

    void update() override;

private:
    void pose();

    float age_ = 0.0f;
    Vector3 from_;
};
