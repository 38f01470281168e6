#pragma once

#include "platform/Script.h"
#include "platform/Vector3.h"

// Bobs its object gently up and down about where it was laid out. It moves in whole reference
// pixels and at most kStepsPerSecond times a second, so a screen of bobbing pictures is drawn
// again a few times a second rather than every frame.
class Bobbing : public Script {
public:
    static constexpr float kStepsPerSecond = 12.0f;

    float height = 6.0f;  // reference pixels above and below the rest
    float period = 2.4f;  // seconds of one bob
    float phase = 0.0f;   // a share of the period: neighbours out of step bob in a wave

    void start() override;
    void update() override;

private:
    Vector3 rest_;
    float shown_ = 0.0f;
    double nextStep_ = 0.0;
};
