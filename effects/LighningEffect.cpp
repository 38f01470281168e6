/*
 * Keeps a two-point line stretched from its start to a moving target and dresses it with a
 * texture. awake finds the line renderer that the other methods draw through, and update then
 * scrolls the texture and refreshes the end point. Without a renderer the drawing steps are
 * skipped, though the impact and muzzle objects still move.
 */
#include "effects/LighningEffect.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/LineRenderer.h"

namespace {
constexpr float kMaxInitialOffset = 5.0f;
constexpr float kMuzzleDistance = 0.1f;
constexpr float kUnitsPerScale = 10.0f;
}  // namespace

void LighningEffect::awake() {
    lineRenderer = gameObject().getComponent<LineRenderer>();
    if (lineRenderer) {
        // Sorting is copied over once, so the two fields have to be set before awake.
        lineRenderer->sortingLayer = sortingLayer;
        lineRenderer->sortingOrder = orderInLayer;
    }
    if (!AnimateUV && !BeamFrames.empty()) showTexture(BeamFrames[0]);
    // A random start keeps beams that scroll at the same speed from moving in step.
    initialBeamOffset = engine().random().rangeFloat(0.0f, kMaxInitialOffset);
}

void LighningEffect::update() {
    if (AnimateUV && lineRenderer) {
        const auto t = static_cast<float>(engine().time().time());
        lineRenderer->textureOffsetX = t * UVTime + initialBeamOffset;
        lineRenderer->textureOffsetY = 0.0f;
    }
    // A OneShot beam gets its end only when Raycast is called from outside.
    if (!OneShot) Raycast();
}

void LighningEffect::SetStartPosition(Vector3 startPos) {
    if (lineRenderer) lineRenderer->points[0] = startPos;
}

// The length is measured from the beam object, which the game never moves, not from point 0.
void LighningEffect::Raycast() {
    if (!target) return;
    const Vector3 origin = transform().position();
    const Vector3 end = target->position();
    const float length = Vector3::distance(origin, end);
    if (rayImpact) rayImpact->setPosition(end);
    if (rayMuzzle) rayMuzzle->setPosition(origin + transform().forward() * kMuzzleDistance);
    if (!lineRenderer) return;
    lineRenderer->points[1] = {end.x, end.y, 0.0f};
    // A beam 5 units long with beamScale 1 shows half a texture, so the pattern keeps its size as
    // the beam stretches.
    lineRenderer->textureScaleX = length * (beamScale / kUnitsPerScale);
    lineRenderer->textureScaleY = 1.0f;
}

void LighningEffect::Animate() {
    if (BeamFrames.size() < 2) return;
    frameNo = 0;
    showTexture(BeamFrames[0]);
    // Frame 0 is already showing, so the next step has to continue with frame 1.
    frameNo = 1;
}

void LighningEffect::OnFrameStep() {
    if (BeamFrames.empty()) return;
    // BeamFrames can be changed from outside, so a number past its end starts over at 0.
    if (frameNo < 0 || static_cast<std::size_t>(frameNo) >= BeamFrames.size()) frameNo = 0;
    showTexture(BeamFrames[static_cast<std::size_t>(frameNo)]);
    frameNo = (frameNo + 1) % static_cast<int>(BeamFrames.size());
}

void LighningEffect::showTexture(const Sprite* texture) {
    if (lineRenderer) lineRenderer->texture = texture;
}
