#pragma once

#include "platform/Component.h"
#include "platform/Sequence.h"

// The base of every game class attached to a scene object. A script owns the timed sequences it
// starts: they stop when its object is deactivated or destroyed, or by stopAllSequences.
class Script : public Component {
public:
    // Runs the sequence's first step at once, inside this call. Ignored while the object is
    // inactive, as there would be nobody to step it.
    void startSequence(Sequence sequence);
    void stopAllSequences();
};
