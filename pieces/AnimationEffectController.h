#pragma once

#include "platform/Script.h"

// The script of a pooled effect holder. A one-shot effect clip calls StoreToObjectPool from its
// end event, which is how such a holder gets back to the pool.
class AnimationEffectController : public Script {
public:
    void StoreToObjectPool();
};
