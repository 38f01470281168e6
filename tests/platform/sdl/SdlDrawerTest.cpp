/*
 * Draws short lists of items through a real software renderer into a hidden window and judges the
 * pixels read back. The fixture writes four small SVG pictures to a temporary folder, then builds
 * the text cache, the sprite cache and the drawer on one renderer they share. The first test
 * samples single pixels, where a wrongly skipped item would change the colour. The second draws
 * the same item twice and compares the whole window byte by byte.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/sdl/DrawItem.h"
#include "platform/sdl/SdlDrawer.h"
#include "platform/sdl/SpriteCache.h"
#include "platform/sdl/TextCache.h"
#include "support/TempFolder.h"
#include "support/WindowFixture.h"

// The drawer leaves out what an opaque picture over the whole window hides, draws opaque pictures
// without blending, and on the software renderer draws a stretched picture from a copy stretched
// once. None of it may change a pixel: these cases put each shortcut where it would show.
namespace {

// The SVG bodies and the sampled points repeat this size as plain numbers, so a change here must
// be carried through to them.
constexpr int kWidth = 120;
constexpr int kHeight = 200;

// The temporary stream closes at the end of the statement, so the file is complete on disk before
// a cache can read it.
void writeSvg(const std::filesystem::path& file, int w, int h, const std::string& body) {
    std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h << "\">"
                        << body << "</svg>";
}

class SdlDrawerTest : public ::testing::Test {
protected:
    void SetUp() override {
        useOffscreenSdl();
        // SDL reads this hint when a texture is created, so it has to be set before the first
        // picture is loaded.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        if (TTF_WasInit() == 0) TTF_Init();
        window_ = SDL_CreateWindow("drawer", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
        ASSERT_TRUE(window_) << SDL_GetError();
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_TRUE(renderer_) << SDL_GetError();
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        const auto sprites = folder_.path();
        writeSvg(sprites / "Cover.svg", kWidth, kHeight, "<rect width=\"120\" height=\"200\" fill=\"#3366cc\"/>");
        writeSvg(sprites / "Holed.svg", kWidth, kHeight, "<rect width=\"120\" height=\"100\" fill=\"#3366cc\"/>");
        writeSvg(sprites / "Red.svg", 40, 40, "<rect width=\"40\" height=\"40\" fill=\"#ff0000\"/>");
        writeSvg(sprites / "Dot.svg", 40, 40, "<circle cx=\"20\" cy=\"20\" r=\"17\" fill=\"#22aa44\"/>");
        // Built in order of dependence: the sprite cache takes the text cache, and the drawer
        // takes both.
        text_ = std::make_unique<TextCache>(renderer_, sprites, log_);
        cache_ = std::make_unique<SpriteCache>(renderer_, sprites, *text_, log_);
        drawer_ = std::make_unique<SdlDrawer>(renderer_, *cache_, *text_);
    }

    // Runs even when an assertion stops SetUp halfway, hence the null checks. The drawer and
    // caches go in reverse order of building, while the renderer and the font library they were
    // given still exist.
    void TearDown() override {
        drawer_.reset();
        cache_.reset();
        text_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        if (TTF_WasInit() > 0) TTF_Quit();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // x and y are the item's centre. The raster size rounds a fractional size up to whole pixels:
    // 33.7 + 0.99 truncates to 34, while 40 stays 40.
    static DrawItem sprite(const std::string& name, float x, float y, float w, float h, Color color = {}) {
        DrawItem item;
        item.name = name;
        item.x = x;
        item.y = y;
        item.width = w;
        item.height = h;
        item.color = color;
        item.rasterWidth = static_cast<int>(w + 0.99f);
        item.rasterHeight = static_cast<int>(h + 0.99f);
        return item;
    }
    static DrawItem cover(Color color = {}) {
        return sprite("Cover", kWidth / 2.0f, kHeight / 2.0f, kWidth, kHeight, color);
    }

    // The whole window after drawing `items`, as RGBA bytes.
    std::vector<Uint8> draw(const std::vector<DrawItem>& items) {
        drawer_->draw(items, kWidth, kHeight);
        std::vector<Uint8> pixels(static_cast<std::size_t>(kWidth * kHeight * 4));
        // RGBA32 names the byte order in memory, so red comes first on any machine; a row is 480
        // bytes.
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), kWidth * 4);
        return pixels;
    }
    static SDL_Color at(const std::vector<Uint8>& pixels, int x, int y) {
        const std::size_t i = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }

    TempFolder folder_;
    Log log_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<TextCache> text_;
    std::unique_ptr<SpriteCache> cache_;
    std::unique_ptr<SdlDrawer> drawer_;
};

TEST_F(SdlDrawerTest, WhatAnOpaqueCoverHidesIsLeftOutAndWhatShowsThroughIsNot) {
    const DrawItem redInMiddle = sprite("Red", 60, 50, 40, 40);
    const DrawItem redBelow = sprite("Red", 60, 150, 40, 40);
    // Over the red square: the cover's blue when it hides the square, some red when it does not.
    struct Case {
        const char* what;
        std::vector<DrawItem> items;
        int x, y;
        bool redShows;
    };
    // Moved right by 10, the cover spans x from 10 to 130: it still hides the square at (60, 50)
    // but leaves columns 0 to 9 bare.
    DrawItem shifted = cover();
    shifted.x += 10.0f;
    const Case cases[] = {
        {"an opaque cover", {redInMiddle, cover()}, 60, 50, false},
        {"a faded cover", {redInMiddle, cover({1.0f, 1.0f, 1.0f, 0.5f})}, 60, 50, true},
        {"a cover with a see-through half", {redBelow, sprite("Holed", 60, 100, kWidth, kHeight)}, 60, 150, true},
        {"a cover short of the window's edge", {redInMiddle, shifted}, 60, 50, false},
    };
    for (const Case& c : cases) {
        const SDL_Color pixel = at(draw(c.items), c.x, c.y);
        // At half opacity red is about (255 + 51) / 2 = 153, well over the limit of 71; a hidden
        // square leaves exactly the cover's 0x33.
        if (c.redShows) EXPECT_GT(pixel.r, 0x33 + 20) << c.what;
        else EXPECT_EQ(pixel.r, 0x33) << c.what;
    }
    // The cover short of the edge leaves the sky's gradient showing beside it.
    const SDL_Color edge = at(draw({shifted}), 2, 2);
    EXPECT_NE(edge.b, 0xcc);
    EXPECT_GT(edge.b, 200);
}

TEST_F(SdlDrawerTest, AStretchedPictureDrawsTheSamePixelsFromItsCopyAsWhenTheRendererStretchedIt) {
    struct Case {
        const char* what;
        DrawItem item;
    };
    // No two cases share a size. The third spans x from -15.75 to 21.75 and y from 171.25 to
    // 208.75, so it crosses both the left and the bottom edge.
    const Case cases[] = {
        {"shrunk", sprite("Dot", 60, 100, 33.7f, 33.7f)},
        {"grown and tinted", sprite("Dot", 60, 100, 47.2f, 51.9f, {0.4f, 1.0f, 0.7f, 0.6f})},
        {"cut by the window's edge", sprite("Dot", 3, 190, 37.5f, 37.5f)},
        {"an opaque square shrunk", sprite("Red", 60, 100, 38.4f, 38.4f)},
    };
    // The empty window is the baseline: without it, two draws that both showed nothing would pass
    // as equal.
    const std::vector<Uint8> sky = draw({});
    for (const Case& c : cases) {
        DrawItem item = c.item;
        item.rasterWidth = item.rasterHeight = 40;           // rasterised at its file's size, drawn at another
        const std::vector<Uint8> byRenderer = draw({item});  // the first draw leaves it to the renderer
        const std::vector<Uint8> byCopy = draw({item});
        EXPECT_EQ(byRenderer, byCopy) << c.what;
        EXPECT_NE(byCopy, sky) << c.what << " is drawn at all";
    }
}

}  // namespace
