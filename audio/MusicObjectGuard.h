#pragma once

#include "platform/Component.h"

// Sits on a music object and clears the music statics that name it when it dies, so a static
// never outlives the engine its object belonged to.
class MusicObjectGuard : public Component {
public:
    void onDestroy() override;
};
