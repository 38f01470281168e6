/*
 * Turns a finished draw list into renderer calls, back to front, in window pixels with items
 * placed by their centre. A draw first looks for the last item that hides everything below it and
 * starts there, or else on a gradient, then sets each item's clip and hands it to the routine for
 * its kind. Pictures come from the sprite cache and texts from the text cache; a texture's tint is
 * shared state, so it is set again before each use. The same drawing pass, aimed at a texture,
 * makes the snapshot that a later list can show as a fading picture.
 */
#include "platform/sdl/SdlDrawer.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/SpriteCache.h"
#include "platform/sdl/TextCache.h"

namespace {

// The most texture copies one line draws. With u running from 0 to 100, the band ends after 64
// copies, at 64/100 of its length.
constexpr int kMostBeamTiles = 64;

// Clamps before scaling, so a channel outside 0 to 1 can't wrap around in a byte. It rounds rather
// than cuts: 0.5 gives 127.5 and so 128.
Uint8 byte(float channel) { return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); }

SDL_Color toSdl(const Color& c) { return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)}; }

void tint(SDL_Texture* texture, const Color& c) {
    SDL_SetTextureColorMod(texture, byte(c.r), byte(c.g), byte(c.b));
    SDL_SetTextureAlphaMod(texture, byte(c.a));
}

SDL_RendererFlip flipOf(const DrawItem& item) {
    int flip = SDL_FLIP_NONE;
    if (item.flipX) flip |= SDL_FLIP_HORIZONTAL;
    if (item.flipY) flip |= SDL_FLIP_VERTICAL;
    return static_cast<SDL_RendererFlip>(flip);
}

}  // namespace

// The texture belongs to the renderer, so it has to go first. The backend declares the drawer
// after the window, which destroys them in that order.
SdlDrawer::~SdlDrawer() {
    if (snapshot_) SDL_DestroyTexture(snapshot_);
}

// Draws the list into a texture of the window's size, which is kept and reused until the size
// changes. False means there is no usable snapshot, and the caller then skips its fade. Nothing of
// an earlier capture shows through, because a draw begins with either a covering item or a full
// clear.
bool SdlDrawer::captureSnapshot(const std::vector<DrawItem>& items, int pixelWidth, int pixelHeight) {
    int w = 0;
    int h = 0;
    if (snapshot_ &&
        (SDL_QueryTexture(snapshot_, nullptr, nullptr, &w, &h) != 0 || w != pixelWidth || h != pixelHeight)) {
        SDL_DestroyTexture(snapshot_);
        snapshot_ = nullptr;
    }
    if (!snapshot_)
        snapshot_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, pixelWidth, pixelHeight);
    if (!snapshot_ || SDL_SetRenderTarget(renderer_, snapshot_) != 0) return false;
    capturing_ = true;  // a fade still showing in `items` is left out: the snapshot is its own target
    draw(items, pixelWidth, pixelHeight);
    capturing_ = false;
    // Later draws must reach the window again. Blending is needed for the fade, since the
    // snapshot's alpha would have no effect without it.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetTextureBlendMode(snapshot_, SDL_BLENDMODE_BLEND);
    return true;
}

// The last item that hides the whole window, or the list's size when none does.
std::size_t SdlDrawer::lastCover(const std::vector<DrawItem>& items, int pixelWidth, int pixelHeight) {
    for (std::size_t i = items.size(); i-- > 0;)
        if (coversWindow(items[i], pixelWidth, pixelHeight)) return i;
    return items.size();
}

// The cheap tests come first and the sprite cache is asked last. In an 800 by 600 window, an item
// centred at 400, 300 and sized 800 by 600 has its left edge at 0 and its right at 800, so it
// covers. Alpha is judged as the byte that will be drawn: 0.999 rounds to 255 and counts as
// opaque, 0.998 gives 254 and doesn't.
bool SdlDrawer::coversWindow(const DrawItem& item, int pixelWidth, int pixelHeight) {
    if (item.kind != DrawItem::Kind::Sprite && item.kind != DrawItem::Kind::Fill) return false;
    if (item.clipped || byte(item.color.a) != 255 || item.angle != 0.0f) return false;
    const float left = item.x - item.width * 0.5f;
    const float top = item.y - item.height * 0.5f;
    if (left > 0.0f || top > 0.0f || left + item.width < static_cast<float>(pixelWidth) ||
        top + item.height < static_cast<float>(pixelHeight))
        return false;
    if (item.kind == DrawItem::Kind::Fill) return true;
    const SpriteCache::Shown shown = sprites_.textureFor(item);
    return shown.texture && !shown.part && sprites_.isOpaque(shown.texture);
}

// What lies under an opaque picture over the whole window (a scene's backdrop) is never seen, so
// drawing starts there; without one, on the gradient.
void SdlDrawer::draw(const std::vector<DrawItem>& items, int pixelWidth, int pixelHeight) {
    placeholders_ = 0;
    std::size_t first = lastCover(items, pixelWidth, pixelHeight);
    if (first == items.size()) {
        drawBackground(pixelWidth, pixelHeight);
        first = 0;
    }
    for (std::size_t i = first; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        clipTo(item);
        switch (item.kind) {
        case DrawItem::Kind::Sprite:
            drawSprite(item);
            break;
        case DrawItem::Kind::Fill:
            drawFill(item);
            break;
        case DrawItem::Kind::Text:
            drawText(item);
            break;
        case DrawItem::Kind::Line:
            drawLine(item);
            break;
        case DrawItem::Kind::Snapshot:
            drawSnapshot(item);
            break;
        }
    }
    // Leaves no clip behind, so the next draw starts with the renderer and clipped_ in agreement.
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipped_ = false;
    text_.endFrame();
}

// The renderer's clip changes only where the list goes from one clip to another.
void SdlDrawer::clipTo(const DrawItem& item) {
    if (!item.clipped) {
        if (clipped_) SDL_RenderSetClipRect(renderer_, nullptr);
        clipped_ = false;
        return;
    }
    // Rounds outwards so that partly covered pixels stay visible: clipX 10.4 with width 20.3 ends
    // at 30.7, giving pixels 10 to 31, a width of 21.
    const int left = static_cast<int>(std::floor(item.clipX));
    const int top = static_cast<int>(std::floor(item.clipY));
    const SDL_Rect rect{left, top, static_cast<int>(std::ceil(item.clipX + item.clipWidth)) - left,
                        static_cast<int>(std::ceil(item.clipY + item.clipHeight)) - top};
    if (clipped_ && SDL_RectEquals(&rect, &clip_)) return;
    SDL_RenderSetClipRect(renderer_, &rect);
    clip_ = rect;
    clipped_ = true;
}

void SdlDrawer::drawBackground(int pixelWidth, int pixelHeight) {
    SDL_SetRenderDrawColor(renderer_, 46, 139, 154, 255);
    SDL_RenderClear(renderer_);
    const SDL_Color top{142, 211, 245, 255};
    const SDL_Color bottom{46, 139, 154, 255};
    const float w = static_cast<float>(pixelWidth);
    const float h = static_cast<float>(pixelHeight);
    const SDL_Vertex corners[] = {
        {{0, 0}, top, {0, 0}}, {{w, 0}, top, {0, 0}}, {{w, h}, bottom, {0, 0}}, {{0, h}, bottom, {0, 0}}};
    const int triangles[] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, corners, 4, triangles, 6);
}

void SdlDrawer::drawSprite(const DrawItem& item) {
    const SpriteCache::Shown shown = sprites_.textureFor(item);
    if (!shown.texture) return;
    if (sprites_.isMissing(item.name)) ++placeholders_;
    const SDL_FRect at{item.x - item.width * 0.5f, item.y - item.height * 0.5f, item.width, item.height};
    SDL_Texture* texture = shown.texture;
    if (!shown.part && item.angle == 0.0f && !item.flipX && !item.flipY) {
        // The software renderer stretches a picture anew for every draw, to whole pixels it cuts
        // the size down to; a copy stretched once draws the same pixels for the cost of a copy.
        int rasterW = 0;
        int rasterH = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &rasterW, &rasterH);
        const int drawnW = static_cast<int>(at.w);
        const int drawnH = static_cast<int>(at.h);
        if (drawnW != rasterW || drawnH != rasterH)
            if (SDL_Texture* copy = sprites_.stretched(texture, drawnW, drawnH)) texture = copy;
    }
    // Set on the texture actually drawn, which may be the stretched copy. Opacity below is asked
    // of the cache's own texture instead.
    tint(texture, item.color);
    // An opaque picture drawn whole replaces what is under it: blending would only cost time.
    const bool opaque = !shown.part && byte(item.color.a) == 255 && sprites_.isOpaque(shown.texture);
    SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderCopyExF(renderer_, texture, shown.part ? &shown.source : nullptr, &at, item.angle, nullptr, flipOf(item));
}

void SdlDrawer::drawFill(const DrawItem& item) {
    const SDL_Color c = toSdl(item.color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    const SDL_FRect at{item.x - item.width * 0.5f, item.y - item.height * 0.5f, item.width, item.height};
    SDL_RenderFillRectF(renderer_, &at);
}

// Fills the whole target whatever the item's place and size; only its alpha counts.
void SdlDrawer::drawSnapshot(const DrawItem& item) {
    if (!snapshot_ || capturing_) return;
    SDL_SetTextureAlphaMod(snapshot_, byte(item.color.a));
    SDL_RenderCopy(renderer_, snapshot_, nullptr, nullptr);
}

// Asks with the same three values as drawText, so the texts are requested before drawing starts.
// The results aren't needed here.
void SdlDrawer::prepareTexts(const std::vector<DrawItem>& items) {
    for (const DrawItem& item : items)
        if (item.kind == DrawItem::Kind::Text) text_.get(item.name, item.rasterHeight, item.rasterWidth);
}

void SdlDrawer::drawText(const DrawItem& item) {
    const TextCache::Rendered* text = text_.get(item.name, item.rasterHeight, item.rasterWidth);
    if (!text) return;
    tint(text->texture, item.color);
    // The size comes from the rendered text times the item's scale, not from the item's width and
    // height.
    const float w = static_cast<float>(text->width) * item.scaleX;
    const float h = static_cast<float>(text->height) * item.scaleY;
    const SDL_FRect at{item.x - w * 0.5f, item.y - h * 0.5f, w, h};
    SDL_RenderCopyExF(renderer_, text->texture, nullptr, &at, item.angle, nullptr, SDL_FLIP_NONE);
}

// A band between the two points, its texture repeated along it: the part from u0 to u1 of an
// endless row of copies. Each copy is its own quad, so no renderer has to wrap coordinates.
void SdlDrawer::drawLine(const DrawItem& item) {
    SDL_Texture* texture = sprites_.texture(item.name, item.rasterWidth, item.rasterHeight);
    if (!texture) return;
    if (sprites_.isMissing(item.name)) ++placeholders_;
    // The item's colour travels in the vertices, so a tint left on the texture by an earlier
    // sprite is set back to white.
    tint(texture, {1.0f, 1.0f, 1.0f, 1.0f});
    const float dx = item.endX - item.x;
    const float dy = item.endY - item.y;
    const float length = std::hypot(dx, dy);
    // Also keeps the divisions below away from zero.
    if (length < 0.5f) return;
    // Half the width, at right angles to the line: for dx 30, dy 40 and width 10, the length is 50
    // and the offset is -4, 3, which is 5 long.
    const float nx = -dy / length * item.width * 0.5f;
    const float ny = dx / length * item.width * 0.5f;
    const SDL_Color colour = toSdl(item.color);
    // Moves v into a single copy: 2.25 and 2.75 become 0.25 and 0.75. If v0 is the larger, the
    // picture stays upside down.
    const float vBase = std::floor(std::min(item.v0, item.v1));
    const float va = std::clamp(item.v0 - vBase, 0.0f, 1.0f);
    const float vb = std::clamp(item.v1 - vBase, 0.0f, 1.0f);

    float from = std::min(item.u0, item.u1);
    const float to = std::max(item.u0, item.u1);
    const float span = to - from;
    auto quad = [&](float t0, float t1, float s0, float s1) {
        const float ax = item.x + dx * t0, ay = item.y + dy * t0;
        const float bx = item.x + dx * t1, by = item.y + dy * t1;
        const SDL_Vertex v[] = {{{ax + nx, ay + ny}, colour, {s0, va}},
                                {{bx + nx, by + ny}, colour, {s1, va}},
                                {{bx - nx, by - ny}, colour, {s1, vb}},
                                {{ax - nx, ay - ny}, colour, {s0, vb}}};
        const int triangles[] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(renderer_, texture, v, 4, triangles, 6);
    };
    // With no stretch of u to repeat, the whole texture is laid once along the line.
    if (span <= 1e-4f) {
        quad(0.0f, 1.0f, 0.0f, 1.0f);
        return;
    }
    // Cuts at each whole u. From 0.5 to 2.25 the span is 1.75, giving three quads: texture 0.5 to
    // 1 over the first 0.286 of the line, 0 to 1 up to 0.857, then 0 to 0.25. The small tolerance
    // avoids a sliver from rounding at the end, and floor keeps a negative u in range: -0.25
    // starts at 0.75.
    for (int tile = 0; from < to - 1e-5f && tile < kMostBeamTiles; ++tile) {
        const float cell = std::floor(from);
        const float until = std::min(cell + 1.0f, to);
        quad((from - std::min(item.u0, item.u1)) / span, (until - std::min(item.u0, item.u1)) / span, from - cell,
             until - cell);
        from = until;
    }
}
