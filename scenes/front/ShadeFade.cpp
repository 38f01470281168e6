#include "scenes/front/ShadeFade.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Image.h"

namespace {
// The first frame's share of the full strength: a sixtieth of a second into the fade.
constexpr float kFirstFrameShare = 1.0f / 12.0f;
}  // namespace

void ShadeFade::onEnable() {
    elapsed_ = 0.0f;
    fading_ = true;
    show(strength * kFirstFrameShare);
}

void ShadeFade::update() {
    if (!fading_) return;
    // Real time: the shade of an interstitial, which stops the game's clock, fades in too.
    elapsed_ += engine().time().unscaledDeltaTime();
    const float share = std::clamp(elapsed_ / kSeconds, kFirstFrameShare, 1.0f);
    show(strength * share);
    if (share >= 1.0f) fading_ = false;
}

void ShadeFade::show(float alpha) {
    if (shade) shade->color.a = alpha;
}
