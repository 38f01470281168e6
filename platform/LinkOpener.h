#pragma once

#include <string>
#include <vector>

// Opens an external link (the store page). Never through a shell.
class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    // False when the link was refused or could not be opened.
    virtual bool open(const std::string& url) = 0;
};

// Records the links instead of opening them: headless runs and tests.
class RecordingLinkOpener : public LinkOpener {
public:
    bool open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};
