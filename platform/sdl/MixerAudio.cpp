#include "platform/sdl/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Log.h"

namespace {
constexpr int kChannels = 32;
}

MixerAudio::MixerAudio(std::filesystem::path soundsFolder, Log& log) : folder_(std::move(soundsFolder)), log_(log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log_.write(std::string("no audio device (") + SDL_GetError() + "): the game goes on without sound");
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log_.write(std::string("no audio device (") + Mix_GetError() + "): the game goes on without sound");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kChannels);
    open_ = true;
}

MixerAudio::~MixerAudio() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudio::chunk(const std::string& name) {
    auto it = chunks_.find(name);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* loaded = nullptr;
    const bool plain = !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos;
    for (const char* ext : {".ogg", ".wav"}) {
        const auto path = folder_ / (name + ext);
        std::error_code ec;
        if (!plain || !std::filesystem::is_regular_file(path, ec)) continue;
        loaded = Mix_LoadWAV(path.string().c_str());
        if (!loaded) log_.write("cannot read sound: " + path.string() + ": " + Mix_GetError());
        break;
    }
    if (!loaded && missing_.insert(name).second) log_.write("missing sound: " + name);
    chunks_[name] = loaded;
    return loaded;
}

void MixerAudio::applyVolume(const AudioSource& source, int channel) const {
    const float level = std::clamp(source.volume * master_, 0.0f, 1.0f);
    Mix_Volume(channel, static_cast<int>(std::lround(level * MIX_MAX_VOLUME)));
}

void MixerAudio::play(const AudioSource& source) {
    if (!open_ || !source.clip) return;
    Mix_Chunk* sound = chunk(source.clip->name);
    if (!sound) return;
    stop(source);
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
}

void MixerAudio::stop(const AudioSource& source) {
    auto it = channels_.find(&source);
    if (it == channels_.end()) return;
    Mix_HaltChannel(it->second);
    channels_.erase(it);
}

void MixerAudio::refresh() {
    if (!open_) return;
    for (auto it = channels_.begin(); it != channels_.end();) {
        if (Mix_Playing(it->second) == 0) {
            it = channels_.erase(it);
        } else {
            applyVolume(*it->first, it->second);
            ++it;
        }
    }
}
