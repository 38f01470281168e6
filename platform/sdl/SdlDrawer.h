#pragma once

#include <vector>

#include <SDL.h>

#include "platform/sdl/DrawItem.h"

class SpriteCache;
class TextCache;

// Draws a frame's list on the renderer, over the sky gradient of the background, from the last
// opaque picture that covers the whole window on (what is under it would never be seen).
class SdlDrawer {
public:
    SdlDrawer(SDL_Renderer* renderer, SpriteCache& sprites, TextCache& text)
        : renderer_(renderer), sprites_(sprites), text_(text) {}

    ~SdlDrawer();
    SdlDrawer(const SdlDrawer&) = delete;
    SdlDrawer& operator=(const SdlDrawer&) = delete;

    void draw(const std::vector<DrawItem>& items, int pixelWidth, int pixelHeight);
    // Renders the texts of `items` not rendered yet, as draw would.
    void prepareTexts(const std::vector<DrawItem>& items);
    // Draws `items` into the snapshot that Snapshot items show; false where the renderer cannot
    // draw into a texture (then a Snapshot item shows nothing).
    bool captureSnapshot(const std::vector<DrawItem>& items, int pixelWidth, int pixelHeight);
    // How many drawn items of the last frame were placeholders for missing sprites.
    int placeholdersDrawn() const { return placeholders_; }

private:
    std::size_t lastCover(const std::vector<DrawItem>& items, int pixelWidth, int pixelHeight);
    bool coversWindow(const DrawItem& item, int pixelWidth, int pixelHeight);
    void clipTo(const DrawItem& item);
    void drawBackground(int pixelWidth, int pixelHeight);
    void drawSprite(const DrawItem& item);
    void drawFill(const DrawItem& item);
    void drawText(const DrawItem& item);
    void drawLine(const DrawItem& item);
    void drawSnapshot(const DrawItem& item);

    SDL_Renderer* renderer_;
    SpriteCache& sprites_;
    TextCache& text_;
    int placeholders_ = 0;
    SDL_Texture* snapshot_ = nullptr;
    bool capturing_ = false;
    bool clipped_ = false;
    SDL_Rect clip_{};
};
