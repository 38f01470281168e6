#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

// Decodes an Ogg Vorbis file into a mixer clip a slice at a time, in the open mixer's format, so a
// long piece of music is decoded over many frames where no thread can decode it (a browser).
class SlicedClipDecoder {
public:
    // Null, with the reason in `problem`, when the file is no Ogg Vorbis the mixer can take.
    static std::unique_ptr<SlicedClipDecoder> open(const std::filesystem::path& file, std::string& problem);
    SlicedClipDecoder(const SlicedClipDecoder&) = delete;
    SlicedClipDecoder& operator=(const SlicedClipDecoder&) = delete;
    ~SlicedClipDecoder();

    // Decodes about `bytes` more of the mixer's sound; true once the file is done (or has failed).
    bool step(std::size_t bytes);
    // The whole clip, freed by the mixer's Mix_FreeChunk; null before the end or after a fault.
    Mix_Chunk* take();
    // Bytes of the mixer's sound in one second: a sensible slice.
    static std::size_t bytesPerSecond();

private:
    struct Parts;
    explicit SlicedClipDecoder(std::unique_ptr<Parts> parts);
    void drain();

    std::unique_ptr<Parts> parts_;
};
