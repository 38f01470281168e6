/*
 * Returns its own object to the pool, if there is one.
 */
#include "pieces/AnimationEffectController.h"

#include "effects/ObjectPool.h"

void AnimationEffectController::StoreToObjectPool() {
    if (ObjectPool::Instance) ObjectPool::Instance->ReturnObjectToPool(gameObject());
}
