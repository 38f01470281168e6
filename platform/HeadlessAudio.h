#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/AudioService.h"
#include "platform/VoiceLimiter.h"

// Records every start, so tests and the simulator can assert on sounds, and decides as a sound
// device would which starts are voiced. It plays nothing itself; given a device, it passes every
// call on to it (a scripted run that is also heard).
class HeadlessAudio : public AudioService {
public:
    struct Played {
        std::string clip;
        float volume = 1.0f;
        bool loop = false;
        std::string objectName;
        bool voiced = true;  // false: merged into a copy of the clip started just before
    };

    HeadlessAudio() = default;
    explicit HeadlessAudio(std::unique_ptr<AudioService> device) : device_(std::move(device)) {}

    void play(const AudioSource& source) override;
    void stop(const AudioSource& source) override;
    void setMasterVolume(float volume) override;
    float masterVolume() const override { return master_; }
    void setMusicGain(float gain) override;
    float musicGain() const override { return musicGain_; }
    void setMusicPaused(bool paused) override;
    bool musicPaused() const override { return musicPaused_; }
    void endFrame() override;

    const std::vector<Played>& played() const { return played_; }
    std::vector<Played> takeNew();
    void clear() {
        played_.clear();
        taken_ = 0;
    }
    // Copies of the clip sounding now, by the voice limit's count.
    int soundingCopies(const std::string& clip, double now) const { return voices_.soundingCopies(clip, now); }

private:
    std::unique_ptr<AudioService> device_;
    VoiceLimiter voices_;
    std::vector<Played> played_;
    std::size_t taken_ = 0;
    float master_ = 1.0f;
    float musicGain_ = 1.0f;
    bool musicPaused_ = false;
};
