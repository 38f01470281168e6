#pragma once

#include <cmath>
#include <string>

// A sound by name and length, with its place in the mix. The name is what the headless backend
// records when it plays.
struct AudioClip {
    // Music ducks under popups and pauses under a full-screen ad; effects do neither.
    enum class Bus { Effects, Music };

    std::string name;
    float length = 1.0f;
    // Its level in the mix, over the file's own (0 plays the file as it is; never above it).
    float gainDb = 0.0f;
    // Copies that may sound at once; 0 for no limit.
    int voices = 0;
    Bus bus = Bus::Effects;

    float gain() const { return std::pow(10.0f, gainDb / 20.0f); }
};
