#pragma once

#include "platform/Script.h"

class GameplayController;

// Lets the link sound rise with the chain: after each frame it puts the clip of the next link's
// step in the clip holder's "sfxConnect", which the play controller plays when a monster joins.
class ConnectPitch : public Script {
public:
    GameplayController* play = nullptr;

    void lateUpdate() override;
};
