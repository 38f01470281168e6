#include "platform/sdl/SpriteCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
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
    return unit.empty() || unit == "px" ? length : 0.0f;
}

// The value of attribute `name` in the text of a tag, or empty.
std::string attribute(const std::string& tag, const std::string& name) {
    for (std::size_t at = tag.find(name); at != std::string::npos; at = tag.find(name, at + 1)) {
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
        const float k = std::fmod(shift + hue / 60.0f, 6.0f);
        const float v = 1.0f - std::max(0.0f, std::min({k, 4.0f - k, 1.0f}));
        return static_cast<Uint8>(90 + 140 * v);
    };
    return {channel(5.0f), channel(3.0f), channel(1.0f), 215};
}

}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::filesystem::path spritesFolder, TextCache& text, Log& log)
    : renderer_(renderer), folder_(std::move(spritesFolder)), text_(text), log_(log) {}

SpriteCache::~SpriteCache() {
    clearRasters();
    for (auto& [name, e] : entries_)
        if (e.bitmap) SDL_FreeSurface(e.bitmap);
}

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
    if (plain && std::filesystem::is_regular_file(svgPath, ec)) {
        present = true;
        problem = loadSvg(svgPath, e);
    } else if (plain && std::filesystem::is_regular_file(pngPath, ec)) {
        present = true;
        problem = loadPng(pngPath, e);
    }
    e.found = present && !problem;
    if (e.found) return;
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
    unsigned char header[24] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return std::nullopt;
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(std::begin(kSignature), std::end(kSignature), header) || std::memcmp(header + 12, "IHDR", 4) != 0)
        return std::nullopt;
    auto bigEndian = [&header](int at) {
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
    return {std::clamp(width, 1, kLargestRaster), std::clamp(height, 1, kLargestRaster)};
}

SDL_Surface* SpriteCache::rasteriseSvg(const std::string& svgText, int width, int height) {
    SDL_RWops* rw = SDL_RWFromConstMem(svgText.data(), static_cast<int>(svgText.size()));
    SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, width, height) : nullptr;
    if (rw) SDL_RWclose(rw);
    return surface;
}

void SpriteCache::prepare(const std::vector<DrawItem>& items) {
    struct Job {
        Entry* entry;
        std::pair<int, int> size;
        SDL_Surface* surface = nullptr;
    };
    std::vector<Job> jobs;
    for (const DrawItem& item : items) {
        if (item.kind != DrawItem::Kind::Sprite && item.kind != DrawItem::Kind::Line) continue;
        Entry& e = entry(item.name);
        const auto size = clampedSize(item.rasterWidth, item.rasterHeight);
        if (!e.found || !e.svg || e.rasters.count(size)) continue;
        const bool queued =
            std::any_of(jobs.begin(), jobs.end(), [&](const Job& j) { return j.entry == &e && j.size == size; });
        if (!queued) jobs.push_back({&e, size});
    }
    constexpr std::size_t kFewEnoughForOneThread = 4;
    if (jobs.size() < kFewEnoughForOneThread) return;
    const std::size_t threads = std::min<std::size_t>(4, std::max(1u, std::thread::hardware_concurrency()));
    auto work = [&jobs, threads](std::size_t first) {
        for (std::size_t i = first; i < jobs.size(); i += threads)
            jobs[i].surface = rasteriseSvg(jobs[i].entry->svgText, jobs[i].size.first, jobs[i].size.second);
    };
    std::vector<std::thread> workers;
    std::size_t started = 0;
    try {
        for (; started < threads; ++started) workers.emplace_back(work, started);
    } catch (const std::system_error&) {
        // Without threads (a browser build without them) the rest is done here.
    }
    for (std::size_t t = started; t < threads; ++t) work(t);
    for (auto& w : workers) w.join();
    for (Job& job : jobs) {
        if (!job.surface) continue;  // texture() tries again and says why
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, job.surface);
        SDL_FreeSurface(job.surface);
        if (!texture) continue;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        job.entry->rasters[job.size] = texture;
    }
}

SDL_Texture* SpriteCache::texture(const std::string& name, int width, int height) {
    Entry& e = entry(name);
    std::tie(width, height) = clampedSize(width, height);
    // A bitmap has one size; the renderer scales it.
    const std::pair<int, int> key = e.bitmap ? std::pair{0, 0} : std::pair{width, height};
    auto it = e.rasters.find(key);
    if (it != e.rasters.end()) return it->second;
    SDL_Surface* surface = e.found ? rasterise(name, e, width, height) : placeholder(name, width, height);
    SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
    if (surface && surface != e.bitmap) SDL_FreeSurface(surface);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    e.rasters[key] = texture;
    return texture;
}

SDL_Surface* SpriteCache::rasterise(const std::string& name, const Entry& e, int width, int height) {
    if (e.bitmap) return e.bitmap;
    SDL_Surface* surface = rasteriseSvg(e.svgText, width, height);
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
    const int frame = std::max(1, std::min(width, height) / 16);
    const SDL_Rect edges[] = {{0, 0, width, frame},
                              {0, height - frame, width, frame},
                              {0, 0, frame, height},
                              {width - frame, 0, frame, height}};
    for (const SDL_Rect& edge : edges) SDL_FillRect(box, &edge, frameColour);
    const int room = width - 4 * frame;
    if (room < 8 || height < 12) return box;
    if (SDL_Surface* label = text_.renderSurface(name, std::max(8, height / 5), false)) {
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

void SpriteCache::clearRasters() {
    for (auto& [name, e] : entries_) {
        for (auto& [size, texture] : e.rasters)
            if (texture) SDL_DestroyTexture(texture);
        e.rasters.clear();
    }
}
