#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include <SDL.h>

#include "platform/sdl/DrawItem.h"
#include "platform/sdl/DrawListBuilder.h"

class Log;
class TextCache;

// Sprites by name: NAME is the file NAME.svg (preferred) or NAME.png in the sprites folder. A
// sprite's size is its file's own size, in reference pixels (80 to a world unit): the SVG's width
// and height (or its viewBox), the PNG's pixels. Pictures are rasterised at the pixel size they
// are drawn at and kept; a name without a file draws a framed box with its name and is logged
// once as "missing sprite: NAME". A file that cannot be a sprite (larger than kLargestSpriteSide
// a side, cut short, not a picture) draws the same box and is logged once as
// "bad sprite: NAME (reason)"; its size is read before anything is decoded.
class SpriteCache {
public:
    static constexpr float kPlaceholderSize = 56.0f;
    // Larger than any screen draws it: a picture beyond this would take the memory of its size.
    static constexpr float kLargestSpriteSide = 4096.0f;
    static constexpr std::uintmax_t kLargestSvgBytes = 8u << 20;

    SpriteCache(SDL_Renderer* renderer, std::filesystem::path spritesFolder, TextCache& text, Log& log);
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;
    ~SpriteCache();

    DrawListBuilder::SpriteSize sizeOf(const std::string& name);
    bool isMissing(const std::string& name);
    // The picture rasterised at about width x height pixels; null only when out of memory.
    SDL_Texture* texture(const std::string& name, int width, int height);
    // What an item draws: its picture's texture, and of a cropped bitmap the part to draw (an
    // SVG's crop is rasterised alone).
    struct Shown {
        SDL_Texture* texture = nullptr;
        bool part = false;
        SDL_Rect source{};
    };
    Shown textureFor(const DrawItem& item);
    // Whether a texture made here has no pixel that lets anything show through; an opaque picture
    // is drawn without blending and hides what is under it.
    bool isOpaque(SDL_Texture* texture) const { return opaque_.count(texture) > 0; }
    // On the software renderer: a texture made here stretched to drawn pixels exactly as the
    // renderer would stretch it for every draw (linearly, into a surface of the texture's format),
    // made from its second use on and kept, so a scaled draw costs a plain copy. Null on other
    // renderers, which stretch for nothing, and for a size drawn once.
    SDL_Texture* stretched(SDL_Texture* texture, int drawnWidth, int drawnHeight);
    // Rasterises, on a few threads at once, the pictures of `items` not rasterised yet (the first
    // frame and every resize need dozens). When there are enough to share out, `meanwhile` runs on
    // this thread while the others rasterise.
    void prepare(const std::vector<DrawItem>& items, const std::function<void()>& meanwhile = {});
    // Every name looked up that has no file, in name order.
    std::vector<std::string> missingNames() const { return {missing_.begin(), missing_.end()}; }
    // Forgets every rasterised picture (after a resize the sizes are new).
    void clearRasters();

    // The size an SVG file declares, in pixels, or {0, 0} when it does not say.
    static DrawListBuilder::SpriteSize declaredSvgSize(const std::string& svgText);
    // The same picture with only the item's crop in view: the root's viewBox narrowed to it, and
    // its width and height with it.
    static std::string croppedSvg(const std::string& svgText, const DrawItem& crop);

private:
    // A raster's size and the part of the picture it holds (in 4096ths; the whole by default).
    struct RasterKey {
        int width = 0;
        int height = 0;
        int crop[4] = {0, 0, 4096, 4096};
        auto operator<=>(const RasterKey&) const = default;
    };
    struct Entry {
        bool found = false;
        bool svg = false;
        std::string svgText;
        SDL_Surface* bitmap = nullptr;  // PNG: decoded once, scaled when drawn
        DrawListBuilder::SpriteSize size;
        std::map<RasterKey, SDL_Texture*> rasters;
    };
    Entry& entry(const std::string& name);
    void load(const std::string& name, Entry& e);
    // Each gives why the file cannot be the sprite, or nothing when it can.
    static std::optional<std::string> loadSvg(const std::filesystem::path& path, Entry& e);
    static std::optional<std::string> loadPng(const std::filesystem::path& path, Entry& e);
    static std::optional<std::string> oversized(DrawListBuilder::SpriteSize size);
    static std::optional<DrawListBuilder::SpriteSize> pngSize(const std::filesystem::path& path);
    static RasterKey keyOf(int width, int height, const DrawItem* crop);
    SDL_Texture* raster(const std::string& name, Entry& e, const RasterKey& key, const DrawItem* crop);
    SDL_Surface* rasterise(const std::string& name, const Entry& e, int width, int height,
                           const DrawItem* crop = nullptr);
    static SDL_Surface* rasteriseSvg(const std::string& svgText, int width, int height);
    // Makes the texture of a surface, which it takes over (a bitmap's own stays with its entry).
    SDL_Texture* textureOf(SDL_Surface* surface, const Entry& e);
    static bool hasNoSeeThroughPixel(SDL_Surface* surface);
    void forgetStretched();
    static std::pair<int, int> clampedSize(int width, int height);
    SDL_Surface* placeholder(const std::string& name, int width, int height);

    SDL_Renderer* renderer_;
    bool software_ = false;
    std::set<SDL_Texture*> opaque_;
    struct Pixels {
        SDL_Surface* surface = nullptr;
        bool owned = false;
    };
    std::map<SDL_Texture*, Pixels> pixels_;  // software renderer: what each texture was made from
    std::map<std::tuple<SDL_Texture*, int, int>, SDL_Texture*> stretched_;
    std::set<std::tuple<SDL_Texture*, int, int>> seenOnce_;
    std::filesystem::path folder_;
    TextCache& text_;
    Log& log_;
    std::unordered_map<std::string, Entry> entries_;
    std::set<std::string> missing_;
};
