#include <gtest/gtest.h>

#include <linux/capability.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/FileKeyValueStore.h"
#include "platform/Log.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

const std::string kSaved = "LevelHighScore-1\t2500\nLevelStar-1\t3\nLevelUnlocked-2\t1\n";
const std::map<std::string, int> kSavedValues{{"LevelHighScore-1", 2500}, {"LevelStar-1", 3}, {"LevelUnlocked-2", 1}};

void writeFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int linesWith(const Log& log, const std::string& part) {
    return static_cast<int>(std::count_if(log.lines().begin(), log.lines().end(), [&](const std::string& line) {
        return line.find(part) != std::string::npos;
    }));
}

// While it lives, this thread reads and writes files as their modes say, even as root: the
// powers to override file modes are taken out of its effective set, and given back after.
class FileModesBindRoot {
public:
    FileModesBindRoot() {
        if (::syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct bound[2] = {saved_[0], saved_[1]};
        constexpr unsigned overrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
        bound[0].effective &= ~overrides;
        active_ = ::syscall(SYS_capset, &header_, bound) == 0;
    }
    ~FileModesBindRoot() {
        if (active_) ::syscall(SYS_capset, &header_, saved_);
    }
    FileModesBindRoot(const FileModesBindRoot&) = delete;
    FileModesBindRoot& operator=(const FileModesBindRoot&) = delete;
    bool active() const { return active_ || ::geteuid() != 0; }

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool active_ = false;
};

// Runs `work` in a child process whose file system has no hard links, as a browser's has none: a
// link fails as there (EMLINK). Returns the child's exit status.
int withoutHardLinks(const std::function<int()>& work) {
    const pid_t child = ::fork();
    if (child == 0) {
        sock_filter filter[] = {
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
#ifdef __NR_link
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_link, 2, 0),
#else
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_linkat, 1, 0),
#endif
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_linkat, 0, 1),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EMLINK & SECCOMP_RET_DATA)),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        };
        sock_fprog program{static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
        if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
            ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
            ::_exit(100);
        ::_exit(work());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class StoreSafetyTest : public ::testing::Test {
protected:
    fs::path file() const { return folder.path() / "progress.txt"; }

    TempFolder folder;
    Log log;
};

// A store that exists but cannot be read is not a first run: whatever the next save would write
// must not replace it. Each case is one way a store can be there and yet not readable.
struct Unreadable {
    const char* name;
    std::function<fs::path(const fs::path& folder)> make;  // gives the store path
};

class UnreadableStoreTest : public StoreSafetyTest, public ::testing::WithParamInterface<Unreadable> {};

TEST_P(UnreadableStoreTest, IsNeverWrittenOverAndSaysSoOnce) {
    const fs::path store = GetParam().make(folder.path());
    const auto before = folder.entries();
    FileKeyValueStore kv(store, log);
    EXPECT_FALSE(kv.refusal().empty());
    EXPECT_EQ(linesWith(log, "cannot read"), 1) << testing::PrintToString(log.lines());

    EXPECT_FALSE(kv.setInts({{"LevelHighScore-1", 100}, {"LevelStar-1", 1}}));
    kv.setInt("LevelUnlocked-2", 1);
    EXPECT_TRUE(kv.saveFailed());
    EXPECT_EQ(kv.getInt("LevelHighScore-1"), 100) << "the run keeps what it played";
    EXPECT_EQ(linesWith(log, "could not save"), 1);
    EXPECT_EQ(folder.entries(), before) << "nothing was written beside or over it";
}

INSTANTIATE_TEST_SUITE_P(
    Stores, UnreadableStoreTest,
    ::testing::Values(Unreadable{"FolderInItsPlace",
                                 [](const fs::path& f) {
                                     fs::create_directory(f / "progress.txt");
                                     return f / "progress.txt";
                                 }},
                      Unreadable{"LinkLoop",
                                 [](const fs::path& f) {
                                     fs::create_symlink("progress.txt", f / "progress.txt");
                                     return f / "progress.txt";
                                 }},
                      Unreadable{"LinkToNothing",
                                 [](const fs::path& f) {
                                     fs::create_symlink("gone.txt", f / "progress.txt");
                                     return f / "progress.txt";
                                 }},
                      Unreadable{"DeviceInItsPlace",
                                 [](const fs::path& f) {
                                     fs::create_symlink("/dev/zero", f / "progress.txt");
                                     return f / "progress.txt";
                                 }},
                      Unreadable{"ReadingFails",  // a regular file to stat, but reading its first page gives EIO
                                 [](const fs::path& f) {
                                     fs::create_symlink("/proc/self/mem", f / "progress.txt");
                                     return f / "progress.txt";
                                 }},
                      Unreadable{"PipeInItsPlace",
                                 [](const fs::path& f) {
                                     ::mkfifo((f / "progress.txt").c_str(), 0600);
                                     return f / "progress.txt";
                                 }},
                      Unreadable{"ProseInItsPlace",  // --store notes.txt: no line of it is a store line
                                 [](const fs::path& f) {
                                     writeFile(f / "notes.txt", "Dear diary,\nlevel 12 again\ttoday.\n\n");
                                     return f / "notes.txt";
                                 }},
                      Unreadable{"OnlyDamagedLines",
                                 [](const fs::path& f) {
                                     writeFile(f / "progress.txt", "LevelStar-1\tthree\nLevelUnlocked-2\n");
                                     return f / "progress.txt";
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreSafetyTest, OnlyAMissingFileIsAFirstRun) {
    FileKeyValueStore kv(file(), log);
    EXPECT_TRUE(kv.refusal().empty());
    EXPECT_TRUE(kv.setInts({{"Level", 1}}));
    EXPECT_FALSE(kv.saveFailed());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(StoreSafetyTest, AnEmptyFileOrOneOfBlankLinesIsAnEmptyStore) {
    for (const std::string text : {"", "\n\n\r\n", "\xEF\xBB\xBF"}) {
        writeFile(file(), text);
        FileKeyValueStore kv(file(), log);
        EXPECT_TRUE(kv.refusal().empty()) << kv.refusal();
        EXPECT_TRUE(kv.setInts({{"LevelStar-1", 2}}));
        EXPECT_EQ(readFile(file()), "LevelStar-1\t2\n");
    }
}

TEST_F(StoreSafetyTest, AnUnreadableFileKeepsItsBytes) {
    // Unreadable by its mode, for root too: the test takes away the power to read any file.
    writeFile(file(), kSaved);
    fs::permissions(file(), fs::perms::none);
    {
        const FileModesBindRoot modesBind;
        ASSERT_TRUE(modesBind.active()) << "cannot drop the power to override file modes";
        FileKeyValueStore kv(file(), log);
        EXPECT_TRUE(kv.all().empty());
        EXPECT_FALSE(kv.refusal().empty());
        EXPECT_FALSE(kv.setInts({{"LevelStar-1", 1}}));
    }
    fs::permissions(file(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(readFile(file()), kSaved);
    EXPECT_EQ(linesWith(log, "cannot read"), 1) << testing::PrintToString(log.lines());
}

// Where the file system has no hard links (the browser's), the damaged original is kept as a
// copy instead, and saves go on.
TEST_F(StoreSafetyTest, WithoutHardLinksTheDamagedOriginalIsKeptAsACopy) {
    const std::string damaged = kSaved + "broken line\n";
    writeFile(file(), damaged);
    const int status = withoutHardLinks([this] {
        Log childLog;
        FileKeyValueStore kv(file(), childLog);
        const bool first = kv.setInts({{"Rated", 1}});
        const bool second = kv.setInts({{"AudioEnable", 0}});
        return first && second && !kv.saveFailed() ? 0 : 1;
    });
    ASSERT_NE(status, 100) << "cannot take hard links away in this process";
    EXPECT_EQ(status, 0) << "a save was refused";
    EXPECT_EQ(readFile(file().string() + ".bak"), damaged);
    EXPECT_EQ(readFile(file()), "AudioEnable\t0\n" + kSaved + "Rated\t1\n");
}

// A run that kept the original but whose save never landed (a browser page closed before it
// wrote the store back) finds the same damaged file next time: the backup there already holds it,
// so it is not kept twice and the save goes on.
TEST_F(StoreSafetyTest, AnOriginalKeptAlreadyIsNotKeptAgain) {
    const std::string damaged = kSaved + "broken line\n";
    writeFile(file(), damaged);
    writeFile(file().string() + ".bak", damaged);
    const int status = withoutHardLinks([this] {
        Log childLog;
        FileKeyValueStore kv(file(), childLog);
        return kv.setInts({{"Rated", 1}}) ? 0 : 1;
    });
    ASSERT_NE(status, 100);
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(fs::exists(file().string() + ".bak.2"));
    EXPECT_EQ(readFile(file()), kSaved + "Rated\t1\n");
}

TEST_F(StoreSafetyTest, DamagedLinesAreKeptInABackupBeforeTheFirstSave) {
    const std::string damaged = "Level\t7\nScore\tabc\n" + std::string(10000, 'x') + "\nMusic\t1\n";
    writeFile(file(), damaged);
    {
        FileKeyValueStore kv(file(), log);
        EXPECT_EQ(kv.all(), (std::map<std::string, int>{{"Level", 7}, {"Music", 1}}));
        EXPECT_EQ(linesWith(log, "skipped damaged line"), 2);
        EXPECT_EQ(linesWith(log, "longer than 4096 bytes"), 1);
        EXPECT_TRUE(kv.setInts({{"Level", 8}}));
        EXPECT_TRUE(kv.setInts({{"Level", 9}}));
    }
    EXPECT_EQ(readFile(file().string() + ".bak"), damaged);
    EXPECT_EQ(readFile(file()), "Level\t9\nMusic\t1\n");

    // A later damage gets a backup of its own; the first one stays.
    writeFile(file(), "Level\t9\nbroken\n");
    {
        FileKeyValueStore kv(file(), log);
        kv.setInt("Level", 10);
    }
    EXPECT_EQ(readFile(file().string() + ".bak"), damaged);
    EXPECT_EQ(readFile(file().string() + ".bak.2"), "Level\t9\nbroken\n");
}

TEST_F(StoreSafetyTest, AFileWithoutDamageGetsNoBackup) {
    writeFile(file(), kSaved);
    FileKeyValueStore kv(file(), log);
    kv.setInt("Rated", 1);
    // The lock file stays: taking it away would let two copies lock two different files.
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"progress.txt", "progress.txt.lock"}));
}

// Where a save cannot land. The old file, if any, stays; the failure is told once, not per save.
TEST_F(StoreSafetyTest, AFailedSaveIsToldOnceAndTriedAgainNextTime) {
    const struct {
        const char* name;
        fs::path store;
    } cases[] = {
        {"missing folder", folder.path() / "missing" / "progress.txt"},
        {"a file where the folder should be", folder.path() / "plain.txt" / "progress.txt"},
    };
    writeFile(folder.path() / "plain.txt", "not a folder");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        FileKeyValueStore kv(c.store, log);
        EXPECT_FALSE(kv.setInts({{"LevelStar-1", 3}}));
        EXPECT_FALSE(kv.setInts({{"LevelStar-1", 3}})) << "an unchanged value is still unsaved";
        EXPECT_TRUE(kv.saveFailed());
        EXPECT_EQ(linesWith(log, "could not save"), 1) << testing::PrintToString(log.lines());
        EXPECT_EQ(kv.getInt("LevelStar-1"), 3);
    }
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"plain.txt"}));

    // Once the folder is there, the next write saves what the failed one could not, even when
    // it changes nothing.
    FileKeyValueStore kv(cases[0].store, log);
    EXPECT_FALSE(kv.setInts({{"LevelStar-1", 3}}));
    fs::create_directory(folder.path() / "missing");
    EXPECT_TRUE(kv.setInts({{"LevelStar-1", 3}}));
    EXPECT_EQ(readFile(cases[0].store), "LevelStar-1\t3\n");
}

TEST_F(StoreSafetyTest, ABatchIsOneWrite) {
    writeFile(file(), kSaved);
    FileKeyValueStore kv(file(), log);
    struct stat before {};
    ::stat(file().c_str(), &before);
    EXPECT_TRUE(kv.setInts({{"LevelHighScore-2", 900}, {"LevelStar-2", 1}, {"LevelUnlocked-3", 1}}));
    struct stat after {};
    ::stat(file().c_str(), &after);
    EXPECT_NE(before.st_ino, after.st_ino) << "the file was replaced, not written in place";
    EXPECT_EQ(readFile(file()),
              "LevelHighScore-1\t2500\nLevelHighScore-2\t900\nLevelStar-1\t3\nLevelStar-2\t1\n"
              "LevelUnlocked-2\t1\nLevelUnlocked-3\t1\n");
}

TEST_F(StoreSafetyTest, APlantedLinkAtATemporaryNameIsNeverFollowed) {
    const fs::path victim = folder.path() / "victim.txt";
    writeFile(victim, "precious");
    // The name the old save used, and the first names of this process's own pattern.
    fs::create_symlink(victim, file().string() + ".tmp");
    for (int n = 0; n < 3; ++n)
        fs::create_symlink(victim, file().string() + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(n));
    FileKeyValueStore kv(file(), log);
    EXPECT_TRUE(kv.setInts({{"Level", 1}}));
    EXPECT_EQ(readFile(victim), "precious");
    EXPECT_EQ(readFile(file()), "Level\t1\n");
    EXPECT_TRUE(fs::is_symlink(file().string() + ".tmp"));
}

TEST_F(StoreSafetyTest, AStoreThatIsALinkIsWrittenThroughAndKeepsItsMode) {
    fs::create_directory(folder.path() / "real");
    const fs::path target = folder.path() / "real" / "progress.txt";
    writeFile(target, kSaved);
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(target, file());

    FileKeyValueStore kv(file(), log);
    EXPECT_EQ(kv.all(), kSavedValues);
    EXPECT_EQ(kv.target(), fs::canonical(target));
    EXPECT_TRUE(kv.setInts({{"Rated", 1}}));
    EXPECT_TRUE(fs::is_symlink(file())) << "the link stays a link";
    EXPECT_EQ(readFile(target), kSaved + "Rated\t1\n");
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::mask,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"progress.txt", "real"}));
}

TEST_F(StoreSafetyTest, TheTemporaryFilesOfADeadRunAreCleared) {
    writeFile(file(), kSaved);
    const std::string dead = file().string() + ".tmp.999999999.0";  // above any process number
    const std::string alive = file().string() + ".tmp." + std::to_string(::getpid()) + ".77";
    writeFile(dead, "half");
    writeFile(alive, "being written");
    FileKeyValueStore kv(file(), log);
    EXPECT_FALSE(fs::exists(dead));
    EXPECT_TRUE(fs::exists(alive));
}

TEST_F(StoreSafetyTest, AnEndlessLineIsSkippedWithoutReadingItIntoMemory) {
    {
        std::ofstream out(file(), std::ios::binary);
        out << "Level\t3\n";
        const std::string block(1 << 20, '7');
        for (int i = 0; i < 8; ++i) out << block;  // 8 MiB without a line end
        out << "\nMusic\t1";
    }
    FileKeyValueStore kv(file(), log);
    EXPECT_EQ(kv.all(), (std::map<std::string, int>{{"Level", 3}, {"Music", 1}}));
    EXPECT_EQ(linesWith(log, "line 2 "), 1);
}

TEST_F(StoreSafetyTest, AByteOrderMarkIsNotPartOfTheFirstKey) {
    writeFile(file(), "\xEF\xBB\xBFLevelStar-1\t3\r\nLevelStar-2\t2\r\n");
    FileKeyValueStore kv(file(), log);
    EXPECT_EQ(kv.all(), (std::map<std::string, int>{{"LevelStar-1", 3}, {"LevelStar-2", 2}}));
    EXPECT_TRUE(log.lines().empty());
    // A key of that form could never be read back, so it is not written.
    EXPECT_FALSE(kv.setInts({{"\xEF\xBB\xBFKey", 1}, {std::string(5000, 'k'), 1}}));
    EXPECT_EQ(kv.all().size(), 2u);
}

TEST_F(StoreSafetyTest, LogLinesShowControlBytesOfThePathEscaped) {
    const fs::path odd = folder.path() / "a\x1b[2Jb" / "progress.txt";
    FileKeyValueStore kv(odd, log);
    kv.setInt("Level", 1);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].find('\x1b'), std::string::npos);
    EXPECT_NE(log.lines()[0].find("a\\x1b[2Jb"), std::string::npos) << log.lines()[0];
}

}  // namespace
