/*
 * Starts and stops the source on the engine's audio device; stop() reaches it only after play().
 */
#include "platform/AudioSource.h"

#include "platform/AudioService.h"
#include "platform/Engine.h"

void AudioSource::play() {
    if (clip == nullptr) return;
    playing_ = true;
    engine().audio().play(*this);
}

void AudioSource::stop() {
    if (!playing_) return;
    playing_ = false;
    engine().audio().stop(*this);
}
