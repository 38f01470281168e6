/*
 * Shows a score as a short-lived label that animates itself. Show builds the object, hands it the
 * label and its start point, and poses it once; after that update adds up the age, poses it again
 * and destroys the object at the end of its life. The whole pose is worked out from the age, so
 * uneven frame times do not build up errors.
 */
#include "effects/FloatingPoints.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

namespace {
constexpr Color kPointsColour{1.0f, 0.9f, 0.35f, 1.0f};
}  // namespace

GameObject& FloatingPoints::Show(Engine& engine, Transform& canvas, Vector3 world, std::int64_t points) {
    GameObject& obj = engine.createObject("FloatingPoints", &canvas);
    Vector3 local = canvas.inverseTransformPoint(world);
    local.z = 0.0f;
    obj.transform().setLocalPosition(local);
    auto& text = obj.addComponent<Text>();
    // The plus sign and the longest 64-bit number take 21 characters. to_chars writes no closing
    // zero, so the text is cut at the pointer it returns.
    char shown[24] = {'+'};
    const auto written = std::to_chars(shown + 1, shown + sizeof shown, points);
    text.text.assign(shown, written.ptr);
    text.fontSize = kFontSize;
    text.color = kPointsColour;
    auto& floating = obj.addComponent<FloatingPoints>();
    floating.label = &text;
    floating.from_ = local;
    // Posed here so that the label already has its starting scale before the first update.
    floating.pose();
    return obj;
}

void FloatingPoints::update() {
    age_ += engine().time().deltaTime();
    if (age_ >= kSeconds) {
        engine().destroy(gameObject());
        return;
    }
    pose();
    engine().requestNextFrame();  // it rises every frame, also over a board that has settled
}

// Readable from its first frame: a little larger than its size, settling, while it rises ever slower.
void FloatingPoints::pose() {
    const float t = std::clamp(age_ / kSeconds, 0.0f, 1.0f);
    // Halfway through, t = 0.5 gives 0.75, so 37.5 of the 50 pixels are already covered.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    transform().setLocalPosition({from_.x, from_.y + kRise * eased, from_.z});
    const float settle = std::clamp(age_ / kSettleSeconds, 0.0f, 1.0f);
    const float size = kStartScale + (1.0f - kStartScale) * settle;
    transform().setLocalScale({size, size, size});
    if (label)
        label->color.a = age_ <= kFadeFrom ? 1.0f : std::max(0.0f, 1.0f - (age_ - kFadeFrom) / (kSeconds - kFadeFrom));
}
