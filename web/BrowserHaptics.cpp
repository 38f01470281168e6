#include "web/BrowserHaptics.h"

#include <emscripten.h>

#include <array>

namespace {

// Pulse and pause lengths in milliseconds, alternating; short enough to feel like a tap, not a buzz.
struct Pattern {
    std::array<int, 5> ms{};
    int count = 0;
};

Pattern patternOf(HapticPulse kind) {
    switch (kind) {
    case HapticPulse::Blast:
        return {{30}, 1};
    case HapticPulse::StarEarned:
        return {{20, 60, 20}, 3};
    case HapticPulse::LevelWon:
        return {{30, 70, 40, 70, 60}, 5};
    }
    return {};
}

}  // namespace

void BrowserHaptics::pulse(HapticPulse kind) {
    const Pattern p = patternOf(kind);
    // The page's vibrate wraps navigator.vibrate, where there is one (linklings-app.js).
    EM_ASM(
        {
            Module.linklingsVibrate([ $0, $1, $2, $3, $4 ].slice(0, $5));
        },
        p.ms[0], p.ms[1], p.ms[2], p.ms[3], p.ms[4], p.count);
}
