#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

class Log;

// Text drawn with the game's font: white letters with a dark outline, tinted when drawn. A text
// is rendered once per pixel size and kept while it shows; texts unused for a while are dropped.
class TextCache {
public:
    struct Rendered {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };

    // The font is the first .ttf or .otf file in fontsFolder; without one, texts are not drawn
    // and one line says so.
    TextCache(SDL_Renderer* renderer, const std::filesystem::path& fontsFolder, Log& log);
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;
    ~TextCache();

    bool hasFont() const { return !fontFile_.empty(); }
    const std::filesystem::path& fontFile() const { return fontFile_; }
    // wrapWidth in pixels: the text breaks between words onto lines no wider, each centred; 0
    // keeps it on one line.
    const Rendered* get(const std::string& text, int pixelSize, int wrapWidth = 0);
    // A new surface of the text, plain or outlined; null without a font. The caller frees it.
    SDL_Surface* renderSurface(const std::string& text, int pixelSize, bool outlined, int wrapWidth = 0);
    // The text's lines when broken between words at wrapWidth pixels of the plain face.
    std::vector<std::string> wrapLines(const std::string& text, int pixelSize, int wrapWidth);
    // Drops the textures of texts that have not shown for a while.
    void endFrame();
    void clear();

private:
    struct Faces {
        TTF_Font* plain = nullptr;
        TTF_Font* outline = nullptr;
    };
    Faces* facesAt(int pixelSize);
    std::vector<std::string> greedyLines(const std::string& text, int pixelSize, int wrapWidth);
    SDL_Surface* renderLine(Faces& faces, const std::string& text, int pixelSize, bool outlined);
    static int outlineWidth(int pixelSize) { return pixelSize >= 24 ? pixelSize / 12 : 1; }

    SDL_Renderer* renderer_;
    Log& log_;
    std::filesystem::path fontFile_;
    std::map<int, Faces> faces_;
    std::unordered_map<std::string, Rendered> rendered_;
    std::uint64_t frame_ = 0;
};
