/*
 * Tests the way into the game from the command line and through the front end. The option tests
 * look at the parsed flags alone; the window test opens the game at its start-up screen and walks
 * on to the map with mouse events pushed into SDL's queue. Each event is followed by a frame that
 * lets the game take it in, and the results are read from the session's dump.
 */
#include "support/WindowFixture.h"

#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "scenes/levelmap/LevelSelectScene.h"
#include "support/JsonReader.h"
#include "window/GameOptions.h"

namespace {

GameOptions parsed(std::vector<std::string> args) {
    std::vector<char*> argv{const_cast<char*>("linklings")};
    for (std::string& a : args) argv.push_back(a.data());
    GameOptions options;
    // parse returns an error message or nothing, so false here means the arguments were accepted.
    EXPECT_FALSE(GameOptions::parse(static_cast<int>(argv.size()), argv.data(), options));
    return options;
}

TEST(FrontOptions, TheGameStartsAtTheStartUpScreenUnlessALevelIsNamed) {
    EXPECT_TRUE(parsed({}).startup);
    EXPECT_TRUE(parsed({"--seed", "3"}).startup);
    EXPECT_FALSE(parsed({"--level", "12"}).startup);
    EXPECT_FALSE(parsed({}).fps);
    EXPECT_TRUE(parsed({"--fps"}).fps);
}

// The front end in an offscreen window, with presses made of real SDL mouse events.
class FrontWindowTest : public WindowTest {
protected:
    GameApp& openFromStart(bool fps = false) {
        GameOptions options;
        options.scriptFile = "-";
        options.startup = true;
        options.fps = fps;
        options.seed = 1;
        options.storeFile = folder_.path() / "progress.txt";
        GameApp::Problem problem;
        app_ = GameApp::open(options, {false, false}, problem);
        if (!app_) ADD_FAILURE() << "cannot open the game: " << problem.text;
        return *app_;
    }
    void seconds(double s) { engine().runSeconds(s); }
    // Dumps the session anew on each call, so a value kept from before, such as `view`, can be
    // compared with the current one.
    JsonValue map() { return JsonValue::parse(session().dump())["map"]; }
    Vector3 levelAt(int level) { return engine().find("Level-" + std::to_string(level))->transform().position(); }
};

TEST_F(FrontWindowTest, TheWindowGoesFromTheStartToTheMapWhereADragScrollsAndATapOpensTheDialog) {
    openFromStart(true);
    seconds(3.2);
    ASSERT_EQ(engine().activeScene(), "HomeScene");
    clickCanvas(0.0f, -40.0f);  // the play button
    seconds(1.3);
    ASSERT_EQ(engine().activeScene(), "LevelSelect");
    const double view = map()["view"].asNumber();

    // Pull the map down from level 1: the view climbs, and the release over level 1 opens nothing.
    const SDL_Point press = windowPointOf(levelAt(1));
    pushMouse(SDL_MOUSEBUTTONDOWN, press);
    session().frame();
    // Six moves of 25 points each bring the pointer 150 points down, which is exactly where the
    // button is then released.
    for (int step = 1; step <= 6; ++step) {
        pushMouse(SDL_MOUSEMOTION, {press.x, press.y + 25 * step});
        session().frame();
    }
    pushMouse(SDL_MOUSEBUTTONUP, {press.x, press.y + 150});
    session().frame();
    seconds(1.0);
    EXPECT_GT(map()["view"].asNumber(), view + 1.5);
    EXPECT_TRUE(map()["dialog"].isNull());

    engine().find("MapCamera")->getComponent<LevelSelectScene>()->SetViewY(LevelSelectScene::minCam);
    // Worked out again after SetViewY, because moving the view changes where level 1 lies in the
    // window.
    const SDL_Point tap = windowPointOf(levelAt(1));
    pushMouse(SDL_MOUSEBUTTONDOWN, tap);
    session().frame();
    pushMouse(SDL_MOUSEBUTTONUP, tap);
    session().frame();
    session().frame();
    EXPECT_EQ(map()["dialog"].asInt(), 1);
    seconds(0.6);
    // Canvas coordinates start at the centre with y up: in a 480 x 800 window this is the point
    // (240 + 182, 400 - 212) = (422, 188).
    clickCanvas(182.0f, 212.0f);  // the dialog's close button
    seconds(0.6);
    EXPECT_TRUE(map()["dialog"].isNull());
    EXPECT_NE(engine().find("FPS"), nullptr) << "--fps shows the frame rate over every scene";
}

}  // namespace
