#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <unordered_map>

#include "platform/AudioService.h"

class AudioSource;
class Log;
struct Mix_Chunk;

// Sound through SDL_mixer: clip NAME is the file NAME.ogg or NAME.wav in the sounds folder. Every
// source plays on a channel of its own, whose volume follows the source (music fades) times the
// master volume. Without an audio device the game goes on silently after one log line.
class MixerAudio : public AudioService {
public:
    MixerAudio(std::filesystem::path soundsFolder, Log& log);
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;
    ~MixerAudio() override;

    void play(const AudioSource& source) override;
    void stop(const AudioSource& source) override;
    void setMasterVolume(float volume) override { master_ = volume; }
    float masterVolume() const override { return master_; }

    // Once a frame: volumes follow their sources; finished one-shots are forgotten.
    void refresh();
    bool hasDevice() const { return open_; }
    int playingCount() const { return static_cast<int>(channels_.size()); }

private:
    Mix_Chunk* chunk(const std::string& name);
    void applyVolume(const AudioSource& source, int channel) const;

    std::filesystem::path folder_;
    Log& log_;
    bool open_ = false;
    float master_ = 1.0f;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::set<std::string> missing_;
    std::unordered_map<const AudioSource*, int> channels_;
};
