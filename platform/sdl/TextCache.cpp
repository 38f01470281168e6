/*
 * Turns strings into outlined text textures and keeps them between frames. A lookup in get goes by
 * pixel size, wrap width and text; on a miss, renderSurface breaks the text into lines, draws each
 * with a pair of font faces opened on first use at that size, and stacks them into one surface
 * that becomes the texture. Each lookup stamps its entry with the current frame number, which
 * endFrame advances and uses to drop entries that went unused, so endFrame has to run once per
 * frame for anything to age out.
 */
#include "platform/sdl/TextCache.h"

#include <algorithm>
#include <vector>

#include "platform/Log.h"

namespace {

constexpr std::uint64_t kKeepFrames = 300;
constexpr int kLargestFont = 512;
// A colour multiplied onto white gives that colour itself, so one texture serves every tint, while
// the dark outline stays dark.
constexpr SDL_Color kWhite{255, 255, 255, 255};
constexpr SDL_Color kOutline{40, 34, 60, 255};

// Directory order is unspecified, so the paths are sorted to pick the same font on each run. A
// folder that cannot be opened sets ec and yields no entries, giving an empty path.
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

// Destroys textures and closes fonts, so this must run before the renderer is destroyed and before
// TTF_Quit.
TextCache::~TextCache() {
    clear();
    for (auto& [size, faces] : faces_) {
        if (faces.plain) TTF_CloseFont(faces.plain);
        if (faces.outline) TTF_CloseFont(faces.outline);
    }
}

// The returned pointer stays valid as other sizes are added, because map nodes do not move;
// renderSurface relies on this while wrapLines calls back in here.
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
        // An empty path makes every later call return null at the top, even for sizes already
        // open, so the failure is logged once and hasFont turns false.
        fontFile_.clear();
        return nullptr;
    }
    TTF_SetFontOutline(faces.outline, outlineWidth(pixelSize));
    return &(faces_[pixelSize] = faces);
}

SDL_Surface* TextCache::renderSurface(const std::string& text, int pixelSize, bool outlined, int wrapWidth) {
    Faces* faces = facesAt(pixelSize);
    if (!faces || text.empty()) return nullptr;
    const std::vector<std::string> lines =
        wrapWidth > 0 ? wrapLines(text, pixelSize, wrapWidth) : std::vector<std::string>{text};
    if (lines.size() == 1) return renderLine(*faces, lines.front(), pixelSize, outlined);
    std::vector<SDL_Surface*> rendered;
    const int step = TTF_FontLineSkip(faces->plain);
    int width = 0;
    int height = 0;
    for (const std::string& line : lines) {
        SDL_Surface* s = renderLine(*faces, line, pixelSize, outlined);
        if (!s) continue;
        width = std::max(width, s->w);
        height = static_cast<int>(rendered.size()) * step + s->h;
        rendered.push_back(s);
    }
    SDL_Surface* block =
        rendered.empty() ? nullptr : SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    int y = 0;
    // Runs even when the block could not be created, since each line's surface still has to be
    // freed.
    for (SDL_Surface* s : rendered) {
        if (block) {
            // Lines a line apart touch only at their outlines' edges; blending keeps both.
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
            SDL_Rect at{(width - s->w) / 2, y, s->w, s->h};
            SDL_BlitSurface(s, nullptr, block, &at);
        }
        y += step;
        SDL_FreeSurface(s);
    }
    return block;
}

// The fewest lines that fit, and of those the most even: the narrowest width that breaks the text
// into as few lines as the full width does.
std::vector<std::string> TextCache::wrapLines(const std::string& text, int pixelSize, int wrapWidth) {
    std::vector<std::string> lines = greedyLines(text, pixelSize, wrapWidth);
    if (lines.size() < 2) return lines;
    int narrow = wrapWidth / static_cast<int>(lines.size());
    int wide = wrapWidth;
    // Binary search in which wide always breaks into the same number of lines as the full width.
    // For two lines at 300, it starts between 150 and 300 and tries 225 first.
    while (wide - narrow > 1) {
        const int mid = (narrow + wide) / 2;
        if (greedyLines(text, pixelSize, mid).size() == lines.size()) wide = mid;
        else narrow = mid;
    }
    return greedyLines(text, pixelSize, wide);
}

std::vector<std::string> TextCache::greedyLines(const std::string& text, int pixelSize, int wrapWidth) {
    Faces* faces = facesAt(pixelSize);
    std::vector<std::string> lines;
    std::string line;
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t space = text.find(' ', from);
        const std::string word = text.substr(from, space == std::string::npos ? std::string::npos : space - from);
        from = space == std::string::npos ? text.size() : space + 1;
        // Runs of spaces collapse to one here, whereas unwrapped text keeps them.
        if (word.empty()) continue;
        std::string longer = line;
        if (!longer.empty()) longer += ' ';
        longer += word;
        int w = 0;
        // Without a font w stays 0, so nothing breaks and all the words end up on one line.
        if (faces) TTF_SizeUTF8(faces->plain, longer.c_str(), &w, nullptr);
        // A word wider than the line on its own still gets a line of its own.
        if (!line.empty() && w > wrapWidth) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.empty() || lines.empty()) lines.push_back(line);
    return lines;
}

// The caller owns the result. If the outline cannot be rendered, the plain letters are returned
// instead of nothing.
SDL_Surface* TextCache::renderLine(Faces& faces, const std::string& text, int pixelSize, bool outlined) {
    if (text.empty()) return nullptr;
    SDL_Surface* fill = TTF_RenderUTF8_Blended(faces.plain, text.c_str(), kWhite);
    if (!fill || !outlined) return fill;
    SDL_Surface* outline = TTF_RenderUTF8_Blended(faces.outline, text.c_str(), kOutline);
    if (!outline) return fill;
    const int shift = outlineWidth(pixelSize);
    // The outline face grows each glyph on all sides, so the fill moves in by that width to sit
    // centred: 3 pixels at size 36.
    SDL_Rect at{shift, shift, fill->w, fill->h};
    SDL_SetSurfaceBlendMode(fill, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(fill, nullptr, outline, &at);
    SDL_FreeSurface(fill);
    return outline;
}

// The pointer holds until endFrame drops the entry or clear runs. Failures are not stored, so the
// next call tries again.
const TextCache::Rendered* TextCache::get(const std::string& text, int pixelSize, int wrapWidth) {
    std::string key = std::to_string(pixelSize);
    key += ' ';
    key += std::to_string(wrapWidth);
    // The numbers cannot contain a newline, so the first one marks where the text starts and
    // different requests cannot share a key, as in "24 0", newline, "Hello".
    key += '\n';
    key += text;
    auto it = rendered_.find(key);
    if (it == rendered_.end()) {
        SDL_Surface* surface = renderSurface(text, pixelSize, true, wrapWidth);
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
    // Sweeps only every 60th frame, so a text last used at frame 10 survives the sweep at 300 (290
    // frames old) and goes at 360.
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
