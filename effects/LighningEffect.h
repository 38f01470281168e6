#pragma once

#include <string>
#include <vector>

#include "platform/Script.h"
#include "platform/Sprite.h"
#include "platform/Vector3.h"

class LineRenderer;
class Transform;

// The textured beam between two linked pieces. Each frame its end follows the target, its
// texture tiles along its length and, when set to, scrolls.
class LighningEffect : public Script {
public:
    bool OneShot = false;
    std::vector<const Sprite*> BeamFrames;
    // Texture repeats per 10 world units of beam.
    float beamScale = 1.0f;
    bool AnimateUV = false;
    // Texture widths per second.
    float UVTime = 1.0f;
    Transform* rayImpact = nullptr;
    Transform* rayMuzzle = nullptr;
    Transform* target = nullptr;
    std::string sortingLayer = "Default";
    int orderInLayer = 0;
    LineRenderer* lineRenderer = nullptr;
    float initialBeamOffset = 0.0f;
    int frameNo = 0;

    void awake() override;
    void update() override;

    void SetStartPosition(Vector3 startPos);
    // Stretches the beam's end to the target; casts nothing.
    void Raycast();
    // Frame animation over BeamFrames; nothing in the game drives it.
    void Animate();
    void OnFrameStep();

private:
    void showTexture(const Sprite* texture);
};
