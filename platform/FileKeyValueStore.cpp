#include "platform/FileKeyValueStore.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "platform/Log.h"

FileKeyValueStore::FileKeyValueStore(std::filesystem::path path, Log& log) : path_(std::move(path)), log_(log) {
    load();
}

int FileKeyValueStore::getInt(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

bool FileKeyValueStore::hasKey(const std::string& key) const { return values_.count(key) != 0; }

void FileKeyValueStore::setInt(const std::string& key, int value) {
    if (key.empty() || key.find_first_of("\t\r\n") != std::string::npos) {
        log_.write("Store: refused a key that cannot be saved");
        return;
    }
    auto it = values_.find(key);
    if (it != values_.end() && it->second == value) return;
    values_[key] = value;
    save();
}

bool FileKeyValueStore::parseLine(const std::string& line, std::string& key, int& value) {
    const auto tab = line.find('\t');
    if (tab == std::string::npos || tab == 0) return false;
    key = line.substr(0, tab);
    const char* first = line.data() + tab + 1;
    const char* last = line.data() + line.size();
    auto [ptr, ec] = std::from_chars(first, last, value);
    return ec == std::errc() && ptr == last && first != last;
}

void FileKeyValueStore::load() {
    std::ifstream in(path_, std::ios::binary);
    if (!in) return;  // a first run has no file yet
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        std::string key;
        int value = 0;
        if (parseLine(line, key, value)) values_[key] = value;
        else log_.write("Store: skipped damaged line " + std::to_string(lineNumber) + " of " + path_.string());
    }
}

void FileKeyValueStore::save() const {
    std::string text;
    for (const auto& [key, value] : values_) text += key + '\t' + std::to_string(value) + '\n';
    const std::filesystem::path temp = path_.string() + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    bool ok = fd >= 0;
    std::size_t written = 0;
    while (ok && written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) written += static_cast<std::size_t>(n);
    }
    if (fd >= 0) {
        ok = ok && ::fsync(fd) == 0;
        ok = (::close(fd) == 0) && ok;
    }
    if (ok) ok = std::rename(temp.c_str(), path_.c_str()) == 0;
    if (!ok) {
        log_.write("Store: could not save " + path_.string());
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
    }
}
