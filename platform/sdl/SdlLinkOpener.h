#pragma once

#include "platform/LinkOpener.h"

// Opens links in the system's browser (SDL_OpenURL, which starts the desktop's opener directly,
// never through a shell), or in a new tab of the page's browser in a web build. Neither the
// desktop nor the browser has a store app, so only web pages are opened.
class SdlLinkOpener : public LinkOpener {
public:
    bool open(const std::string& url) override;
};
