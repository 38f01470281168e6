#pragma once

#include <string>
#include <vector>

#include "platform/AudioService.h"

// Plays nothing and records every start, so tests and the simulator can assert on sounds.
class HeadlessAudio : public AudioService {
public:
    struct Played {
        std::string clip;
        float volume = 1.0f;
        bool loop = false;
        std::string objectName;
    };

    void play(const AudioSource& source) override;
    void stop(const AudioSource&) override {}
    void setMasterVolume(float volume) override { master_ = volume; }
    float masterVolume() const override { return master_; }

    const std::vector<Played>& played() const { return played_; }
    std::vector<Played> takeNew();
    void clear() {
        played_.clear();
        taken_ = 0;
    }

private:
    std::vector<Played> played_;
    std::size_t taken_ = 0;
    float master_ = 1.0f;
};
