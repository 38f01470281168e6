#include "audio/AudioManager.h"

#include "platform/GameObject.h"

ObjectRef AudioManager::globalMenuMusic;
ObjectRef AudioManager::globalGameMusic;

void AudioManager::start() {
    if (instance != nullptr) return;
    instance = this;
    gameObject().setSurvivesSceneChange(true);
}

void AudioManager::onDestroy() {
    if (instance != this) return;
    instance = nullptr;
    // The holder goes only with the engine; its music must not be reached through a dead engine.
    globalMenuMusic = ObjectRef();
    globalGameMusic = ObjectRef();
}
