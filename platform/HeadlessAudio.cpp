/*
 * Logs each start together with the voice limiter's verdict, keeps the volume settings as plain
 * values, and forwards the service calls when a device was given. The log grows until it is
 * cleared, and takeNew reads it from a moving index.
 */
#include "platform/HeadlessAudio.h"

#include <cstdint>

#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace {
// The address is the voice's identity, so stop must get the same object that was played, not a
// copy.
std::uint64_t voiceOf(const AudioSource& source) { return reinterpret_cast<std::uintptr_t>(&source); }
}  // namespace

void HeadlessAudio::play(const AudioSource& source) {
    const auto decision = voices_.start(voiceOf(source), *source.clip, source.engine().shownTime());
    played_.push_back({source.clip->name, source.volume, source.loop, source.gameObject().name(), decision.voiced});
    if (device_) device_->play(source);
}

void HeadlessAudio::stop(const AudioSource& source) {
    voices_.stopped(voiceOf(source));
    if (device_) device_->stop(source);
}

void HeadlessAudio::setMasterVolume(float volume) {
    master_ = volume;
    if (device_) device_->setMasterVolume(volume);
}

void HeadlessAudio::setMusicGain(float gain) {
    musicGain_ = gain;
    if (device_) device_->setMusicGain(gain);
}

void HeadlessAudio::setMusicPaused(bool paused) {
    musicPaused_ = paused;
    if (device_) device_->setMusicPaused(paused);
}

void HeadlessAudio::endFrame() {
    if (device_) device_->endFrame();
}

std::vector<HeadlessAudio::Played> HeadlessAudio::takeNew() {
    // With five entries and taken_ at 3, this returns the last two and moves taken_ to 5.
    std::vector<Played> fresh(played_.begin() + static_cast<std::ptrdiff_t>(taken_), played_.end());
    taken_ = played_.size();
    return fresh;
}
