#pragma once

#include <vector>

#include "platform/Script.h"

class GameplayController;
struct AudioClip;

// Lets the link sound rise with the chain: after each frame it puts the clip of the next link's
// step in the clip holder's "sfxConnect", which the play controller plays when a monster joins.
// Step 0 is the second monster of a chain; steps past the last repeat it.
class ConnectPitch : public Script {
public:
    GameplayController* play = nullptr;
    std::vector<const AudioClip*> steps;

    void lateUpdate() override;
};
