#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/FileKeyValueStore.h"
#include "platform/Log.h"
#include "support/ChildProcess.h"
#include "support/JsonReader.h"
#include "support/LevelFiles.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Three levels on one board: the three blue monsters of the top row are a chain that meets the
// objective, so one drag wins each.
const std::vector<std::string> kOneChainBoard = {"61 61 61 64 65 62", "62 63 64 65 62 63", "63 64 65 62 63 64",
                                                 "64 65 62 63 64 65", "65 62 63 64 65 62", "62 63 64 65 62 63",
                                                 "63 64 65 62 63 64", "64 65 62 63 64 65"};
constexpr int kLevels = 3;
const char* const kEarlier = "LevelStar-50\t3\nAudioEnable\t1\n";  // saved before either copy opened

class OneChainLevels {
public:
    OneChainLevels() : files_(fiveColourLevel(kOneChainBoard, {3, 0, 0, 0, 0, 0, 0, 0, 0}), kLevels) {
        std::ifstream in(files_.folder() / "MapData" / ("LevelData-" + std::to_string(kLevels) + ".txt"));
        std::ostringstream grid;
        grid << in.rdbuf();
        for (int level = 1; level < kLevels; ++level)
            files_.write("MapData/LevelData-" + std::to_string(level) + ".txt", grid.str());
    }
    const fs::path& folder() const { return files_.folder(); }

private:
    LevelFiles files_;
};

// One copy of the game, the simulator on one level of the shared store, driven line by line.
class Copy {
public:
    Copy(const OneChainLevels& data, int level, const fs::path& store)
        : level_(level),
          sim_(LINKLINGS_SIM, {"--data", data.folder().string(), "--level", std::to_string(level), "--store",
                               store.string(), "--script", "-"}) {}

    // The game has started, so it has read the store.
    bool opened() { return sim_.send("dump") && sim_.readLine().has_value(); }
    void startWinning() { sim_.send("drag 0,0 0,1 0,2"); }
    // The win is on the victory popup: saved, as the player was told.
    bool won() {
        if (!sim_.send("dump")) return false;
        const auto line = sim_.readLine();
        return line && JsonValue::parse(*line)["result"].asString() == "won";
    }
    // Waits until the copy sleeps in its save, waiting for the store's lock.
    bool waitingForTheLock() {
        for (int tries = 0; tries < 3000; ++tries) {
            std::ifstream wchan("/proc/" + std::to_string(sim_.pid()) + "/wchan");
            std::string where;
            wchan >> where;
            if (where.find("nanosleep") != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    void kill() {
        sim_.kill();
        sim_.wait();
    }
    int finish() {
        sim_.closeInput();
        return sim_.wait().status;
    }
    int level() const { return level_; }

private:
    int level_;
    ChildProcess sim_;
};

std::map<std::string, int> savedValues(const fs::path& path) {
    Log log;
    return FileKeyValueStore(path, log).all();
}

// What a win of a level leaves in the store: all of it, or (for a copy killed before its save
// landed) none of it.
int keysOfTheWin(const std::map<std::string, int>& store, int level) {
    return static_cast<int>(store.count("LevelHighScore-" + std::to_string(level)) +
                            store.count("LevelStar-" + std::to_string(level)) +
                            store.count("LevelUnlocked-" + std::to_string(level + 1)));
}

enum class Step { Open, Win, KillWhileSaving };

// Copies 0, 1 and 2 play levels 1, 2 and 3 of one store, in the order of the steps. Every win a
// copy was told of is in the store at the end, with what was saved before; a copy killed in the
// middle of its save leaves its win whole or not at all.
TEST(TwoCopies, NoWinIsEverLostWhateverTheOrder) {
    const struct {
        const char* name;
        std::vector<std::pair<int, Step>> steps;
    } cases[] = {
        {"A wins, then B", {{0, Step::Open}, {1, Step::Open}, {0, Step::Win}, {1, Step::Win}}},
        {"B wins, then A", {{0, Step::Open}, {1, Step::Open}, {1, Step::Win}, {0, Step::Win}}},
        {"three copies, wins interleaved with openings",
         {{0, Step::Open}, {1, Step::Open}, {1, Step::Win}, {2, Step::Open}, {0, Step::Win}, {2, Step::Win}}},
        {"one killed in the middle of its save",
         {{0, Step::Open},
          {1, Step::Open},
          {2, Step::Open},
          {1, Step::Win},
          {0, Step::KillWhileSaving},
          {2, Step::Win}}},
    };
    const OneChainLevels data;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const fs::path store = folder.path() / "progress.txt";
        std::ofstream(store) << kEarlier;
        std::vector<std::unique_ptr<Copy>> copies(kLevels);
        std::vector<int> told;  // levels whose win the player saw
        std::vector<int> killed;
        for (const auto& [who, step] : c.steps) {
            auto& slot = copies[static_cast<std::size_t>(who)];
            if (step == Step::Open) {
                slot = std::make_unique<Copy>(data, who + 1, store);
                ASSERT_TRUE(slot->opened());
                continue;
            }
            Copy& copy = *slot;
            if (step == Step::Win) {
                copy.startWinning();
                ASSERT_TRUE(copy.won());
                told.push_back(copy.level());
            } else {
                // Another save holds the lock, so this copy stops inside its own save; it dies there.
                const int lock = ::open((store.string() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
                ASSERT_EQ(::flock(lock, LOCK_EX), 0);
                copy.startWinning();
                const bool waiting = copy.waitingForTheLock();
                copy.kill();
                ::close(lock);
                ASSERT_TRUE(waiting) << "the copy never reached its save";
                killed.push_back(copy.level());
            }
        }
        for (auto& copy : copies) {
            if (copy && std::find(killed.begin(), killed.end(), copy->level()) == killed.end()) {
                EXPECT_EQ(copy->finish(), 0) << "level " << copy->level();
            }
        }

        const auto saved = savedValues(store);
        EXPECT_EQ(saved.count("LevelStar-50"), 1u);
        EXPECT_EQ(saved.count("AudioEnable"), 1u);
        for (int level : told) {
            EXPECT_EQ(keysOfTheWin(saved, level), 3) << "the win of level " << level << " was lost";
        }
        for (int level : killed) {
            const int keys = keysOfTheWin(saved, level);
            EXPECT_TRUE(keys == 0 || keys == 3) << "half a win of level " << level;
        }
    }
}

}  // namespace
