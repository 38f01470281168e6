#include "platform/HeadlessAudio.h"

#include "platform/AudioSource.h"
#include "platform/GameObject.h"

void HeadlessAudio::play(const AudioSource& source) {
    played_.push_back({source.clip->name, source.volume, source.loop, source.gameObject().name()});
}

std::vector<HeadlessAudio::Played> HeadlessAudio::takeNew() {
    std::vector<Played> fresh(played_.begin() + static_cast<std::ptrdiff_t>(taken_), played_.end());
    taken_ = played_.size();
    return fresh;
}
