#pragma once

#include <memory>

#include "platform/AnimationClip.h"
#include "platform/AudioClip.h"
#include "platform/CurrentInstance.h"
#include "platform/ObjectRef.h"
#include "platform/Script.h"

// The clip holder of the whole run. The first holder that starts is registered and kept across
// scene changes; a later one stays in its own scene, unregistered. The two music objects are
// reached through the statics while they live.
class AudioManager : public Script {
public:
    static inline CurrentInstance<AudioManager> instance;
    static AudioManager* GetInstance() { return instance; }
    static ObjectRef globalMenuMusic;
    static ObjectRef globalGameMusic;

    const AudioClip* menuMusic = nullptr;
    const AudioClip* gameMusic = nullptr;
    const AudioClip* sfxBomb = nullptr;
    const AudioClip* sfxBlast = nullptr;
    const AudioClip* sfxBlitz = nullptr;
    const AudioClip* sfxConnect = nullptr;
    const AudioClip* sfxEggCollect = nullptr;
    const AudioClip* sfxIce = nullptr;
    const AudioClip* sfxNoMoreMove = nullptr;
    const AudioClip* sfxPass = nullptr;
    const AudioClip* sfxVictory = nullptr;
    const AudioClip* sfxFailed = nullptr;
    std::shared_ptr<const AnimationClip> fadeClip;

    void start() override;
    void onDestroy() override;
};
