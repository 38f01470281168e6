/*
 * Samples a sine wave on the engine's clock and rounds it to whole pixels. The object moves only
 * when the rounded offset changes, and is placed from the position saved in start(), so no drift
 * builds up.
 */
#include "scenes/front/Bobbing.h"

#include <cmath>
#include <numbers>

#include "platform/Engine.h"
#include "platform/Transform.h"

void Bobbing::start() { rest_ = transform().localPosition(); }

void Bobbing::update() {
    const double now = engine().time().time();
    if (now < nextStep_ || period <= 0.0f) return;
    nextStep_ = now + 1.0 / kStepsPerSecond;
    const double turn = now / period + phase;
    const float offset = std::round(height * static_cast<float>(std::sin(2.0 * std::numbers::pi * turn)));
    if (offset == shown_) return;
    shown_ = offset;
    transform().setLocalPosition({rest_.x, rest_.y + offset, rest_.z});
}
