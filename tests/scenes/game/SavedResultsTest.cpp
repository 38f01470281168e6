/*
 * Checks how a won level reaches the store, first inside the game and then through the simulator
 * run as a separate process. WatchedStore takes the place of the engine's store to count the
 * writes or report them as failed, and a one-move win triggers the save. The simulator tests write
 * a script and a store file to a level folder, then judge the run by its exit status, its error
 * lines and the JSON it dumps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/MemoryKeyValueStore.h"
#include "platform/Text.h"
#include "sim/ScriptRunner.h"
#include "support/FlowGame.h"
#include "support/SimProcess.h"

namespace {

// The top row's three blue monsters win the level in one move.
const std::vector<std::string> kBoard = {"61 61 61 63 63 63", "63 62 63 62 63 62", "62 63 62 63 62 63",
                                         "63 62 63 62 63 62", "62 63 62 63 62 63", "63 62 63 62 63 62",
                                         "62 63 62 63 62 63", "63 62 63 62 63 62"};

// Only the limit, the objective and the grid matter here; the kind of limit and the star scores
// keep the defaults of LevelSpec.
LevelSpec threeBlueLevel() {
    LevelSpec spec;
    spec.limit = -4;  // one move
    spec.objectives = {3, 0, 0, 0, 0, 0, 0, 0, 0};
    spec.grid = kBoard;
    return spec;
}

// Counts the writes, and fails them when asked to.
class WatchedStore : public MemoryKeyValueStore {
public:
    // The flag is fixed for the store's life: it fails all its writes or none.
    explicit WatchedStore(bool failing) : failing_(failing) {}
    // The entries are recorded and kept in memory even when the write is reported as failed, so
    // the game can still read the values back and only the report differs.
    bool setInts(const Entries& entries) override {
        writes.push_back(entries);
        MemoryKeyValueStore::setInts(entries);
        return !failing_;
    }
    // True only after a first write was attempted, so a failing store looks healthy until the game
    // tries to save.
    bool saveFailed() const override { return failing_ && !writes.empty(); }
    // One element for each call, so its size is the number of writes and each element shows what
    // was saved together.
    std::vector<Entries> writes;

private:
    bool failing_;
};

void win(FlowGame& game) {
    game.runUntilStarted();
    game.chain({{0, 0}, {0, 1}, {0, 2}});
    ASSERT_TRUE(game.play().isEnded);
    // Time for the popup, and the notice if there is one, to come up before the caller looks.
    game.seconds(2);
}

// Skips texts that are hidden themselves or sit under a hidden parent, so a notice that exists but
// is switched off does not count.
std::vector<std::string> textsShown(Engine& engine) {
    std::vector<std::string> texts;
    for (GameObject* obj : engine.sceneOrder())
        if (const Text* t = obj->getComponent<Text>(); t && obj->activeInHierarchy()) texts.push_back(t->text);
    return texts;
}

bool has(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

TEST(SavedResults, AWinIsSavedInOneWrite) {
    FlowGame game(threeBlueLevel(), 7);
    auto owned = std::make_unique<WatchedStore>(false);
    // The engine takes ownership in the next step, so this reference is kept to look at the
    // writes. It is valid as long as the engine holds this store.
    WatchedStore& store = *owned;
    game.engine().setStore(std::move(owned));
    win(game);
    ASSERT_EQ(store.writes.size(), 1u) << "a kill between separate writes would leave half a win";
    // The three entries are the level's best score, its stars and the unlock of level 8.
    EXPECT_EQ(store.writes[0].size(), 3u);
    EXPECT_EQ(store.getInt("LevelStar-7"), 0);
    EXPECT_EQ(store.getInt("LevelUnlocked-8"), 1);
    EXPECT_FALSE(has(textsShown(game.engine()), GameSceneController::SAVE_NOTICE_TEXT));
}

TEST(SavedResults, AWinThatCannotBeSavedShowsANoticeAndTheGameGoesOn) {
    FlowGame game(threeBlueLevel(), 7);
    game.engine().setStore(std::make_unique<WatchedStore>(true));
    win(game);
    EXPECT_TRUE(has(textsShown(game.engine()), GameSceneController::SAVE_NOTICE_TEXT));
    EXPECT_TRUE(FlowGame::showing(game.flow().WinPopup));
    // The store goes on reporting a failed save after this, yet the new scene starts without the
    // notice: it belongs to the win whose save failed.
    game.flow().RestartGame();
    game.frames(3);
    EXPECT_FALSE(has(textsShown(game.engine()), GameSceneController::SAVE_NOTICE_TEXT)) << "it ends with the scene";
}

// A store that cannot be written must not stop the run: the script reaches its dump each time, and
// only the exit status and the error lines tell the cases apart.
TEST(SavedResults, TheSimulatorEndsWithItsOwnStatusWhenASaveFailed) {
    LevelFiles data(threeBlueLevel());
    const auto script = data.folder() / "win.txt";
    // The unnamed stream closes at the end of the statement, so the script is complete on disk
    // before the simulator reads it. It drags over the three winning cells, waits for the save and
    // then dumps.
    std::ofstream(script) << "drag 0,0 0,1 0,2\nseconds 2\ndump\n";
    const struct {
        const char* name;
        std::filesystem::path store;
        int status;
        int told;  // lines on standard error that say so
    } cases[] = {
        {"store in a folder that exists", data.folder() / "progress.txt", 0, 0},
        {"store in a missing folder", data.folder() / "missing" / "progress.txt", kSaveFailedStatus, 1},
        {"store that is a folder", data.folder() / "MapData", kSaveFailedStatus, 2},  // cannot read; not saved
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SimRun run =
            runSim({"--data", data.folder().string(), "--store", c.store.string(), "--script", script.string()});
        EXPECT_EQ(run.status, c.status) << run.err;
        ASSERT_EQ(run.dumps().size(), 1u) << "the run itself went through";
        // All error lines are counted, so an unexpected message fails the case as well.
        EXPECT_EQ(static_cast<int>(run.errLines().size()), c.told) << run.err;
    }
}

TEST(SavedResults, ADumpOfAStoreWithStrayBytesStaysValidJson) {
    LevelFiles data(threeBlueLevel());
    const auto store = data.folder() / "progress.txt";
    // Binary mode writes the bytes as they stand: a byte-order mark before the first key, and
    // inside the second a byte that cannot occur in valid UTF-8.
    std::ofstream(store, std::ios::binary) << "\xEF\xBB\xBFLevelStar-1\t2\nKe\xFFy\t1\n";
    const auto script = data.folder() / "dump.txt";
    std::ofstream(script) << "dump\n";
    const SimRun run =
        runSim({"--data", data.folder().string(), "--store", store.string(), "--script", script.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    // The raw output is searched, before any JSON parsing: the stray byte must be gone, and its
    // escaped form must stand in its place within the key.
    EXPECT_EQ(run.out.find('\xFF'), std::string::npos);
    EXPECT_NE(run.out.find("\"Ke\\u00ffy\": 1"), std::string::npos) << run.out;
    EXPECT_EQ(run.dumps().at(0)["store"]["LevelStar-1"].asInt(), 2) << "the byte-order mark is not part of the key";
}
