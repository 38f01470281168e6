/*
 * Starts one beam after another, each following a helper object that travels from the spawner to
 * an end point.
 */
#include "effects/LighningSpawner.h"

#include "effects/LighningEffect.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

void LighningSpawner::start() {
    // Sized before the sequence starts, because it writes by index.
    targets.assign(end.size(), nullptr);
    startSequence(CreatLightningEffect());
}

Sequence LighningSpawner::CreatLightningEffect() {
    for (std::size_t i = 0; i < end.size(); ++i) {
        GameObject& target = engine().createObject("target");
        target.transform().setPosition(transform().position());
        targets[i] = &target;
        GameObject& beam = engine().instantiate(lighningLine);
        if (auto* effect = beam.getComponent<LighningEffect>()) effect->target = &target.transform();
        // Growth takes 0.5 s and beams start 0.2 s apart, so neighbours overlap. A null end leaves
        // its beam unstretched.
        if (end[i]) engine().tweens().moveWorld(target, end[i]->position(), kBeamGrowSeconds, Ease::OutQuart);
        co_await waitSeconds(kSecondsBetweenBeams);
    }
}
