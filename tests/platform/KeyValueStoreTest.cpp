/*
 * Runs two integer key-value stores, one in memory and one in a file, through the same
 * expectations, then tests what only the file store has to deal with. The shared tests get their
 * store from a factory in the test parameter, so one body covers both. The file tests judge the
 * store from outside, by the values a reopened store reads, the lines it logs and the files it
 * leaves in a temporary folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/FileKeyValueStore.h"
#include "platform/Log.h"
#include "platform/MemoryKeyValueStore.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps "\n" and "\r\n" as given on every platform. The stream closes on return, so a
// store opened next sees the whole text.
void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// Both factories take the folder and the log so that they share one signature; the memory store
// ignores them.
struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<KeyValueStore>(const fs::path& folder, Log& log)> make;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const StoreKind& c, std::ostream* os) { *os << c.name; }

class AnyStoreTest : public ::testing::TestWithParam<StoreKind> {
protected:
    TempFolder folder;
    Log log;
    // Must stay below folder and log: its initializer uses both, and reverse destruction ends the
    // store before the things it was given.
    std::unique_ptr<KeyValueStore> store = GetParam().make(folder.path(), log);
};

TEST_P(AnyStoreTest, MissingKeyReadsZero) {
    EXPECT_EQ(store->getInt("NeverWritten"), 0);
    EXPECT_FALSE(store->hasKey("NeverWritten"));
}

TEST_P(AnyStoreTest, KeepsTheLastValueOfEveryKeyInKeyOrder) {
    store->setInt("Level", 3);
    store->setInt("Level", 4);
    store->setInt("Best", INT_MIN);
    store->setInt("Coins", INT_MAX);
    store->setInt("Zero", 0);
    EXPECT_EQ(store->getInt("Level"), 4);
    // A stored zero and a missing key both read as 0, so hasKey is what tells them apart.
    EXPECT_TRUE(store->hasKey("Zero"));
    const std::map<std::string, int> expected{{"Best", INT_MIN}, {"Coins", INT_MAX}, {"Level", 4}, {"Zero", 0}};
    EXPECT_EQ(store->all(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, AnyStoreTest,
    ::testing::Values(
        StoreKind{"Memory", [](const fs::path&, Log&) { return std::make_unique<MemoryKeyValueStore>(); }},
        StoreKind{"File", [](const fs::path& folder,
                             Log& log) { return std::make_unique<FileKeyValueStore>(folder / "progress.txt", log); }}),
    [](const auto& info) { return std::string(info.param.name); });

class FileStoreTest : public ::testing::Test {
protected:
    fs::path file() const { return folder.path() / "progress.txt"; }

    TempFolder folder;
    Log log;
};

TEST_F(FileStoreTest, KeepsValuesAcrossAReopen) {
    {
        // The inner scope ends this store before the file is opened again, so the values below can
        // come from the file alone.
        FileKeyValueStore store(file(), log);
        store.setInt("Level", 12);
        store.setInt("Stars-12", -3);
    }
    FileKeyValueStore reopened(file(), log);
    EXPECT_EQ(reopened.all(), (std::map<std::string, int>{{"Level", 12}, {"Stars-12", -3}}));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(FileStoreTest, WriteLeavesNoTemporaryFileBehind) {
    FileKeyValueStore store(file(), log);
    for (int i = 0; i < 5; ++i) store.setInt("Key" + std::to_string(i), i);
    // The lock file stays: taking it away would let two copies lock two different files.
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"progress.txt", "progress.txt.lock"}));
}

TEST_F(FileStoreTest, DamagedFileLosesOnlyTheDamagedLines) {
    // Holds a NUL byte, so it is written with its full length.
    static constexpr char damagedText[] =
        "Level\t7\n"
        "garbage without a tab\n"
        "\t5\n"
        "Score\tabc\n"
        "Coins\t12x\n"
        "Huge\t99999999999\n"
        "Stars\t-3\r\n"
        "\x01\xff\xfe\x00\x7f\n"
        "\n"
        "Music\t1\n"
        "Sound\t";  // the last line was cut off in the middle of a write
    writeFile(file(), std::string(damagedText, sizeof damagedText - 1));
    FileKeyValueStore store(file(), log);
    EXPECT_EQ(store.all(), (std::map<std::string, int>{{"Level", 7}, {"Music", 1}, {"Stars", -3}}));

    const std::vector<int> damaged{2, 3, 4, 5, 6, 8, 11};
    ASSERT_EQ(log.lines().size(), damaged.size());
    for (std::size_t i = 0; i < damaged.size(); ++i)
        EXPECT_NE(log.lines()[i].find("line " + std::to_string(damaged[i]) + " "), std::string::npos) << log.lines()[i];

    // The next write leaves a clean file.
    store.setInt("Level", 8);
    // Drops the earlier complaints, so an empty log after the reopen shows that the damaged lines
    // were not written back.
    log.clear();
    FileKeyValueStore reopened(file(), log);
    EXPECT_EQ(reopened.all(), (std::map<std::string, int>{{"Level", 8}, {"Music", 1}, {"Stars", -3}}));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(FileStoreTest, TruncatedLastLineWithoutNewlineStillCountsWhenWhole) {
    writeFile(file(), "Level\t7\nMusic\t1");
    FileKeyValueStore store(file(), log);
    EXPECT_EQ(store.getInt("Music"), 1);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(FileStoreTest, UnsavableWriteIsLoggedAndKeptForTheRun) {
    // The parent folder does not exist, so the file cannot be created. The empty folder at the end
    // shows that the store does not create it either.
    FileKeyValueStore store(folder.path() / "missing-folder" / "progress.txt", log);
    store.setInt("Level", 3);
    EXPECT_EQ(store.getInt("Level"), 3);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("could not save"), std::string::npos);
    EXPECT_TRUE(folder.entries().empty());
}

// A tab separates key from value and a newline ends the entry, so such keys could not be read
// back. Each refusal logs one line.
TEST_F(FileStoreTest, KeyThatWouldBreakTheFileIsRefused) {
    FileKeyValueStore store(file(), log);
    for (const std::string key : {"", "Tab\tKey", "New\nLine"}) store.setInt(key, 1);
    EXPECT_TRUE(store.all().empty());
    EXPECT_EQ(log.lines().size(), 3u);
}

}  // namespace
