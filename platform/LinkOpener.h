#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Opens an external link (the store page). Never through a shell. A platform opens web pages
// (https:) and, only where a store app is there to take them, the store's own links (market:);
// a link with a space or a control byte in it is never opened.
class LinkOpener {
public:
    explicit LinkOpener(bool storeApp = false) : storeApp_(storeApp) {}
    virtual ~LinkOpener() = default;

    bool accepts(const std::string& url) const {
        if (url.empty()) return false;
        for (const char c : url)
            if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7f) return false;
        return url.starts_with("https://") || (storeApp_ && url.starts_with("market://"));
    }
    // False when the link was refused or could not be opened.
    virtual bool open(const std::string& url) = 0;
    // Opens the first of the links that this platform accepts; false when it accepts none.
    bool openFirstAccepted(const std::vector<std::string>& urls) {
        for (const std::string& url : urls)
            if (accepts(url)) return open(url);
        return false;
    }

private:
    bool storeApp_;
};

// Records the links instead of opening them: headless runs, scripts and tests.
class RecordingLinkOpener : public LinkOpener {
public:
    using LinkOpener::LinkOpener;
    bool open(const std::string& url) override {
        if (!accepts(url)) return false;
        opened.push_back(url);
        return true;
    }
    // The links opened since the last call.
    std::vector<std::string> takeNew() {
        std::vector<std::string> fresh(opened.begin() + static_cast<std::ptrdiff_t>(taken_), opened.end());
        taken_ = opened.size();
        return fresh;
    }
    std::vector<std::string> opened;

private:
    std::size_t taken_ = 0;
};
