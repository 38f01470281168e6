#pragma once

#include "platform/Haptics.h"

class Engine;

// A pulse in the player's hand, given only while the sound is on: a player who turned the sound
// off asked for a quiet game.
class HapticFeedback {
public:
    static void Pulse(Engine& engine, HapticPulse kind);
};
