#include "play/ConnectPitch.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "play/GameplayController.h"

void ConnectPitch::lateUpdate() {
    AudioManager* holder = AudioManager::instance;
    if (!holder || !play || steps.empty()) return;
    // The next link is the chain's (size + 1)th monster; the first link, the second monster, is step 0.
    const int size = static_cast<int>(play->SelectedMonsterList.size());
    const int last = static_cast<int>(steps.size()) - 1;
    holder->sfxConnect = steps[std::clamp(size - 1, 0, last)];
}
