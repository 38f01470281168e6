/*
 * Multiplies the object's x scale by the screen's width over the width that the reference aspect
 * gives at this height; a screen twice that wide doubles x.
 */
#include "scenes/front/MultiResolution.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

void MultiResolution::start() {
    m_tranform = &transform();
    const Camera& camera = engine().camera();
    baseRatio = BASE_WIDTH / BASE_HEIGHT * static_cast<float>(camera.screenHeight());
    if (baseRatio <= 0.0f) return;
    percentScale = static_cast<float>(camera.screenWidth()) / baseRatio;
    Vector3 scale = m_tranform->localScale();
    scale.x *= percentScale;
    m_tranform->setLocalScale(scale);
}
