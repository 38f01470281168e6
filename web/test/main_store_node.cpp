// The store as the web build compiles it, run by node on Emscripten's in-memory file system (the
// one the browser's pages use, which has no hard links): a damaged store is kept as a copy and
// saved over, later saves go on, and two pages' copies merge without losing either's progress.
// Run by scripts/web.sh --test; prints one line per check and exits 1 when one fails.
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <sys/stat.h>

#include "level/SavedKeyMerge.h"
#include "platform/FileKeyValueStore.h"
#include "platform/Log.h"

namespace {

int failed = 0;

void check(const char* name, bool ok, const std::string& detail = {}) {
    std::printf("%s %s%s%s\n", ok ? "ok  " : "FAIL", name, ok || detail.empty() ? "" : ": ", ok ? "" : detail.c_str());
    if (!ok) ++failed;
}

void writeFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

const std::string kDamaged = "LevelStar-9\t2\nthis line is damaged\n";

void aDamagedStoreIsKeptAsACopyAndSavedOver() {
    ::mkdir("/saves", 0755);
    const std::string store = "/saves/progress.txt";
    writeFile(store, kDamaged);
    Log log;
    {
        FileKeyValueStore kv(store, log, &SavedKeyMerge::Rule());
        check("a win over a damaged store is saved",
              kv.setInts({{"LevelHighScore-2", 900}, {"LevelStar-2", 1}, {"LevelUnlocked-3", 1}}));
        check("a later save goes on", kv.setInts({{"AudioEnable", 0}}));
        check("no save failed", !kv.saveFailed());
    }
    check("the damaged original is kept as a copy", readFile(store + ".bak") == kDamaged, readFile(store + ".bak"));
    check("the store holds the win",
          readFile(store) ==
              "AudioEnable\t0\nLevelHighScore-2\t900\nLevelStar-2\t1\nLevelStar-9\t2\n"
              "LevelUnlocked-3\t1\n",
          readFile(store));

    // The page closed before it wrote its save back: the next one finds the damaged store again.
    writeFile(store, kDamaged);
    FileKeyValueStore again(store, log, &SavedKeyMerge::Rule());
    check("the same damaged store again is saved", again.setInts({{"LevelStar-2", 1}}));
    check("and its original is not kept twice", !exists(store + ".bak.2"));
}

void twoPagesCopiesMerge() {
    ::mkdir("/tabs", 0755);
    const std::string shared = "/tabs/shared.txt";
    writeFile(shared, "AudioEnable\t1\nLevelStar-9\t2\n");
    writeFile("/tabs/a.txt", readFile(shared));
    writeFile("/tabs/b.txt", readFile(shared));
    Log log;
    FileKeyValueStore a("/tabs/a.txt", log, &SavedKeyMerge::Rule());
    FileKeyValueStore b("/tabs/b.txt", log, &SavedKeyMerge::Rule());
    a.setInts({{"LevelHighScore-2", 900}, {"LevelStar-2", 1}, {"LevelUnlocked-3", 1}});
    b.setInts({{"LevelHighScore-4", 700}, {"LevelStar-4", 2}, {"LevelUnlocked-5", 1}, {"AudioEnable", 0}});
    check("a page merges another's copy", b.mergeCopy("/tabs/a.txt", shared));
    const std::map<std::string, int> both{{"AudioEnable", 0},     {"LevelHighScore-2", 900}, {"LevelHighScore-4", 700},
                                          {"LevelStar-2", 1},     {"LevelStar-4", 2},        {"LevelStar-9", 2},
                                          {"LevelUnlocked-3", 1}, {"LevelUnlocked-5", 1}};
    check("both pages' wins and this page's setting are kept", b.all() == both, readFile("/tabs/b.txt"));
}

}  // namespace

int main() {
    aDamagedStoreIsKeptAsACopyAndSavedOver();
    twoPagesCopiesMerge();
    std::printf("%s\n", failed == 0 ? "store in node: all passed" : "store in node: failures");
    return failed == 0 ? 0 : 1;
}
