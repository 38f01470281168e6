#include "audio/AudioManager.h"

#include "audio/AudioHelper.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

ObjectRef AudioManager::globalMenuMusic;
ObjectRef AudioManager::globalGameMusic;

void AudioManager::start() {
    if (instance != nullptr) return;
    instance = this;
    gameObject().setSurvivesSceneChange(true);
    Engine* e = &engine();
    e->setButtonPressed([e] { AudioHelper::PlayOneShot(*e, &AudioManager::sfxButton); });
}

void AudioManager::lateUpdate() {
    if (instance == this) ducker_.Step(engine());
}

void AudioManager::onDestroy() {
    if (instance != this) return;
    instance = nullptr;
    engine().setButtonPressed({});
    // The holder goes only with the engine; its music must not be reached through a dead engine.
    globalMenuMusic = ObjectRef();
    globalGameMusic = ObjectRef();
}
