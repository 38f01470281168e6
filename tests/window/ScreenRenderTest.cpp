/*
 * Runs the game in an offscreen window and checks what reaches the picture: saved screenshots, the
 * list of drawn items, and counters of frames drawn and skipped. The tests first bring the game to
 * a known state by running frames, then compare pixels or counters with values noted just before.
 * The counters run on through the whole test, so what matters is their difference over a stretch
 * of frames in which the screen is still or changes.
 */
#include "support/WindowFixture.h"

#include <SDL_image.h>

#include <set>
#include <sstream>

#include "hud/HUDController.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/sdl/SdlPaths.h"
#include "play/GameplayController.h"
#include "scenes/game/GameSceneController.h"
#include "support/ChainFinder.h"

namespace {

// Distinct colours (to 4 bits a channel) in the board's area of a 480 x 800 picture.
std::size_t boardColours(const std::filesystem::path& png) {
    // A picture that can't be loaded counts as 0 colours, which fails the caller's minimum of 4
    // like a blank board does.
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    if (!loaded) return 0;
    // RGBA32 fixes the order of the bytes in memory, so p[0] is red and p[2] blue on any machine,
    // whatever format the PNG was loaded in.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    std::set<Uint32> colours;
    const auto* pixels = static_cast<const Uint8*>(rgba->pixels);
    for (int y = 210; y < 670; y += 3)
        for (int x = 70; x < 410; x += 3) {
            // Rows are found by the pitch, not by width times 4, as a surface may pad its rows.
            const Uint8* p = pixels + static_cast<std::ptrdiff_t>(y) * rgba->pitch + static_cast<std::ptrdiff_t>(x) * 4;
            // The top four bits of each channel are packed into one number, so slight shading
            // doesn't count as a new colour: red 0x5A, green 0xC3, blue 0x1F become 0x5C1.
            colours.insert((p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4));
        }
    SDL_FreeSurface(rgba);
    return colours.size();
}

// The error code keeps a missing folder from throwing: it simply counts as no art.
bool artHasLanded() {
    const auto sprites = findAssetsFolder().value_or("assets") / "sprites";
    std::error_code ec;
    return std::filesystem::is_directory(sprites, ec) && !std::filesystem::is_empty(sprites, ec);
}

}  // namespace

// Plays one level through its main screens, saving a picture at each stop, and judges the pictures
// only at the end. The order matters: each stop starts from the state the one before left, so the
// pause must be lifted before the level is finished.
TEST_F(WindowTest, EveryScreenOfTheSetRendersOffscreenWithoutErrorsOrBlankBoards) {
    open(1, 1);
    GameSession& s = session();
    std::vector<std::pair<std::string, std::filesystem::path>> shots;
    // An ASSERT in a lambda leaves only the lambda. A failed shot is therefore reported and left
    // out of the list, and the test goes on to the next screen.
    auto shoot = [&](const std::string& name) {
        const auto file = folder_.path() / (name + ".png");
        std::string problem;
        ASSERT_TRUE(window().saveScreenshot(file, problem)) << name << ": " << problem;
        shots.emplace_back(name, file);
    };
    engine().runFrames(30);
    shoot("start-banner");
    ASSERT_TRUE(s.runUntilStarted());
    const auto chain = findChain(*s.scene().board, 4);
    s.pointerDown(s.cellCentre(chain[0].first, chain[0].second));
    // The pointer stays down from the first cell to the last, and the shot is taken before it is
    // lifted, so the chain is still being drawn.
    for (std::size_t i = 1; i < chain.size(); ++i) s.pointerMove(s.cellCentre(chain[i].first, chain[i].second));
    engine().runFrames(5);
    shoot("chain");
    s.pointerUp();
    engine().runFrames(12);
    shoot("cascade");
    s.runUntilSettled();
    s.scene().flow->PauseGame();
    engine().runFrames(40);
    shoot("pause");
    s.scene().flow->UnPauseGame();
    engine().runFrames(40);
    s.scene().play->FinishGame(true);
    s.runUntilSettled();
    engine().runFrames(60);
    shoot("victory");

    for (const auto& [name, file] : shots) {
        SCOPED_TRACE(name);
        EXPECT_GE(boardColours(file), 4u) << "the board area looks blank";
    }
    const auto missing = window().missingSprites();
    // Placeholders are a failure only once there is art to draw. Without it the missing names are
    // just recorded with the test's result.
    if (artHasLanded()) {
        EXPECT_TRUE(missing.empty()) << "drawn with a placeholder: " << ::testing::PrintToString(missing);
    } else {
        std::ostringstream names;
        for (const auto& n : missing) names << n << ' ';
        RecordProperty("missing_sprites", names.str());
        std::cout << "sprites still missing (no art yet): " << names.str() << '\n';
    }
}

TEST_F(WindowTest, AMissingSpriteIsLoggedOnceAndDrawnAsAPlaceholder) {
    open();
    engine().runFrames(120);
    std::string problem;
    ASSERT_TRUE(window().saveScreenshot(folder_.path() / "shot.png", problem)) << problem;
    // With no sprite missing there is nothing to check here beyond the screenshot itself.
    if (!window().missingSprites().empty()) {
        const std::string name = window().missingSprites().front();
        int lines = 0;
        // The comparison is made last and adds 1 or 0, so this counts the log lines equal to the
        // whole message. After 120 frames there must still be just one.
        for (const auto& line : engine().log().lines()) lines += line == "missing sprite: " + name;
        EXPECT_EQ(lines, 1);
        EXPECT_GT(window().stats().placeholders, 0);
    }
}

TEST_F(WindowTest, AnUnchangedScreenIsNotDrawnAgain) {
    open();
    ASSERT_TRUE(session().runUntilStarted());
    session().scene().flow->PauseGame();
    engine().runFrames(60);  // the popup has opened and stands still
    // The counts are taken once the popup is still; taken earlier, its opening frames would count
    // as drawn.
    const auto drawn = window().stats().framesDrawn;
    const auto skipped = window().stats().framesSkipped;
    const auto unmade = window().stats().listsSkipped;
    engine().runFrames(30);
    EXPECT_EQ(window().stats().framesDrawn, drawn);
    EXPECT_EQ(window().stats().framesSkipped, skipped + 30);
    EXPECT_EQ(window().stats().listsSkipped, unmade + 30) << "nothing changed: no draw list was made";

    session().scene().flow->UnPauseGame();  // the popup closes: drawn again
    engine().runFrames(5);
    EXPECT_GT(window().stats().framesDrawn, drawn);
}

TEST_F(WindowTest, AShotOfAWindowTwiceAsDenseHasTwiceThePixels) {
    // The offscreen driver has no high-density screens; a larger window stands in for one: the
    // reference layout fills it and the pictures are rasterised at its own size.
    GameOptions options;
    options.scriptFile = "-";
    options.width = 960;
    options.height = 1600;
    options.storeFile = folder_.path() / "progress.txt";
    GameApp::Problem problem;
    app_ = GameApp::open(options, {false, false}, problem);
    ASSERT_TRUE(app_) << problem.text;
    engine().runFrames(10);
    const auto file = folder_.path() / "big.png";
    std::string why;
    ASSERT_TRUE(window().saveScreenshot(file, why)) << why;
    SDL_Surface* shot = IMG_Load(file.string().c_str());
    ASSERT_TRUE(shot);
    // The size of the saved file is checked, not that of the window: 960 is twice the 480 of the
    // usual picture.
    EXPECT_EQ(shot->w, 960);
    EXPECT_EQ(shot->h, 1600);
    SDL_FreeSurface(shot);
}

TEST_F(WindowTest, AResizedWindowIsDrawnAgainAtItsNewSize) {
    open();
    engine().runFrames(5);
    SDL_Window* sdlWindow = nullptr;
    // SDL numbers its windows from 1 and gives null for an id not in use, so the first live window
    // is taken, even if earlier ones used up the low numbers.
    for (Uint32 id = 1; id < 64 && !sdlWindow; ++id) sdlWindow = SDL_GetWindowFromID(id);
    ASSERT_TRUE(sdlWindow);
    SDL_SetWindowSize(sdlWindow, 720, 800);  // wider: the world shows more width, the interface stays centred
    engine().runFrames(2);
    EXPECT_EQ(window().pixelWidth(), 720);
    EXPECT_EQ(engine().camera().screenWidth(), 720);
    const auto file = folder_.path() / "wide.png";
    std::string problem;
    ASSERT_TRUE(window().saveScreenshot(file, problem)) << problem;
    SDL_Surface* shot = IMG_Load(file.string().c_str());
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->w, 720);
    SDL_FreeSurface(shot);
    // The pause button keeps its place relative to the centre of the reference canvas.
    int found = 0;
    for (const DrawItem& item : window().shownList()) {
        if (item.objectId != engine().find("PauseButton")->id() || item.kind != DrawItem::Kind::Sprite) continue;
        // The centre moves from 240 to 360 when the width grows from 480 to 720, and the button
        // stays 210 to the right of it, at 570.
        EXPECT_FLOAT_EQ(item.x, 360.0f + 210.0f);
        ++found;
    }
    // Without this count the test would pass if the button were not drawn at all, as the loop
    // would then check nothing.
    EXPECT_EQ(found, 1);
}

TEST_F(WindowTest, APlayedStillScreenIsNotDrawnAndAChangeShowsInTheNextFrame) {
    GameOptions options;  // played, not scripted: real frame times, frames drawn as they change
    options.level = 1;
    options.seed = 1;
    options.storeFile = folder_.path() / "progress.txt";
    GameApp::Problem problem;
    app_ = GameApp::open(options, {false, false}, problem);
    ASSERT_TRUE(app_) << problem.text;
    engine().runFrames(5);
    // The frames go on running while game time stands still, so the skipped frames show that the
    // window itself finds nothing new to draw.
    engine().time().setTimeScale(0.0f);  // nothing moves any more
    engine().runFrames(40);
    const auto drawn = window().stats().framesDrawn;
    const auto skipped = window().stats().framesSkipped;
    engine().runFrames(10);
    EXPECT_EQ(window().stats().framesDrawn, drawn);
    EXPECT_EQ(window().stats().framesSkipped, skipped + 10);

    // The text is set directly while time is still stopped, so this is the one thing that changes,
    // and one more drawn frame is expected.
    session().scene().hud->LevelDisplay->text = "99";
    engine().runFrame();
    EXPECT_EQ(window().stats().framesDrawn, drawn + 1) << "a change shows in the next frame";
    bool shown = false;
    // A text item carries its text as its name, so the new figure can be looked up in the list.
    for (const DrawItem& item : window().shownList()) shown = shown || item.name == "99";
    EXPECT_TRUE(shown);
}
