/*
 * Turns sprite names into renderer textures. entry() loads a name on first use and keeps its SVG
 * text or decoded PNG with the natural size; raster() makes a texture from that for a size and
 * crop and stores it under a RasterKey. prepare() fills the same store ahead of drawing, with
 * helper threads for the rasterising. textureOf() turns a finished surface into a texture and
 * settles who frees the surface; under the software renderer the pixels are kept so that
 * stretched() can make scaled copies. clearRasters() drops the textures but keeps the entries.
 */
#include "platform/sdl/SpriteCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <system_error>
#include <thread>
#include <tuple>

#include "platform/Log.h"
#include "platform/sdl/TextCache.h"

namespace {

constexpr int kLargestRaster = 4096;
// Stretched copies are many while an animation grows a picture; past this many they start afresh.
constexpr std::size_t kMostStretched = 1024;

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A length in pixels: a plain number or one in "px"; other units are not pixels.
float pixelLength(const std::string& value) {
    std::istringstream in(value);
    float length = 0.0f;
    if (!(in >> length) || length <= 0.0f) return 0.0f;
    std::string unit;
    in >> unit;
    // "120" and "120px" both give 120; "50%" gives 0, and declaredSvgSize then turns to the
    // viewBox.
    return unit.empty() || unit == "px" ? length : 0.0f;
}

// The value of attribute `name` in the text of a tag, or empty.
std::string attribute(const std::string& tag, const std::string& name) {
    for (std::size_t at = tag.find(name); at != std::string::npos; at = tag.find(name, at + 1)) {
        // The search for width also stops inside stroke-width; a match counts when it starts the
        // text or follows white space.
        const bool startsWord = at == 0 || std::isspace(static_cast<unsigned char>(tag[at - 1]));
        std::size_t i = at + name.size();
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
        if (!startsWord || i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
        const auto close = tag.find(tag[i], i + 1);
        if (close == std::string::npos) return {};
        return tag.substr(i + 1, close - i - 1);
    }
    return {};
}

// A colour of its own for every missing name, so placeholders tell pieces apart.
SDL_Color placeholderColour(const std::string& name) {
    const std::size_t h = std::hash<std::string>{}(name);
    const float hue = static_cast<float>(h % 360);
    auto channel = [hue](float shift) {
        // The usual hue-to-RGB ramp, kept between 90 and 230. For hue 0 the shifts 5, 3 and 1 give
        // v = 1, 0 and 0, so the colour is 230, 90, 90, a soft red.
        const float k = std::fmod(shift + hue / 60.0f, 6.0f);
        const float v = 1.0f - std::max(0.0f, std::min({k, 4.0f - k, 1.0f}));
        return static_cast<Uint8>(90 + 140 * v);
    };
    return {channel(5.0f), channel(3.0f), channel(1.0f), 215};
}

}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::filesystem::path spritesFolder, TextCache& text, Log& log)
    : renderer_(renderer), folder_(std::move(spritesFolder)), text_(text), log_(log) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SpriteCache::~SpriteCache() {
    // Runs while the bitmaps still exist: pixels_ may point at them without owning them, and the
    // loop below frees them once. The renderer must outlive the cache, as its textures are
    // destroyed here.
    clearRasters();
    for (auto& [name, e] : entries_)
        if (e.bitmap) SDL_FreeSurface(e.bitmap);
}

// Both width and height must be given in pixels, or the viewBox decides: a tag with width="50%"
// and viewBox="0 0 200 100" is 200 x 100. With neither, the size comes back empty and loadSvg
// refuses the file.
DrawListBuilder::SpriteSize SpriteCache::declaredSvgSize(const std::string& svgText) {
    const auto open = svgText.find("<svg");
    if (open == std::string::npos) return {};
    const auto close = svgText.find('>', open);
    const std::string tag = svgText.substr(open + 4, close == std::string::npos ? std::string::npos : close - open - 4);
    const float w = pixelLength(attribute(tag, "width"));
    const float h = pixelLength(attribute(tag, "height"));
    if (w > 0.0f && h > 0.0f) return {w, h};
    std::istringstream box(attribute(tag, "viewBox"));
    float x = 0, y = 0, bw = 0, bh = 0;
    char comma = 0;
    if (box >> x) {
        // The four numbers may be parted by spaces or commas.
        auto next = [&box, &comma](float& v) {
            if (box.peek() == ',') box >> comma;
            return static_cast<bool>(box >> v);
        };
        if (next(y) && next(bw) && next(bh) && bw > 0.0f && bh > 0.0f) return {bw, bh};
    }
    return {};
}

std::string SpriteCache::croppedSvg(const std::string& svgText, const DrawItem& crop) {
    const auto open = svgText.find("<svg");
    const auto close = open == std::string::npos ? std::string::npos : svgText.find('>', open);
    if (close == std::string::npos) return svgText;
    std::string tag = svgText.substr(open + 4, close - open - 4);
    const DrawListBuilder::SpriteSize size = declaredSvgSize(svgText);
    float box[4] = {0.0f, 0.0f, size.width, size.height};
    std::string numbers = attribute(tag, "viewBox");
    std::replace(numbers.begin(), numbers.end(), ',', ' ');
    std::istringstream in(numbers);
    float read[4];
    if (in >> read[0] >> read[1] >> read[2] >> read[3] && read[2] > 0.0f && read[3] > 0.0f)
        std::copy(std::begin(read), std::end(read), std::begin(box));
    if (size.width <= 0.0f || size.height <= 0.0f) return svgText;
    // The tag without the three attributes, which come back narrowed.
    for (const char* name : {"width", "height", "viewBox"}) {
        for (std::size_t at = tag.find(name); at != std::string::npos; at = tag.find(name, at + 1)) {
            // attribute() gets the text from this match on, where the match sits at index 0 and
            // would pass its own word test, so the test is made here.
            const bool startsWord = at == 0 || std::isspace(static_cast<unsigned char>(tag[at - 1]));
            const std::string value = attribute(tag.substr(at), name);
            const auto quote = tag.find_first_of("\"'", at);
            if (!startsWord || value.empty() || quote == std::string::npos) continue;
            // For width="40" the quote is 6 after the start, and 6 + 2 + 2 = 10 characters removes
            // the name, the value and both quotes.
            tag.erase(at, quote + value.size() + 2 - at);
            break;
        }
    }
    const float wide = crop.cropRight - crop.cropLeft;
    const float tall = crop.cropBottom - crop.cropTop;
    std::ostringstream narrowed;
    // Example: 200 x 100 with viewBox 0 0 200 100, cropped to left 0.25, right 0.75, top 0, bottom
    // 0.5, becomes width 100, height 50 and viewBox 50 0 100 50. The rasteriser then spends its
    // whole output size on that part.
    narrowed << " width=\"" << size.width * wide << "\" height=\"" << size.height * tall << "\" viewBox=\""
             << box[0] + box[2] * crop.cropLeft << ' ' << box[1] + box[3] * crop.cropTop << ' ' << box[2] * wide << ' '
             << box[3] * tall << '"';
    return svgText.substr(0, open + 4) + narrowed.str() + tag + svgText.substr(close);
}

// A name is loaded once, whether that succeeds or not, so a missing file is not looked for on
// later draws. prepare() holds pointers to entries while it loads further names, so entries_ must
// keep its elements in place when it grows.
SpriteCache::Entry& SpriteCache::entry(const std::string& name) {
    auto it = entries_.find(name);
    if (it != entries_.end()) return it->second;
    Entry& e = entries_[name];
    load(name, e);
    return e;
}

void SpriteCache::load(const std::string& name, Entry& e) {
    // A name is a plain file name: one that would reach outside the sprites folder is missing.
    const bool plain = !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
                       name != "." && name != "..";
    const auto svgPath = folder_ / (name + ".svg");
    const auto pngPath = folder_ / (name + ".png");
    std::error_code ec;
    std::optional<std::string> problem;
    bool present = false;
    // An SVG wins over a PNG of the same name, even when the SVG turns out to be bad.
    if (plain && std::filesystem::is_regular_file(svgPath, ec)) {
        present = true;
        problem = loadSvg(svgPath, e);
    } else if (plain && std::filesystem::is_regular_file(pngPath, ec)) {
        present = true;
        problem = loadPng(pngPath, e);
    }
    e.found = present && !problem;
    if (e.found) return;
    // Replaces whatever size a failed load left, so sizeOf() still gives a size to lay out with.
    e.size = {kPlaceholderSize, kPlaceholderSize};
    if (!missing_.insert(name).second) return;
    log_.write(present ? "bad sprite: " + name + " (" + *problem + ")" : "missing sprite: " + name);
}

// The size is read from the text before anything is decoded: a picture declared far larger than
// any screen would take the memory of its drawn size, so it is refused.
std::optional<std::string> SpriteCache::loadSvg(const std::filesystem::path& path, Entry& e) {
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(path, ec);
    if (ec || bytes > kLargestSvgBytes) return "larger than " + std::to_string(kLargestSvgBytes >> 20) + " MiB";
    e.svg = true;
    e.svgText = readFile(path);
    const auto open = e.svgText.find("<svg");
    if (open == std::string::npos) return "no <svg> element";
    if (e.svgText.find("</svg>", open) == std::string::npos) return "cut short: no </svg>";
    e.size = declaredSvgSize(e.svgText);
    if (e.size.width <= 0.0f || e.size.height <= 0.0f) return "no width and height or viewBox in pixels";
    return oversized(e.size);
}

std::optional<std::string> SpriteCache::loadPng(const std::filesystem::path& path, Entry& e) {
    const auto declared = pngSize(path);
    if (!declared) return "not a PNG file";
    e.size = *declared;
    if (auto tooLarge = oversized(e.size)) return tooLarge;
    e.bitmap = IMG_Load(path.string().c_str());
    if (!e.bitmap) return std::string("cannot decode: ") + IMG_GetError();
    e.size = {static_cast<float>(e.bitmap->w), static_cast<float>(e.bitmap->h)};
    return std::nullopt;
}

std::optional<std::string> SpriteCache::oversized(DrawListBuilder::SpriteSize size) {
    if (size.width <= kLargestSpriteSide && size.height <= kLargestSpriteSide) return std::nullopt;
    std::ostringstream reason;
    reason << size.width << " x " << size.height << " pixels, more than " << kLargestSpriteSide << " a side";
    return reason.str();
}

// The width and height in a PNG's header (its first chunk), without decoding it.
std::optional<DrawListBuilder::SpriteSize> SpriteCache::pngSize(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // 24 bytes reach the end of the height: 8 of signature, 4 of chunk length, 4 of chunk type at
    // 12, then width at 16 and height at 20.
    unsigned char header[24] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return std::nullopt;
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(std::begin(kSignature), std::end(kSignature), header) || std::memcmp(header + 12, "IHDR", 4) != 0)
        return std::nullopt;
    auto bigEndian = [&header](int at) {
        // The bytes 0, 0, 1, 44 give 256 + 44 = 300. They are widened to unsigned before the
        // shift, since a byte shifted by 24 could overflow a signed int.
        return static_cast<std::uint32_t>(header[at]) << 24 | static_cast<std::uint32_t>(header[at + 1]) << 16 |
               static_cast<std::uint32_t>(header[at + 2]) << 8 | static_cast<std::uint32_t>(header[at + 3]);
    };
    const std::uint32_t width = bigEndian(16);
    const std::uint32_t height = bigEndian(20);
    if (width == 0 || height == 0) return std::nullopt;
    return DrawListBuilder::SpriteSize{static_cast<float>(width), static_cast<float>(height)};
}

DrawListBuilder::SpriteSize SpriteCache::sizeOf(const std::string& name) { return entry(name).size; }

bool SpriteCache::isMissing(const std::string& name) { return !entry(name).found; }

std::pair<int, int> SpriteCache::clampedSize(int width, int height) {
    // 0 becomes 1 and 5000 becomes 4096, so a raster has at least one pixel and a bounded size.
    return {std::clamp(width, 1, kLargestRaster), std::clamp(height, 1, kLargestRaster)};
}

// Uses nothing but its arguments, so prepare() can run it on several threads at once. The stream
// reads svgText in place, and it is closed here because the SVG loader leaves it open.
SDL_Surface* SpriteCache::rasteriseSvg(const std::string& svgText, int width, int height) {
    SDL_RWops* rw = SDL_RWFromConstMem(svgText.data(), static_cast<int>(svgText.size()));
    SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, width, height) : nullptr;
    if (rw) SDL_RWclose(rw);
    return surface;
}

// Rasterises the SVGs that `items` will need, so the first draw does not do them one after
// another. The helper threads only make surfaces; entries, crops and textures are handled on the
// calling thread.
void SpriteCache::prepare(const std::vector<DrawItem>& items, const std::function<void()>& meanwhile) {
    struct Job {
        Entry* entry;
        RasterKey key;
        std::string svgText;
        SDL_Surface* surface = nullptr;
    };
    std::vector<Job> jobs;
    for (const DrawItem& item : items) {
        if (item.kind != DrawItem::Kind::Sprite && item.kind != DrawItem::Kind::Line) continue;
        Entry& e = entry(item.name);
        const DrawItem* crop = item.cropped() ? &item : nullptr;
        const RasterKey key = keyOf(item.rasterWidth, item.rasterHeight, crop);
        if (!e.found || !e.svg || e.rasters.count(key)) continue;
        // Without this test a sprite shown twice at one size would be rasterised twice, and the
        // second texture would replace the first in the store without freeing it.
        const bool queued =
            std::any_of(jobs.begin(), jobs.end(), [&](const Job& j) { return j.entry == &e && j.key == key; });
        if (!queued) jobs.push_back({&e, key, crop ? croppedSvg(e.svgText, *crop) : std::string()});
    }
    constexpr std::size_t kFewEnoughForOneThread = 4;
    // A short list is left to raster() at draw time; `meanwhile` is not called in that case.
    if (jobs.size() < kFewEnoughForOneThread) return;
    // The largest rasters first, each to the next free thread: a full-window backdrop takes as
    // long as many pieces, and the rest are done beside it.
    std::vector<Job*> bySize;
    bySize.reserve(jobs.size());
    for (Job& job : jobs) bySize.push_back(&job);
    std::stable_sort(bySize.begin(), bySize.end(), [](const Job* a, const Job* b) {
        return a->key.width * a->key.height > b->key.width * b->key.height;
    });
    std::atomic<std::size_t> next{0};
    auto work = [&bySize, &next] {
        // The atomic counter gives an index to one thread, so no two write the same job and no
        // lock is needed.
        for (std::size_t i = next++; i < bySize.size(); i = next++) {
            Job& job = *bySize[i];
            job.surface =
                rasteriseSvg(job.svgText.empty() ? job.entry->svgText : job.svgText, job.key.width, job.key.height);
        }
    };
    // This thread works too, so a machine without threads (a browser build) still does them all.
    const std::size_t helpers = std::min<std::size_t>(3, std::max(1u, std::thread::hardware_concurrency()) - 1);
    // With 8 hardware threads there are min(3, 7) = 3 helpers; with 1, or 0 for unknown, there are
    // none.
    std::vector<std::thread> workers;
    try {
        while (workers.size() < helpers) workers.emplace_back(work);
    } catch (const std::system_error&) {
        // Fewer helpers, or none: this thread does the rest.
    }
    // Runs on the calling thread beside the helpers, which read the entries' SVG text: it must not
    // change entries, nor throw past the join below.
    if (meanwhile) meanwhile();
    work();
    for (auto& w : workers) w.join();
    // The join comes first, so the surfaces are finished; textures are made here because SDL's
    // renderer is not meant for several threads.
    for (Job& job : jobs) {
        if (!job.surface) continue;  // texture() tries again and says why
        SDL_Texture* texture = textureOf(job.surface, *job.entry);
        if (!texture) continue;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        job.entry->rasters[job.key] = texture;
    }
}

SpriteCache::RasterKey SpriteCache::keyOf(int width, int height, const DrawItem* crop) {
    RasterKey key;
    std::tie(key.width, key.height) = clampedSize(width, height);
    if (crop) {
        // Crops are stored in steps of 1/4096: 0.25 gives 1024, and 0.25001 rounds to the same, so
        // float noise makes no second raster.
        auto share = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 4096.0f)); };
        key.crop[0] = share(crop->cropLeft);
        key.crop[1] = share(crop->cropTop);
        key.crop[2] = share(crop->cropRight);
        key.crop[3] = share(crop->cropBottom);
    }
    return key;
}

SDL_Texture* SpriteCache::texture(const std::string& name, int width, int height) {
    Entry& e = entry(name);
    return raster(name, e, keyOf(width, height, nullptr), nullptr);
}

// Takes over the surface unless it is the entry's own bitmap: it is freed here, or kept in pixels_
// with `own` telling clearRasters() whether to free it.
SDL_Texture* SpriteCache::textureOf(SDL_Surface* surface, const Entry& e) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    if (texture && hasNoSeeThroughPixel(surface)) opaque_.insert(texture);
    const bool own = surface != e.bitmap;
    // The software renderer may need the pixels again for a stretched copy.
    if (software_ && texture) pixels_[texture] = {surface, own};
    else if (own) SDL_FreeSurface(surface);
    return texture;
}

bool SpriteCache::hasNoSeeThroughPixel(SDL_Surface* surface) {
    const SDL_PixelFormat* format = surface->format;
    // Without an alpha mask a palette picture may still have transparent colours, so just 3 and 4
    // byte pixels count as opaque. Where it cannot tell, the answer is false.
    if (format->Amask == 0) return format->BytesPerPixel == 4 || format->BytesPerPixel == 3;
    if (format->BytesPerPixel != 4 || SDL_MUSTLOCK(surface)) return false;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                          static_cast<std::ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
            if ((row[x] & format->Amask) != format->Amask) return false;
    }
    return true;
}

// Null means there is no copy to use. For one texture and size the first call returns null, the
// second makes the copy, and later ones find it in stretched_.
SDL_Texture* SpriteCache::stretched(SDL_Texture* texture, int drawnWidth, int drawnHeight) {
    if (!software_ || !texture || drawnWidth <= 0 || drawnHeight <= 0) return nullptr;
    const auto key = std::tuple{texture, drawnWidth, drawnHeight};
    if (auto it = stretched_.find(key); it != stretched_.end()) return it->second;
    // A size drawn once (the first frame, a step of an animation) is left to the renderer: a copy
    // pays only from the second draw on.
    if (seenOnce_.insert(key).second) return nullptr;
    const auto own = pixels_.find(texture);
    Uint32 format = 0;
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    // Only the linear stretch is made here; the renderer does any other itself.
    if (own == pixels_.end() || SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) != 0 ||
        SDL_GetTextureScaleMode(texture, &mode) != 0 || mode != SDL_ScaleModeLinear)
        return nullptr;
    // This destroys copies handed out earlier, so a caller must not keep one across calls.
    if (stretched_.size() >= kMostStretched) forgetStretched();
    // The texture's pixels as the renderer holds them (the conversion it made), stretched as it would.
    SDL_Surface* source = SDL_ConvertSurfaceFormat(own->second.surface, format, 0);
    SDL_Surface* out = source ? SDL_CreateRGBSurfaceWithFormat(0, drawnWidth, drawnHeight, 0, format) : nullptr;
    SDL_Texture* copy = nullptr;
    if (out && SDL_SoftStretchLinear(source, nullptr, out, nullptr) == 0)
        copy = SDL_CreateTextureFromSurface(renderer_, out);
    if (out) SDL_FreeSurface(out);
    if (source) SDL_FreeSurface(source);
    if (copy) SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    // A failure is stored as null too, so it is not tried again at that size until the copies are
    // forgotten.
    stretched_[key] = copy;
    return copy;
}

void SpriteCache::forgetStretched() {
    for (auto& [key, copy] : stretched_)
        if (copy) SDL_DestroyTexture(copy);
    // Both containers are keyed by texture address; a later texture may get the address of a
    // destroyed one and would match a stale key.
    stretched_.clear();
    seenOnce_.clear();
}

SpriteCache::Shown SpriteCache::textureFor(const DrawItem& item) {
    Entry& e = entry(item.name);
    Shown shown;
    if (!item.cropped() || !e.found) {
        shown.texture = raster(item.name, e, keyOf(item.rasterWidth, item.rasterHeight, nullptr), nullptr);
        return shown;
    }
    if (e.bitmap) {
        // A bitmap is drawn from its part; it is not rasterised anew.
        shown.texture = raster(item.name, e, keyOf(item.rasterWidth, item.rasterHeight, nullptr), nullptr);
        const float w = static_cast<float>(e.bitmap->w);
        const float h = static_cast<float>(e.bitmap->h);
        shown.part = true;
        // A 200 x 100 bitmap cropped to left 0.25, right 0.75, top 0, bottom 0.5 gives the
        // rectangle 50, 0, 100, 50. The minimum of 1 keeps a thin crop from vanishing.
        shown.source = {static_cast<int>(item.cropLeft * w), static_cast<int>(item.cropTop * h),
                        std::max(1, static_cast<int>((item.cropRight - item.cropLeft) * w)),
                        std::max(1, static_cast<int>((item.cropBottom - item.cropTop) * h))};
        return shown;
    }
    shown.texture = raster(item.name, e, keyOf(item.rasterWidth, item.rasterHeight, &item), &item);
    return shown;
}

SDL_Texture* SpriteCache::raster(const std::string& name, Entry& e, const RasterKey& key, const DrawItem* crop) {
    // A bitmap has one size; the renderer scales it.
    const RasterKey stored = e.bitmap ? RasterKey{} : key;
    auto it = e.rasters.find(stored);
    if (it != e.rasters.end()) return it->second;
    SDL_Surface* surface =
        e.found ? rasterise(name, e, key.width, key.height, crop) : placeholder(name, key.width, key.height);
    SDL_Texture* texture = surface ? textureOf(surface, e) : nullptr;
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // A null is stored as well, so a failing sprite costs one attempt until clearRasters().
    e.rasters[stored] = texture;
    return texture;
}

SDL_Surface* SpriteCache::rasterise(const std::string& name, const Entry& e, int width, int height,
                                    const DrawItem* crop) {
    if (e.bitmap) return e.bitmap;
    SDL_Surface* surface = rasteriseSvg(crop ? croppedSvg(e.svgText, *crop) : e.svgText, width, height);
    if (!surface) {
        log_.write("cannot rasterise sprite: " + name + ": " + IMG_GetError());
        return placeholder(name, width, height);
    }
    return surface;
}

SDL_Surface* SpriteCache::placeholder(const std::string& name, int width, int height) {
    SDL_Surface* box = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!box) return nullptr;
    const SDL_Color fill = placeholderColour(name);
    const Uint32 frameColour = SDL_MapRGBA(box->format, 40, 30, 60, 255);
    SDL_FillRect(box, nullptr, SDL_MapRGBA(box->format, fill.r, fill.g, fill.b, fill.a));
    // A 64 x 64 box gets a frame of 4 and leaves 64 - 16 = 48 for the name; with less than 8 of
    // room or a height under 12 the box stays without one.
    const int frame = std::max(1, std::min(width, height) / 16);
    const SDL_Rect edges[] = {{0, 0, width, frame},
                              {0, height - frame, width, frame},
                              {0, 0, frame, height},
                              {width - frame, 0, frame, height}};
    for (const SDL_Rect& edge : edges) SDL_FillRect(box, &edge, frameColour);
    const int room = width - 4 * frame;
    if (room < 8 || height < 12) return box;
    if (SDL_Surface* label = text_.renderSurface(name, std::max(8, height / 5), false)) {
        // A label 96 wide in a room of 48 is halved in both directions; a smaller one is not
        // enlarged.
        const float shrink = std::min(1.0f, static_cast<float>(room) / static_cast<float>(label->w));
        SDL_Rect at{0, 0, static_cast<int>(static_cast<float>(label->w) * shrink),
                    static_cast<int>(static_cast<float>(label->h) * shrink)};
        at.x = (width - at.w) / 2;
        at.y = (height - at.h) / 2;
        SDL_SetSurfaceColorMod(label, 30, 20, 40);
        SDL_SetSurfaceBlendMode(label, SDL_BLENDMODE_BLEND);
        SDL_BlitScaled(label, nullptr, box, &at);
        SDL_FreeSurface(label);
    }
    return box;
}

// Drops textures and kept pixels but not the entries, so the next draw rasterises again without
// reading files. pixels_ and opaque_ refer to textures that end here, so they are emptied in the
// same call.
void SpriteCache::clearRasters() {
    forgetStretched();
    for (auto& [texture, pixels] : pixels_)
        if (pixels.owned) SDL_FreeSurface(pixels.surface);
    pixels_.clear();
    opaque_.clear();
    for (auto& [name, e] : entries_) {
        for (auto& [size, texture] : e.rasters)
            if (texture) SDL_DestroyTexture(texture);
        e.rasters.clear();
    }
}
