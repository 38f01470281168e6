// The store file: any bytes in its place load without a crash and keep only keys that can be
// saved; a save over a readable store succeeds, and what it wrote reads back the same and clean.
// Bytes of which no line is a store line are not a store: every save is refused and they stay.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include "level/SavedKeyMerge.h"
#include "platform/FileKeyValueStore.h"
#include "platform/Log.h"

namespace {

const std::filesystem::path& folder() {
    static const std::filesystem::path path = [] {
        const char* shm = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        std::string pattern = std::string(shm) + "/linklings-fuzz-store-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        return std::filesystem::path(pattern);
    }();
    return path;
}

void emptyFolder() {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder(), ignored))
        std::filesystem::remove(entry.path(), ignored);
}

void writeAll(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) std::abort();
    for (std::size_t done = 0; done < size;) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n <= 0) std::abort();
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    emptyFolder();
    const std::filesystem::path file = folder() / "progress.txt";
    writeAll(file, data, size);
    Log log;
    FileKeyValueStore store(file, log, &SavedKeyMerge::Rule());
    if (!store.refusal().empty()) {
        // Only a file of which no line is a store line is refused, and nothing is written over it.
        if (!store.all().empty() || store.setInts({{"FuzzKey", 1}})) __builtin_trap();
        const int fd = ::open(file.c_str(), O_RDONLY);
        std::string kept(size + 1, '\0');
        const ssize_t n = fd < 0 ? -1 : ::read(fd, kept.data(), kept.size());
        if (fd >= 0) ::close(fd);
        if (n != static_cast<ssize_t>(size) || kept.compare(0, size, reinterpret_cast<const char*>(data), size) != 0)
            __builtin_trap();
        return 0;
    }
    std::map<std::string, int> expected = store.all();
    for (const auto& [key, value] : expected)
        if (key.empty() || key.find_first_of("\t\r\n") != std::string::npos) __builtin_trap();
    const int old = store.getInt("FuzzKey");
    const int changed = old == 0x7fffffff ? 0 : old + 1;
    if (!store.setInts({{"FuzzKey", changed}, {"Other", old}})) __builtin_trap();
    expected["FuzzKey"] = changed;
    expected["Other"] = old;
    Log again;
    FileKeyValueStore reopened(file, again, &SavedKeyMerge::Rule());
    if (reopened.all() != expected || !again.lines().empty() || reopened.saveFailed()) __builtin_trap();
    return 0;
}
