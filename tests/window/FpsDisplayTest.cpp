#include "support/WindowFixture.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstddef>

#include "game/FrontScenes.h"
#include "platform/GameObject.h"

namespace {

struct Box {
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    bool empty() const { return right < left; }
    bool meets(const Box& other) const {
        return !empty() && left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
};

SDL_Surface* loadRgba(const std::filesystem::path& png) {
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    if (!loaded) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    return rgba;
}

// Where two pictures of one size differ.
Box differingPixels(const std::filesystem::path& a, const std::filesystem::path& b) {
    Box box;
    SDL_Surface* first = loadRgba(a);
    SDL_Surface* second = loadRgba(b);
    if (first && second && first->w == second->w && first->h == second->h) {
        for (int y = 0; y < first->h; ++y) {
            const std::ptrdiff_t row = static_cast<std::ptrdiff_t>(y) * first->pitch;
            const auto* p = static_cast<const Uint8*>(first->pixels) + row;
            const auto* q = static_cast<const Uint8*>(second->pixels) + row;
            for (int x = 0; x < first->w; ++x)
                if (const std::ptrdiff_t at = 4 * static_cast<std::ptrdiff_t>(x);
                    !std::equal(p + at, p + at + 4, q + at)) {
                    box.left = std::min(box.left, static_cast<float>(x));
                    box.right = std::max(box.right, static_cast<float>(x + 1));
                    box.top = std::min(box.top, static_cast<float>(y));
                    box.bottom = std::max(box.bottom, static_cast<float>(y + 1));
                }
        }
    }
    SDL_FreeSurface(first);
    SDL_FreeSurface(second);
    return box;
}

}  // namespace

// The frame rate's text lies where nothing of the game scene is drawn: not over the HUD, its
// labels, the board, the pause button or the ad banner; only over the whole-window background.
TEST_F(WindowTest, TheFrameRateCoversNothingOfTheGameScene) {
    open(1, 1);
    FrontScenes::createFpsDisplay(engine());
    ASSERT_TRUE(session().runUntilStarted());
    // The board stands still (the hint's pulse and the pieces' idle moves follow game time), so
    // the two pictures differ only by the frame rate's text.
    engine().time().setTimeScale(0.0f);
    engine().runFrames(60);  // the rate has been measured and shows
    GameObject* fps = engine().find("FPS");
    ASSERT_NE(fps, nullptr);

    std::string problem;
    const auto with = folder_.path() / "with.png";
    const auto without = folder_.path() / "without.png";
    ASSERT_TRUE(window().saveScreenshot(with, problem)) << problem;
    fps->setActive(false);
    engine().runFrames(1);
    ASSERT_TRUE(window().saveScreenshot(without, problem)) << problem;
    const Box text = differingPixels(with, without);
    ASSERT_FALSE(text.empty()) << "the frame rate drew nothing";

    const float windowArea = static_cast<float>(window().pixelWidth()) * static_cast<float>(window().pixelHeight());
    for (const DrawItem& item : window().shownList()) {
        if (item.kind == DrawItem::Kind::Text || item.kind == DrawItem::Kind::Line ||
            item.width * item.height >= 0.9f * windowArea)
            continue;
        const Box drawn{item.x - item.width * 0.5f, item.y - item.height * 0.5f, item.x + item.width * 0.5f,
                        item.y + item.height * 0.5f};
        EXPECT_FALSE(text.meets(drawn)) << "the frame rate covers " << item.name;
    }
}
