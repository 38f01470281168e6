/*
 * Fades the game track out and the menu track in, finding both through AudioManager's shared
 * references. When a menu track already exists, or there is no AudioManager, only the fade-out of
 * the game track is started.
 */
#include "scenes/front/MenuMusic.h"

#include "audio/AudioHelper.h"
#include "audio/AudioManager.h"
#include "platform/GameObject.h"
#include "platform/Script.h"

void MenuMusic::SwitchTo(Script& owner) {
    if (AudioManager::globalGameMusic)
        owner.startSequence(AudioHelper::FadeAudioObject(AudioManager::globalGameMusic, -1.0f));
    AudioManager* clips = AudioManager::instance;
    if (AudioManager::globalMenuMusic || !clips) return;
    GameObject& music = AudioHelper::CreateGetFadeAudioObject(owner.engine(), clips->menuMusic, true, clips->fadeClip,
                                                              "Audio-MenuMusic");
    AudioManager::globalMenuMusic = ObjectRef(&music);
    owner.startSequence(AudioHelper::FadeAudioObject(AudioManager::globalMenuMusic, 0.5f));
}
