#include "platform/sdl/TextCache.h"

#include <algorithm>
#include <vector>

#include "platform/Log.h"

namespace {

constexpr std::uint64_t kKeepFrames = 300;
constexpr int kLargestFont = 512;
constexpr SDL_Color kWhite{255, 255, 255, 255};
constexpr SDL_Color kOutline{40, 34, 60, 255};

std::filesystem::path firstFontIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> fonts;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const auto ext = entry.path().extension().string();
        if (ext == ".ttf" || ext == ".otf" || ext == ".TTF" || ext == ".OTF") fonts.push_back(entry.path());
    }
    std::sort(fonts.begin(), fonts.end());
    return fonts.empty() ? std::filesystem::path() : fonts.front();
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, const std::filesystem::path& fontsFolder, Log& log)
    : renderer_(renderer), log_(log), fontFile_(firstFontIn(fontsFolder)) {
    if (fontFile_.empty()) log_.write("missing font: no .ttf or .otf file in " + fontsFolder.string());
}

TextCache::~TextCache() {
    clear();
    for (auto& [size, faces] : faces_) {
        if (faces.plain) TTF_CloseFont(faces.plain);
        if (faces.outline) TTF_CloseFont(faces.outline);
    }
}

TextCache::Faces* TextCache::facesAt(int pixelSize) {
    if (fontFile_.empty()) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, kLargestFont);
    auto it = faces_.find(pixelSize);
    if (it != faces_.end()) return it->second.plain ? &it->second : nullptr;
    Faces faces;
    faces.plain = TTF_OpenFont(fontFile_.string().c_str(), pixelSize);
    faces.outline = TTF_OpenFont(fontFile_.string().c_str(), pixelSize);
    if (!faces.plain || !faces.outline) {
        log_.write("cannot read the font " + fontFile_.string() + ": " + TTF_GetError());
        if (faces.plain) TTF_CloseFont(faces.plain);
        if (faces.outline) TTF_CloseFont(faces.outline);
        fontFile_.clear();
        return nullptr;
    }
    TTF_SetFontOutline(faces.outline, outlineWidth(pixelSize));
    return &(faces_[pixelSize] = faces);
}

SDL_Surface* TextCache::renderSurface(const std::string& text, int pixelSize, bool outlined) {
    Faces* faces = facesAt(pixelSize);
    if (!faces || text.empty()) return nullptr;
    SDL_Surface* fill = TTF_RenderUTF8_Blended(faces->plain, text.c_str(), kWhite);
    if (!fill || !outlined) return fill;
    SDL_Surface* outline = TTF_RenderUTF8_Blended(faces->outline, text.c_str(), kOutline);
    if (!outline) return fill;
    const int shift = outlineWidth(pixelSize);
    SDL_Rect at{shift, shift, fill->w, fill->h};
    SDL_SetSurfaceBlendMode(fill, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(fill, nullptr, outline, &at);
    SDL_FreeSurface(fill);
    return outline;
}

const TextCache::Rendered* TextCache::get(const std::string& text, int pixelSize) {
    std::string key = std::to_string(pixelSize);
    key += '\n';
    key += text;
    auto it = rendered_.find(key);
    if (it == rendered_.end()) {
        SDL_Surface* surface = renderSurface(text, pixelSize, true);
        if (!surface) return nullptr;
        Rendered r;
        r.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        r.width = surface->w;
        r.height = surface->h;
        SDL_FreeSurface(surface);
        if (!r.texture) return nullptr;
        SDL_SetTextureBlendMode(r.texture, SDL_BLENDMODE_BLEND);
        it = rendered_.emplace(std::move(key), r).first;
    }
    it->second.lastUsed = frame_;
    return &it->second;
}

void TextCache::endFrame() {
    ++frame_;
    if (frame_ % 60 != 0) return;
    for (auto it = rendered_.begin(); it != rendered_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = rendered_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextCache::clear() {
    for (auto& [key, r] : rendered_) SDL_DestroyTexture(r.texture);
    rendered_.clear();
}
