#include "scenes/front/FPSDisplay.h"

#include <cstdio>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

namespace {
constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kYellow{1.0f, 0.92f, 0.016f, 1.0f};
constexpr Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
}  // namespace

std::string FPSDisplay::Format(float fps) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f FPS", static_cast<double>(fps));
    return text;
}

void FPSDisplay::start() {
    uitext = gameObject().getComponent<Text>();
    timeleft = updateInterval;
}

void FPSDisplay::update() {
    engine().requestNextFrame();  // it shows the rate of frames, so a still screen keeps them coming
    // The real frame time: the rate shown is the screen's, scaled as the game's clock is.
    const float dt = engine().time().unscaledDeltaTime();
    if (dt <= 0.0f) return;
    timeleft -= dt;
    accum += engine().time().timeScale() / dt;
    ++frames;
    if (timeleft > 0.0f) return;
    const float fps = accum / static_cast<float>(frames);
    if (uitext) {
        uitext->text = Format(fps);
        uitext->color = fps < 10.0f ? kRed : fps < 30.0f ? kYellow : kGreen;
    }
    accum = 0.0f;
    frames = 0;
    timeleft = updateInterval;
}
