/*
 * Checks how scenes replace each other, at once or in the background, and what outlives the
 * change. The fixture registers two scenes as builder functions and starts each test inside the
 * first, with a surviving object beside it. Loads are only requests: tests run frames to let them
 * happen, then look objects up by name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "tests/platform/JournalScript.h"

namespace {

// Two scenes, each a root with a journal script and a child, and one object that survives changes.
class SceneLoadTest : public ::testing::Test {
protected:
    SceneLoadTest() {
        for (const std::string name : {"Home", "Game"}) {
            // The name is captured by value because the builder runs long after the loop variable
            // is gone.
            engine.registerScene(name, [this, name](Engine& e) {
                GameObject& root = e.createObject(name + "Root");
                root.addComponent<JournalScript>(journal, name);
                e.createObject(name + "Child", &root.transform());
            });
        }
        engine.loadScene("Home");
        // The load takes effect as this frame ends, so Home is awake but not started; that is why
        // Home.start opens the first test's journal.
        engine.runFrame();
        GameObject& music = engine.createObject("Music");
        // Just the root is marked; its child must survive through its parent.
        music.setSurvivesSceneChange(true);
        engine.createObject("MusicSource", &music.transform());
        journal.clear();
    }

    bool has(const Journal& lines, const std::string& line) const {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    // Declared before the engine so that it is still alive when the engine's teardown writes the
    // last hooks.
    Journal journal;
    Engine engine;
};

TEST_F(SceneLoadTest, LoadSwapsAtTheEndOfTheFrameAndKeepsSurvivors) {
    ASSERT_EQ(engine.activeScene(), "Home");
    // This pointer dangles after the next frame, which destroys the Home scene.
    auto* home = engine.find("HomeRoot")->getComponent<JournalScript>();
    home->onUpdate = [this](JournalScript&) { engine.loadScene("Game"); };
    engine.runFrame();

    const Journal expected{"Home.start",     "Home.update", "Home.lateUpdate", "Home.onDisable",
                           "Home.onDestroy", "Game.awake",  "Game.onEnable"};
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(engine.activeScene(), "Game");
    EXPECT_EQ(engine.find("HomeRoot"), nullptr);
    EXPECT_EQ(engine.find("HomeChild"), nullptr);
    EXPECT_NE(engine.find("GameChild"), nullptr);
    ASSERT_NE(engine.find("Music"), nullptr);
    EXPECT_NE(engine.find("Music")->transform().find("MusicSource"), nullptr);
    // GameRoot, GameChild, Music and MusicSource.
    EXPECT_EQ(engine.objectCount(), 4u);

    journal.clear();
    engine.runFrame();
    EXPECT_EQ(journal.front(), "Game.start");
}

TEST_F(SceneLoadTest, BackgroundLoadFinishesOverTheNextFramesThenSwaps) {
    const std::shared_ptr<SceneLoad> load = engine.loadSceneAsync("Game");
    EXPECT_FALSE(load->isDone);
    float lastProgress = load->progress();
    EXPECT_LT(lastProgress, 1.0f);

    engine.runFrame();
    EXPECT_FALSE(load->isDone) << "a background load takes more than the frame it was asked in";
    int frames = 1;
    // The limit of ten frames turns a load that does not finish into a failure instead of an
    // endless loop. Until it is done, the old scene must stay whole and progress may not fall.
    while (!load->isDone && frames < 10) {
        EXPECT_EQ(engine.activeScene(), "Home");
        EXPECT_NE(engine.find("HomeRoot"), nullptr);
        EXPECT_GE(load->progress(), lastProgress);
        lastProgress = load->progress();
        engine.runFrame();
        ++frames;
    }
    ASSERT_TRUE(load->isDone);
    EXPECT_EQ(load->progress(), 1.0f);
    EXPECT_EQ(engine.activeScene(), "Game");
    EXPECT_EQ(engine.find("HomeRoot"), nullptr);
    EXPECT_NE(engine.find("GameRoot"), nullptr);
    EXPECT_NE(engine.find("Music"), nullptr);
}

TEST_F(SceneLoadTest, UnknownSceneIsLoggedAndChangesNothing) {
    engine.loadScene("Nowhere");
    engine.runFrame();
    EXPECT_EQ(engine.activeScene(), "Home");
    EXPECT_NE(engine.find("HomeRoot"), nullptr);
    ASSERT_FALSE(engine.log().lines().empty());
    EXPECT_NE(engine.log().lines().back().find("Nowhere"), std::string::npos);
}

}  // namespace
