#include "app/ConnectPitch.h"

#include "app/AudioSetup.h"
#include "audio/AudioManager.h"
#include "play/GameplayController.h"

void ConnectPitch::lateUpdate() {
    AudioManager* holder = AudioManager::instance;
    if (!holder || !play) return;
    // The next link is the chain's (size + 1)th monster; the first link, the second monster, is step 0.
    const int size = static_cast<int>(play->SelectedMonsterList.size());
    holder->sfxConnect = connectStep(size - 1);
}
