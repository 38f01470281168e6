#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "level/SavedKeyMerge.h"
#include "platform/FileKeyValueStore.h"
#include "platform/FileLock.h"
#include "platform/Log.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

void writeFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::map<std::string, int> savedValues(const fs::path& path) {
    Log log;
    return FileKeyValueStore(path, log).all();
}

class StoreMergeTest : public ::testing::Test {
protected:
    fs::path file() const { return folder.path() / "progress.txt"; }
    std::unique_ptr<FileKeyValueStore> open() {
        return std::make_unique<FileKeyValueStore>(file(), log, &SavedKeyMerge::Rule());
    }

    TempFolder folder;
    Log log;
};

// The game opened twice on one store: the second wins level 2, then the first wins level 1. The
// first's save keeps the second's win, and the first shows it from then on.
TEST_F(StoreMergeTest, ASaveKeepsTheWinAnotherCopySaved) {
    writeFile(file(), "AudioEnable\t1\nLevelStar-5\t3\n");
    auto first = open();
    auto second = open();
    ASSERT_TRUE(second->setInts({{"LevelHighScore-2", 1800}, {"LevelStar-2", 2}, {"LevelUnlocked-3", 1}}));
    ASSERT_TRUE(first->setInts({{"LevelHighScore-1", 2500}, {"LevelStar-1", 3}, {"LevelUnlocked-2", 1}}));

    const std::map<std::string, int> everything{
        {"AudioEnable", 1}, {"LevelHighScore-1", 2500}, {"LevelHighScore-2", 1800}, {"LevelStar-1", 3},
        {"LevelStar-2", 2}, {"LevelStar-5", 3},         {"LevelUnlocked-2", 1},     {"LevelUnlocked-3", 1}};
    EXPECT_EQ(savedValues(file()), everything);
    EXPECT_EQ(first->all(), everything) << "the copy that merged shows the merged progress";
    EXPECT_TRUE(log.lines().empty()) << testing::PrintToString(log.lines());
}

// One key that both copies saw in the file; each may change it, the other copy saves first and
// this copy last. What the file keeps follows what the key means.
TEST_F(StoreMergeTest, EachKeyIsMergedByWhatItMeans) {
    const struct {
        const char* name;
        const char* key;
        std::optional<int> before;  // in the file when both opened it
        std::optional<int> theirs;  // the other copy's change
        std::optional<int> ours;    // this copy's change
        int kept;
    } cases[] = {
        {"a best score keeps the higher", "LevelHighScore-4", 100, 900, 300, 900},
        {"a best score of ours that is higher", "LevelHighScore-4", 100, 300, 900, 900},
        {"best stars keep the higher", "LevelStar-4", 1, 3, 2, 3},
        {"an unlock stays set", "LevelUnlocked-5", std::nullopt, 1, std::nullopt, 1},
        {"the rated flag stays set", "Rated", std::nullopt, 1, std::nullopt, 1},
        {"a setting changed there only", "AudioEnable", 1, 0, std::nullopt, 0},
        {"a setting changed here only", "AudioEnable", 1, std::nullopt, 0, 0},
        {"a setting changed in both keeps this copy's", "LastVisitedLevel", 1, 5, 7, 7},
        {"a setting changed there, this copy saving other keys", "LastVisitedLevel", 3, 9, std::nullopt, 9},
        {"a key of no known meaning changed there", "MusicVolume", 4, 2, std::nullopt, 2},
        {"a key of no known meaning changed in both", "MusicVolume", 4, 2, 6, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(file(), c.before ? std::string(c.key) + "\t" + std::to_string(*c.before) + "\n" : std::string());
        auto ours = open();
        auto theirs = open();
        if (c.theirs) {
            ASSERT_TRUE(theirs->setInts({{c.key, *c.theirs}}));
        }
        // This copy saves in any case (another level's win), so it meets the other's save.
        KeyValueStore::Entries batch{{"LevelStar-99", 1}};
        if (c.ours) batch.emplace_back(c.key, *c.ours);
        ASSERT_TRUE(ours->setInts(batch));
        EXPECT_EQ(savedValues(file()).at(c.key), c.kept);
        EXPECT_EQ(ours->getInt(c.key), c.kept);
    }
}

// A copy killed in the middle of a save holds the lock no more: the next save of another copy
// goes through.
TEST_F(StoreMergeTest, ACopyKilledHoldingTheLockLeavesItFree) {
    const pid_t holder = ::fork();
    if (holder == 0) {
        FileLock lock(file().string() + ".lock", 0600, std::chrono::milliseconds(0));
        if (!lock.held()) ::_exit(1);
        ::raise(SIGKILL);
    }
    int status = 0;
    ::waitpid(holder, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the holder did not get to take the lock";

    // A lock still held would make the save give up, and say so.
    auto store = open();
    EXPECT_TRUE(store->setInts({{"LevelStar-1", 3}}));
    EXPECT_TRUE(log.lines().empty()) << testing::PrintToString(log.lines());
}

}  // namespace
