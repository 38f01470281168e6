#include "audio/MusicObjectGuard.h"

#include "audio/AudioManager.h"
#include "platform/GameObject.h"

void MusicObjectGuard::onDestroy() {
    // The object is still known to the engine while its hooks run, so the references resolve.
    if (AudioManager::globalMenuMusic.get() == &gameObject()) AudioManager::globalMenuMusic = ObjectRef();
    if (AudioManager::globalGameMusic.get() == &gameObject()) AudioManager::globalGameMusic = ObjectRef();
}
