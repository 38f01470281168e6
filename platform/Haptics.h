#pragma once

#include <vector>

// The short pulses the game gives a hand that holds it: a bomb or blitz going off, a star
// earned, a level won.
enum class HapticPulse { Blast, StarEarned, LevelWon };

// Vibrates the device, where it can. A device that cannot simply ignores the pulse.
class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void pulse(HapticPulse kind) = 0;
};

// Records the pulses instead of giving them: headless runs, the desktop window and tests.
class RecordingHaptics : public Haptics {
public:
    void pulse(HapticPulse kind) override { pulses.push_back(kind); }
    std::vector<HapticPulse> pulses;
};
