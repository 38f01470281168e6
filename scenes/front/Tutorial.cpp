/*
 * Moves a page index within bounds and redraws everything that belongs to the page. Next() and
 * Back() stop at the ends rather than wrapping round.
 */
#include "scenes/front/Tutorial.h"

#include <algorithm>
#include <sstream>

#include "audio/AudioHelper.h"
#include "audio/AudioManager.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"

void Tutorial::Next() {
    // Without pages the upper bound is max(0, -1) = 0, so the index stays at 0.
    i = std::clamp(i + 1, 0, std::max(0, PageCount() - 1));
    Show();
}

void Tutorial::Back() {
    i = std::clamp(i - 1, 0, std::max(0, PageCount() - 1));
    Show();
}

void Tutorial::Close() {
    AudioHelper::PlayOneShot(engine(), &AudioManager::sfxPopupClose);
    gameObject().setActive(false);
}

void Tutorial::Show() {
    const auto page = static_cast<std::size_t>(i);
    if (image && page < sprites.size()) image->sprite = sprites[page];
    if (page < captions.size()) {
        std::istringstream lines(captions[page]);
        for (Text* line : captionLines) {
            std::string text;
            // When the caption has fewer lines than there are texts, the read fails and the
            // remaining texts are emptied.
            std::getline(lines, text);
            if (line) line->text = text;
        }
    }
    for (std::size_t k = 0; k < pages.size(); ++k)
        if (pages[k]) pages[k]->setActive(k == page);
    if (pageNumber) pageNumber->text = std::to_string(i + 1) + " / " + std::to_string(std::max(1, PageCount()));
}
