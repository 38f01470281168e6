/*
 * Finds the object's animator at start, then stops it on request; Suicide() also destroys the
 * object after a short delay.
 */
#include "scenes/front/DisableAnimator.h"

#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

void DisableAnimator::start() { animator = gameObject().getComponent<Animator>(); }

void DisableAnimator::disableAnimator() {
    if (animator) animator->stop();
}

void DisableAnimator::Suicide() {
    disableAnimator();
    engine().destroy(gameObject(), SUICIDE_DELAY);
}
