/*
 * Each frame picks a target gain from the clock and the showing popups, moves the current gain
 * towards it by a limited step, and passes changes on to the audio service.
 */
#include "audio/MusicDucker.h"

#include <algorithm>
#include <cmath>

#include "audio/DucksMusic.h"
#include "platform/AudioService.h"
#include "platform/Engine.h"

// Decibels to amplitude: 10^(-10/20) is about 0.316.
float MusicDucker::DuckGain() { return std::pow(10.0f, DUCK_DB / 20.0f); }

void MusicDucker::Step(Engine& engine) {
    // Only the full-screen ad stops the clock of the game.
    const bool standsStill = engine.time().timeScale() <= 0.0f;
    const float target = standsStill ? 0.0f : DucksMusic::AnyShowing(engine) ? DuckGain() : 1.0f;
    // Gain per second: 2 when rising, 20 when going silent, about 2.7 when ducking. Rising from
    // the duck thus takes about 0.34 s, not the full half second.
    const float speed = target > gain_ ? 1.0f / RETURN_SECONDS
                        : standsStill  ? 1.0f / SILENCE_SECONDS
                                       : (1.0f - DuckGain()) / DUCK_SECONDS;
    // Unscaled time, because scaled time stands still with the clock and the fade to silence would
    // never finish.
    const float step = speed * engine.time().unscaledDeltaTime();
    gain_ = target > gain_ ? std::min(target, gain_ + step) : std::max(target, gain_ - step);

    AudioService& audio = engine.audio();
    if (audio.musicGain() != gain_) audio.setMusicGain(gain_);
    // Pausing waits until the gain has reached zero, and ends as soon as the clock runs again.
    const bool paused = standsStill && gain_ <= 0.0f;
    if (audio.musicPaused() != paused) audio.setMusicPaused(paused);
}
