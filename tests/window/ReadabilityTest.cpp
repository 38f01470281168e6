#include "support/WindowFixture.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "board/MapController.h"
#include "platform/BoxCollider2D.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/sdl/SdlPaths.h"
#include "platform/sdl/TextCache.h"
#include "play/GameplayController.h"
#include "scenes/game/GameSceneController.h"
#include "sim/ButtonFinder.h"
#include "window/GameOptions.h"

namespace {

// The font's small letters stand 0.515 of its size high, its capitals and figures 0.7.
constexpr float kSmallLetterHeight = 0.515f;
constexpr float kCapitalHeight = 0.7f;
constexpr float kLeastLetterPoints = 11.0f;
constexpr float kLeastButtonPoints = 44.0f;
// The cream of the light panels at its darkest: their text must read against it.
constexpr Color kCream{0xF0 / 255.0f, 0xD9 / 255.0f, 0xA8 / 255.0f, 1.0f};

double channel(float c) { return c <= 0.03928f ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double luminance(const Color& c) { return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b); }
double contrast(const Color& a, const Color& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool hasSmallLetters(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return std::islower(static_cast<unsigned char>(c)); });
}

float top(const DrawItem& item) { return item.y - item.height * 0.5f; }
float bottom(const DrawItem& item) { return item.y + item.height * 0.5f; }

// Whether what is drawn right under the point, before `upTo` in the list, is a light panel.
bool onLightPanel(const std::vector<DrawItem>& list, std::size_t upTo, float x, float y) {
    for (std::size_t i = upTo; i-- > 0;) {
        const DrawItem& item = list[i];
        if (item.kind != DrawItem::Kind::Sprite || !item.onCanvas || !item.contains(x, y)) continue;
        const float down = (y - top(item)) / item.height;
        // A popup's title ribbon is red, from a tenth to a quarter of the way down it; the start
        // banner's band is blue, its top 40 %.
        if (item.name == "PopupPanel") return down < 0.1f || down > 0.28f;
        if (item.name == "ObjectiveBanner") return down > 0.4f;
        return item.name == "HudPill" || item.name == "HudBadge" || item.name == "AdInterstitial";
    }
    return false;
}

// The game on a 360 x 640 phone, from its start, with presses as a player makes them.
class Readability : public WindowTest {
protected:
    void openAt(int width, int height, bool startup = true, int level = 1) {
        GameOptions options;
        options.scriptFile = "-";
        options.startup = startup;
        options.level = level;
        options.seed = 1;
        options.width = width;
        options.height = height;
        options.storeFile = folder_.path() / "progress.txt";
        GameApp::Problem problem;
        app_ = GameApp::open(options, {false, false}, problem);
        ASSERT_TRUE(app_) << problem.text;
    }
    void seconds(double s) { engine().runSeconds(s); }
    void tap(const std::string& name) {
        Button* button = ButtonFinder::reachableNamed(engine(), name);
        ASSERT_TRUE(button) << name << " is not showing";
        button->click();
        engine().runFrame();
    }
    float pointsPerPixel() {
        return static_cast<float>(window().pointHeight()) / static_cast<float>(window().pixelHeight());
    }

    // Every text readable, on light panels dark, and every button that shows large enough to
    // see and to hit.
    void checkScreen(const std::string& screen) {
        SCOPED_TRACE(screen);
        const std::vector<DrawItem>& list = window().shownList();
        const float k = pointsPerPixel();
        int texts = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const DrawItem& item = list[i];
            if (item.kind != DrawItem::Kind::Text) continue;
            ++texts;
            const float letters = static_cast<float>(item.rasterHeight) * item.scaleY * k *
                                  (hasSmallLetters(item.name) ? kSmallLetterHeight : kCapitalHeight);
            EXPECT_GE(letters, kLeastLetterPoints) << '"' << item.name << '"';
            if (onLightPanel(list, i, item.x, item.y)) {
                EXPECT_GE(contrast(item.color, kCream), 4.5) << '"' << item.name << "\" on a light panel";
            }
        }
        EXPECT_GT(texts, 0);
        for (Button* button : ButtonFinder::reachable(engine())) {
            const GameObject& obj = button->gameObject();
            const auto drawn = std::find_if(list.begin(), list.end(), [&obj](const DrawItem& item) {
                return item.objectId == obj.id() && item.kind == DrawItem::Kind::Sprite;
            });
            if (drawn != list.end()) {
                EXPECT_GE(drawn->width * k, kLeastButtonPoints) << obj.name();
                EXPECT_GE(drawn->height * k, kLeastButtonPoints) << obj.name();
            }
            // A button of the world is pressed through its box; one of the interface where it is drawn.
            const auto* box = obj.getComponent<BoxCollider2D>();
            if (box && drawn != list.end() && !drawn->onCanvas) {
                const float perUnit = static_cast<float>(window().pixelHeight()) / Camera::kViewHeight * k;
                EXPECT_GE(box->worldWidth() * perUnit, kLeastButtonPoints) << obj.name();
                EXPECT_GE(box->worldHeight() * perUnit, kLeastButtonPoints) << obj.name();
            }
        }
    }

    const DrawItem* drawnItem(const std::string& sprite) {
        for (const DrawItem& item : window().shownList())
            if (item.name == sprite && item.kind == DrawItem::Kind::Sprite) return &item;
        return nullptr;
    }
};

}  // namespace

TEST_F(Readability, EveryScreenOfASmallPhoneIsReadableAndItsButtonsLargeEnough) {
    openAt(360, 640);
    seconds(1.0);
    checkScreen("loading");
    seconds(2.5);
    checkScreen("home");
    tap("TutorialButton");
    seconds(0.7);
    checkScreen("tutorial");
    tap("TutorialNext");
    checkScreen("tutorial, second page");
    tap("TutorialClose");
    tap("PlayButton");
    seconds(1.5);
    checkScreen("map");
    tap("Level-1");
    seconds(0.7);
    checkScreen("play dialog");
    tap("PlayButton");
    seconds(2.2);
    checkScreen("start banner");
    ASSERT_TRUE(session().runUntilStarted());
    seconds(0.3);
    checkScreen("level");

    // The pause button stands well clear of the ad banner under it, and of the board's bottom right
    // corner beside it: its round face, 0.46 of its picture across, keeps a finger's edge away.
    const DrawItem* pause = drawnItem("RoundButtonOrange");
    const DrawItem* banner = drawnItem("AdBanner");
    ASSERT_TRUE(pause && banner);
    EXPECT_GE((top(*banner) - bottom(*pause)) * pointsPerPixel(), 16.0f);
    const SDL_Point corner = windowPointOf(
        session().scene().board->BoardRoot->transformPoint({MapController::GRID_SIZE * MapController::MAP_WIDTH,
                                                            -MapController::GRID_SIZE * MapController::MAP_HEIGHT, 0}));
    const float k = pointsPerPixel();
    const float gap =
        std::hypot(pause->x * k - static_cast<float>(corner.x), pause->y * k - static_cast<float>(corner.y)) -
        0.46f * pause->width * k;
    EXPECT_GE(gap, 6.0f) << "clear of the board's corner";

    session().scene().flow->PauseGame();
    seconds(0.7);
    checkScreen("pause");
    session().scene().flow->UnPauseGame();
    seconds(0.7);
    GameSceneController::WinStreak = GameSceneController::RATE_EVERY_WINS - 1;
    session().scene().play->FinishGame(true);
    seconds(0.3);
    checkScreen("well done");
    session().runUntilSettled();
    seconds(1.0);
    checkScreen("victory");
    seconds(1.5);
    checkScreen("rate popup");
    tap("LaterButton");
    seconds(0.6);
    tap("RestartButton");
    ASSERT_TRUE(session().runUntilStarted());
    session().scene().play->FinishGame(false);
    session().runUntilSettled();
    seconds(1.0);
    checkScreen("failure");
    tap("MenuButton");
    seconds(1.2);
    checkScreen("interstitial");
    GameSceneController::WinStreak = 0;
}

// On a tablet and a desktop window, the bars span the window and the backdrops cover it, in their
// own proportions.
TEST_F(Readability, OnWindowsOfOtherShapesBarsSpanTheWindowAndBackdropsCoverIt) {
    for (const auto& [width, height] : {std::pair{768, 1024}, std::pair{1280, 720}, std::pair{390, 844}}) {
        std::ostringstream size;
        size << width << "x" << height;
        SCOPED_TRACE(size.str());
        openAt(width, height, false);
        ASSERT_TRUE(session().runUntilStarted());
        seconds(0.2);
        for (const char* bar : {"HudFrame", "AdBanner"}) {
            const DrawItem* item = drawnItem(bar);
            ASSERT_TRUE(item) << bar;
            EXPECT_LE(item->x - item->width * 0.5f, 0.0f) << bar;
            EXPECT_GE(item->x + item->width * 0.5f, width) << bar;
        }
        const DrawItem* sky = drawnItem("GameBackground");
        ASSERT_TRUE(sky);
        EXPECT_LE(sky->x - sky->width * 0.5f, 0.5f);
        EXPECT_GE(sky->x + sky->width * 0.5f, width - 0.5f);
        EXPECT_LE(top(*sky), 0.5f);
        EXPECT_GE(bottom(*sky), height - 0.5f);
        // What shows of the 1440 x 800 picture keeps its proportions: it is not stretched.
        const float shownWidth = (sky->cropRight - sky->cropLeft) * 1440.0f;
        const float shownHeight = (sky->cropBottom - sky->cropTop) * 800.0f;
        EXPECT_NEAR(sky->width / sky->height, shownWidth / shownHeight, 0.01f);
        app_.reset();
    }
}

// A change of scene shows the screen before over the new one, fading out over a quarter second.
TEST_F(Readability, AChangeOfSceneCrossFadesFromTheScreenBefore) {
    openAt(480, 800);
    seconds(2.9);
    auto fade = [this]() -> const DrawItem* {
        const auto& list = window().shownList();
        return !list.empty() && list.back().kind == DrawItem::Kind::Snapshot ? &list.back() : nullptr;
    };
    EXPECT_EQ(fade(), nullptr);
    for (int f = 0; f < 60 && engine().activeScene() != "HomeScene"; ++f) engine().runFrame();
    ASSERT_EQ(engine().activeScene(), "HomeScene");
    float before = 1.0f;
    int fading = 0;
    for (engine().runFrame(); fade() && fading < 60; engine().runFrame()) {
        ++fading;
        EXPECT_LE(fade()->color.a, before);
        before = fade()->color.a;
    }
    EXPECT_NEAR(fading, 15, 1) << "a quarter of a second";
    EXPECT_LT(before, 0.1f) << "faded all the way";
}

// A long line breaks between words into the fewest lines that fit, as even as they can be.
TEST_F(Readability, ALongTextBreaksIntoEvenLinesBetweenWords) {
    openAt(480, 800, false);
    Log log;
    TextCache text(nullptr, findAssetsFolder().value_or("assets") / "fonts", log);
    ASSERT_TRUE(text.hasFont());
    const std::string goal = "Collect all the required in 20 moves.";
    EXPECT_EQ(text.wrapLines(goal, 29, 2000), std::vector<std::string>{goal});
    EXPECT_EQ(text.wrapLines(goal, 29, 400), (std::vector<std::string>{"Collect all the", "required in 20 moves."}));
    EXPECT_EQ(text.wrapLines("Unbreakable words", 29, 10), (std::vector<std::string>{"Unbreakable", "words"}));
}
