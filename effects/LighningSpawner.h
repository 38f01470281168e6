#pragma once

#include <vector>

#include "platform/Script.h"
#include "platform/Sequence.h"
#include "platform/Template.h"

class GameObject;
class Transform;

// Shoots lightning beams from its own position to each end point in turn.
class LighningSpawner : public Script {
public:
    static constexpr float kBeamGrowSeconds = 0.5f;
    static constexpr float kSecondsBetweenBeams = 0.2f;

    Template lighningLine;
    std::vector<Transform*> end;
    std::vector<GameObject*> targets;

    void start() override;
    Sequence CreatLightningEffect();
};
