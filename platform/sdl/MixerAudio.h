#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/AudioService.h"
#include "platform/VoiceLimiter.h"

class AudioSource;
class SlicedClipDecoder;
class Log;
class PeakLimiter;
struct Mix_Chunk;

// Sound through SDL_mixer: clip NAME is the file NAME.ogg or NAME.wav in the sounds folder. Every
// source plays on a channel of its own, whose volume follows the source (music fades) times its
// clip's gain in the mix, the music's ducking for music, and the master volume. A clip sounds in
// at most its number of copies at once (VoiceLimiter), and the mix goes out through a limiter, so
// it never clips. Clips are decoded on a loader thread, smallest files first, so a long piece of
// music never holds up a frame (without threads, a browser's, a second of sound a frame); a
// source asked to play before its clip is ready starts when it is. A clip may also be on its way
// (a browser downloads the sounds after the game has started): until it has arrived the game
// plays without it, a one-shot asked for meanwhile is skipped and a loop (the music) starts once
// it is there. Without an audio device the game goes on silently after one log line.
class MixerAudio : public AudioService {
public:
    // Opening the device can take a tenth of a second: a window opens it after its first frame,
    // and sources asked to play before then wait for it.
    enum class Opening { Now, Later };
    // On a loader thread, or a slice of each clip in each frame's refresh() (where there are no
    // threads, and tests).
    enum class Decoding { OnAThread, InSlices };
    MixerAudio(std::filesystem::path soundsFolder, Log& log, Opening opening = Opening::Now,
               Decoding decoding = Decoding::OnAThread);
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;
    ~MixerAudio() override;

    void play(const AudioSource& source) override;
    void stop(const AudioSource& source) override;
    void setMasterVolume(float volume) override { master_ = volume; }
    float masterVolume() const override { return master_; }
    void setMusicGain(float gain) override { musicGain_ = gain; }
    float musicGain() const override { return musicGain_; }
    void setMusicPaused(bool paused) override;
    bool musicPaused() const override { return musicPaused_; }
    void endFrame() override { refresh(); }
    bool hasSoundsWaiting() const override { return !waiting_.empty(); }

    void openDevice();
    // Plays every clip but the music's (measuring the mix).
    void leaveOutMusic() { musicLeftOut_ = true; }
    // The clip's file is on its way: no "missing sound" while it comes.
    void expectClip(const std::string& name);
    // The clip's file is there now: it is decoded next, and waiting loops start once it is.
    void clipArrived(const std::string& name, const std::filesystem::path& file);
    // Once a frame: volumes follow their sources, finished one-shots are forgotten, sources
    // waiting for their clip start once it is decoded.
    void refresh();
    bool hasDevice() const { return open_; }
    // The master output's limiter, while the device mixes in floats (tests).
    const PeakLimiter* limiter() const { return limiter_.get(); }
    int playingCount() const { return static_cast<int>(channels_.size()); }
    int waitingCount() const { return static_cast<int>(waiting_.size()); }
    // Blocks until every clip file found at start has been decoded (tests).
    void waitForLoads();

private:
    enum class State { Coming, Loading, Ready, Missing };
    State stateOf(const std::string& name);
    Mix_Chunk* readyChunk(const std::string& name);
    void start(const AudioSource& source, Mix_Chunk* sound);
    void retire(std::uint64_t voice);
    void noteMissing(const std::string& name);
    void applyVolume(const AudioSource& source, int channel) const;
    void loadAll();
    // Decodes the next clip in the queue, if any; false when there was none.
    bool loadNext();
    // Decodes a slice of the clip in hand, or starts the next; false when nothing was left.
    bool decodeSlice();
    void finish(const std::string& name, Mix_Chunk* chunk);

    std::filesystem::path folder_;
    Log& log_;
    bool open_ = false;
    bool tried_ = false;
    float master_ = 1.0f;
    float musicGain_ = 1.0f;
    bool musicPaused_ = false;
    bool musicLeftOut_ = false;
    VoiceLimiter voices_;
    std::unique_ptr<PeakLimiter> limiter_;  // touched by the mixer's thread once the device is open
    std::set<std::string> missing_;
    std::set<std::string> coming_;
    bool threadless_ = false;  // decoded in slices by refresh()
    std::unique_ptr<SlicedClipDecoder> slicing_;
    std::string slicingName_;
    std::filesystem::path slicingFile_;
    std::unordered_map<const AudioSource*, int> channels_;
    std::unordered_map<const AudioSource*, std::string> waiting_;

    // Shared with the loader thread.
    std::mutex mutex_;
    std::condition_variable loaded_;
    std::condition_variable work_;
    std::map<std::string, std::filesystem::path> files_;  // every clip file, by clip name
    std::map<std::string, Mix_Chunk*> chunks_;            // decoded (null: unreadable)
    std::deque<std::string> queue_;
    std::vector<std::string> problems_;  // written to the log by the main thread
    std::atomic<bool> stopping_{false};
    std::thread loader_;
};
