#include "platform/sdl/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <system_error>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PeakLimiter.h"
#include "platform/sdl/SlicedClipDecoder.h"

#if defined(__linux__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

constexpr int kChannels = 32;
// A copy of a clip that gives way to a newer one fades out rather than stopping dead (a click).
constexpr int kRetireFadeMs = 20;

// On a machine without a sound card the system's sound library writes a screenful of its own
// complaints to standard error while the device is probed; the game says it in one line instead.
class QuietStandardError {
public:
    QuietStandardError() {
#if defined(__linux__)
        saved_ = ::dup(2);
        const int null = ::open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0) ::dup2(null, 2);
        if (null >= 0) ::close(null);
#endif
    }
    ~QuietStandardError() {
#if defined(__linux__)
        if (saved_ >= 0) {
            ::dup2(saved_, 2);
            ::close(saved_);
        }
#endif
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_ = -1;
};

// The device opened, or the reason it could not be.
std::string openMixer() {
    QuietStandardError quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return SDL_GetError();
    Mix_Init(MIX_INIT_OGG);
    // 2048 frames (46 ms) a buffer: half the mixer's wake-ups of 1024, which keeps an idle screen
    // with music under 1 % of a core, and still well within what a tap's sound may lag. The mix
    // is made in floats, which hold a sum past full scale until the limiter has brought it down;
    // SDL converts for a device that wants another format.
    if (Mix_OpenAudioDevice(44100, AUDIO_F32SYS, 2, 2048, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) == 0)
        return {};
    std::string why = Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return why.empty() ? "unknown" : why;
}

std::uint64_t voiceOf(const AudioSource& source) { return reinterpret_cast<std::uintptr_t>(&source); }

bool isMusic(const AudioSource& source) { return source.clip && source.clip->bus == AudioClip::Bus::Music; }

// On the mixer's thread, after every channel has been added in.
void limitMix(void* limiter, Uint8* stream, int bytes) {
    auto* samples = reinterpret_cast<float*>(stream);
    auto& peak = *static_cast<PeakLimiter*>(limiter);
    const auto count = static_cast<std::size_t>(bytes) / sizeof(float);
    peak.process(samples, count / static_cast<std::size_t>(peak.channels()));
}

}  // namespace

MixerAudio::MixerAudio(std::filesystem::path soundsFolder, Log& log, Opening opening, Decoding decoding)
    : folder_(std::move(soundsFolder)), log_(log), threadless_(decoding == Decoding::InSlices) {
    if (opening == Opening::Now) openDevice();
}

void MixerAudio::openDevice() {
    if (tried_) return;
    tried_ = true;
    if (const std::string why = openMixer(); !why.empty()) {
        waiting_.clear();
        log_.write("no audio device (" + why + "): the game goes on without sound");
        return;
    }
    Mix_AllocateChannels(kChannels);
    open_ = true;
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    if (format == AUDIO_F32SYS) {
        limiter_ = std::make_unique<PeakLimiter>(channels, rate);
        Mix_SetPostMix(limitMix, limiter_.get());
    }

    // Every clip file of the folder, an OGG before a WAV of the same name; small ones first. A clip
    // that arrived before the device opened is queued already.
    std::vector<std::pair<std::uintmax_t, std::string>> bySize;
    std::error_code ec;
    std::lock_guard lock(mutex_);
    for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
        const auto ext = entry.path().extension().string();
        if (ext != ".ogg" && ext != ".wav") continue;
        const std::string name = entry.path().stem().string();
        auto [it, fresh] = files_.emplace(name, entry.path());
        if (!fresh && ext == ".ogg") it->second = entry.path();
    }
    for (const auto& [name, path] : files_) bySize.emplace_back(std::filesystem::file_size(path, ec), name);
    std::sort(bySize.begin(), bySize.end());
    for (const auto& [size, name] : bySize)
        if (std::find(queue_.begin(), queue_.end(), name) == queue_.end()) queue_.push_back(name);
    if (threadless_) return;
    try {
        loader_ = std::thread([this] { loadAll(); });
    } catch (const std::system_error&) {
        threadless_ = true;  // a browser build without threads: refresh() decodes them
    }
}

void MixerAudio::expectClip(const std::string& name) {
    std::lock_guard lock(mutex_);
    if (!files_.count(name)) coming_.insert(name);
}

void MixerAudio::clipArrived(const std::string& name, const std::filesystem::path& file) {
    std::lock_guard lock(mutex_);
    coming_.erase(name);
    if (auto old = chunks_.find(name); old != chunks_.end()) {
        if (old->second) return;  // already decoded from an earlier copy
        chunks_.erase(old);
    }
    files_[name] = file;
    if (std::find(queue_.begin(), queue_.end(), name) == queue_.end()) queue_.push_back(name);
    work_.notify_all();
}

MixerAudio::~MixerAudio() {
    if (!open_) return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        work_.notify_all();
    }
    if (loader_.joinable()) loader_.join();
    slicing_.reset();
    Mix_HaltChannel(-1);
    Mix_SetPostMix(nullptr, nullptr);
    for (auto& [name, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The loader thread: decodes what is queued, then waits for more (clips that arrive later).
void MixerAudio::loadAll() {
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            work_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) break;
        }
        loadNext();
    }
    std::lock_guard lock(mutex_);
    queue_.clear();
    loaded_.notify_all();
}

bool MixerAudio::loadNext() {
    std::string name;
    std::filesystem::path path;
    {
        std::lock_guard lock(mutex_);
        if (queue_.empty() || stopping_) return false;
        name = queue_.front();
        queue_.pop_front();
        path = files_[name];
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path.string().c_str());
    if (!chunk) {
        std::lock_guard lock(mutex_);
        problems_.push_back("cannot read sound: " + path.string() + ": " + Mix_GetError());
    }
    finish(name, chunk);
    return true;
}

void MixerAudio::finish(const std::string& name, Mix_Chunk* chunk) {
    std::lock_guard lock(mutex_);
    Mix_Chunk*& kept = chunks_[name];
    if (kept && chunk) Mix_FreeChunk(chunk);  // decoded twice: the first copy stays
    else if (chunk) kept = chunk;
    loaded_.notify_all();
}

bool MixerAudio::decodeSlice() {
    if (!slicing_) {
        {
            std::lock_guard lock(mutex_);
            if (queue_.empty()) return false;
            slicingName_ = queue_.front();
            queue_.pop_front();
            slicingFile_ = files_[slicingName_];
        }
        if (slicingFile_.extension() != ".ogg") {  // a short WAV at once
            Mix_Chunk* chunk = Mix_LoadWAV(slicingFile_.string().c_str());
            if (!chunk) log_.write("cannot read sound: " + slicingFile_.string() + ": " + Mix_GetError());
            finish(slicingName_, chunk);
            return true;
        }
        std::string problem;
        slicing_ = SlicedClipDecoder::open(slicingFile_, problem);
        if (!slicing_) {
            log_.write("cannot read sound: " + slicingFile_.string() + ": " + problem);
            finish(slicingName_, nullptr);
            return true;
        }
    }
    if (!slicing_->step(SlicedClipDecoder::bytesPerSecond())) return true;
    Mix_Chunk* chunk = slicing_->take();
    if (!chunk) log_.write("cannot read sound: " + slicingFile_.string());
    slicing_.reset();
    finish(slicingName_, chunk);
    return true;
}

void MixerAudio::waitForLoads() {
    if (threadless_)
        while (decodeSlice()) {}
    std::unique_lock lock(mutex_);
    loaded_.wait(lock, [this] { return queue_.empty() && chunks_.size() == files_.size(); });
}

MixerAudio::State MixerAudio::stateOf(const std::string& name) {
    std::lock_guard lock(mutex_);
    if (auto it = chunks_.find(name); it != chunks_.end()) return it->second ? State::Ready : State::Missing;
    if (files_.count(name)) return State::Loading;
    return coming_.count(name) ? State::Coming : State::Missing;
}

Mix_Chunk* MixerAudio::readyChunk(const std::string& name) {
    std::lock_guard lock(mutex_);
    auto it = chunks_.find(name);
    return it == chunks_.end() ? nullptr : it->second;
}

void MixerAudio::applyVolume(const AudioSource& source, int channel) const {
    const float bus = !isMusic(source) ? 1.0f : musicLeftOut_ ? 0.0f : musicGain_;
    const float level = std::clamp(source.volume * source.clip->gain() * bus * master_, 0.0f, 1.0f);
    Mix_Volume(channel, static_cast<int>(std::lround(level * MIX_MAX_VOLUME)));
}

void MixerAudio::play(const AudioSource& source) {
    if (!tried_ && source.clip) {
        waiting_[&source] = source.clip->name;
        return;
    }
    if (!open_ || !source.clip) return;
    stop(source);
    const std::string& name = source.clip->name;
    switch (stateOf(name)) {
    case State::Ready:
        start(source, readyChunk(name));
        break;
    case State::Loading:
        waiting_[&source] = name;
        break;
    case State::Coming:
        if (source.loop) waiting_[&source] = name;
        break;
    case State::Missing:
        noteMissing(name);
        break;
    }
}

void MixerAudio::noteMissing(const std::string& name) {
    bool known = false;
    {
        std::lock_guard lock(mutex_);
        known = files_.count(name) > 0;
    }
    if (!known && missing_.insert(name).second) log_.write("missing sound: " + name);
}

void MixerAudio::start(const AudioSource& source, Mix_Chunk* sound) {
    if (!sound) return;
    const auto voice = voices_.start(voiceOf(source), *source.clip, source.engine().shownTime());
    if (!voice.voiced) return;
    if (voice.retired != VoiceLimiter::kNoVoice) retire(voice.retired);
    int channel = Mix_PlayChannel(-1, sound, source.loop ? -1 : 0);
    if (channel < 0) {
        Mix_AllocateChannels(Mix_AllocateChannels(-1) * 2);
        channel = Mix_PlayChannel(-1, sound, source.loop ? -1 : 0);
    }
    if (channel < 0) return;
    // The channel may have carried another source's finished sound.
    std::erase_if(channels_, [channel](const auto& entry) { return entry.second == channel; });
    channels_[&source] = channel;
    applyVolume(source, channel);
    if (musicPaused_ && isMusic(source)) Mix_Pause(channel);
}

// The voice is the source's address (voiceOf).
void MixerAudio::retire(std::uint64_t voice) {
    // The address is only a key to look up here, never followed.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    const auto* source = reinterpret_cast<const AudioSource*>(static_cast<std::uintptr_t>(voice));
    auto it = channels_.find(source);
    if (it == channels_.end()) return;
    Mix_FadeOutChannel(it->second, kRetireFadeMs);
    channels_.erase(it);
}

void MixerAudio::setMusicPaused(bool paused) {
    if (paused == musicPaused_) return;
    musicPaused_ = paused;
    for (const auto& [source, channel] : channels_) {
        if (!isMusic(*source)) continue;
        if (paused) Mix_Pause(channel);
        else Mix_Resume(channel);
    }
}

void MixerAudio::stop(const AudioSource& source) {
    waiting_.erase(&source);
    voices_.stopped(voiceOf(source));
    auto it = channels_.find(&source);
    if (it == channels_.end()) return;
    Mix_HaltChannel(it->second);
    channels_.erase(it);
}

void MixerAudio::refresh() {
    if (!open_) return;
    if (threadless_) decodeSlice();
    {
        std::vector<std::string> problems;
        {
            std::lock_guard lock(mutex_);
            problems.swap(problems_);
        }
        for (const auto& line : problems) log_.write(line);
    }
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        const State state = stateOf(it->second);
        if (state == State::Coming && !it->first->loop) {  // a one-shot is not played late
            it = waiting_.erase(it);
            continue;
        }
        if (state == State::Loading || state == State::Coming) {
            ++it;
            continue;
        }
        const AudioSource* source = it->first;
        Mix_Chunk* sound = state == State::Ready ? readyChunk(it->second) : nullptr;
        if (state == State::Missing) noteMissing(it->second);
        it = waiting_.erase(it);
        start(*source, sound);
    }
    for (auto it = channels_.begin(); it != channels_.end();) {
        // A paused channel still counts as playing.
        if (Mix_Playing(it->second) == 0) {
            it = channels_.erase(it);
        } else {
            applyVolume(*it->first, it->second);
            ++it;
        }
    }
}
