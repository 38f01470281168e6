/*
 * Pulls 16-bit samples out of an Ogg Vorbis file, passes them through an SDL audio stream that
 * converts them to the mixer's format, and gathers the result in one growing buffer. After open(),
 * step() is called until it returns true, and take() then hands the buffer over as a Mix_Chunk.
 * The mixer has to be open first, because the stream's target format is fixed in open().
 */
#include "platform/sdl/SlicedClipDecoder.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <vorbis/vorbisfile.h>

#include <cstring>

struct SlicedClipDecoder::Parts {
    OggVorbis_File file{};
    bool fileOpen = false;
    SDL_AudioStream* stream = nullptr;
    std::vector<Uint8> sound;
    bool done = false;
    bool failed = false;

    ~Parts() {
        if (stream) SDL_FreeAudioStream(stream);
        // ov_clear is for a file that ov_fopen accepted, which fileOpen records; open() can drop
        // Parts before that point.
        if (fileOpen) ov_clear(&file);
    }
};

namespace {

struct MixerFormat {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
};

bool mixerFormat(MixerFormat& out) { return Mix_QuerySpec(&out.frequency, &out.format, &out.channels) != 0; }

}  // namespace

SlicedClipDecoder::SlicedClipDecoder(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}

SlicedClipDecoder::~SlicedClipDecoder() = default;

std::unique_ptr<SlicedClipDecoder> SlicedClipDecoder::open(const std::filesystem::path& file, std::string& problem) {
    MixerFormat mixer;
    if (!mixerFormat(mixer)) {
        problem = "the mixer is not open";
        return nullptr;
    }
    auto parts = std::make_unique<Parts>();
    if (ov_fopen(file.string().c_str(), &parts->file) != 0) {
        problem = "not an Ogg Vorbis file";
        return nullptr;
    }
    parts->fileOpen = true;
    const vorbis_info* info = ov_info(&parts->file, -1);
    if (!info || info->channels < 1 || info->rate < 1) {
        problem = "no sound in the file";
        return nullptr;
    }
    parts->stream = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(info->channels), static_cast<int>(info->rate),
                                       mixer.format, static_cast<Uint8>(mixer.channels), mixer.frequency);
    if (!parts->stream) {
        problem = SDL_GetError();
        return nullptr;
    }
    return std::unique_ptr<SlicedClipDecoder>(new SlicedClipDecoder(std::move(parts)));
}

std::size_t SlicedClipDecoder::bytesPerSecond() {
    MixerFormat mixer;
    if (!mixerFormat(mixer)) return std::size_t{44100} * 4;
    // At 44100 Hz, 2 channels and 16 bits this is 44100 * 2 * 2 = 176400, the same as the fallback
    // above.
    return static_cast<std::size_t>(mixer.frequency) * static_cast<std::size_t>(mixer.channels) *
           (SDL_AUDIO_BITSIZE(mixer.format) / 8);
}

bool SlicedClipDecoder::step(std::size_t bytes) {
    Parts& p = *parts_;
    if (p.done) return true;
    char buffer[4096];
    // The settings given to ov_read (byte order, 2 bytes, signed) must match the AUDIO_S16SYS
    // input of the stream.
    const int bigEndian = SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0;
    // Counted in the mixer's sound, as converted so far.
    while (static_cast<std::size_t>(SDL_AudioStreamAvailable(p.stream)) < bytes) {
        int section = 0;
        const long read = ov_read(&p.file, buffer, sizeof buffer, bigEndian, 2, 1, &section);
        if (read == OV_HOLE) continue;  // a gap in the data: the sound goes on after it
        if (read < 0) {
            p.failed = p.done = true;
            return true;
        }
        if (read == 0) {
            // The converter may hold back its last samples; the flush makes them available to
            // drain().
            SDL_AudioStreamFlush(p.stream);
            p.done = true;
            break;
        }
        if (SDL_AudioStreamPut(p.stream, buffer, static_cast<int>(read)) != 0) {
            p.failed = p.done = true;
            return true;
        }
    }
    // Empties the stream, so the next step counts its slice from zero.
    drain();
    return p.done;
}

void SlicedClipDecoder::drain() {
    Parts& p = *parts_;
    const int available = SDL_AudioStreamAvailable(p.stream);
    if (available <= 0) return;
    const std::size_t at = p.sound.size();
    // Grows by what is available, then is cut back to what was really read, so no padding stays in
    // the sound.
    p.sound.resize(at + static_cast<std::size_t>(available));
    const int got = SDL_AudioStreamGet(p.stream, p.sound.data() + at, available);
    p.sound.resize(at + static_cast<std::size_t>(got > 0 ? got : 0));
}

Mix_Chunk* SlicedClipDecoder::take() {
    Parts& p = *parts_;
    if (!p.done || p.failed || p.sound.empty()) return nullptr;
    // The mixer frees a chunk it owns with SDL_free: both parts come from SDL_malloc.
    auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
    auto* sound = static_cast<Uint8*>(SDL_malloc(p.sound.size()));
    if (!chunk || !sound) {
        SDL_free(chunk);
        SDL_free(sound);
        return nullptr;
    }
    std::memcpy(sound, p.sound.data(), p.sound.size());
    // Marks abuf as the chunk's own, so Mix_FreeChunk frees it too.
    chunk->allocated = 1;
    chunk->abuf = sound;
    chunk->alen = static_cast<Uint32>(p.sound.size());
    chunk->volume = MIX_MAX_VOLUME;
    // Gives the memory back at once, where clear() would keep it; a second take() finds the buffer
    // empty and returns null.
    std::vector<Uint8>().swap(p.sound);
    return chunk;
}
