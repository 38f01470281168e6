#pragma once

#include <array>
#include <memory>

#include "audio/MusicDucker.h"
#include "platform/AnimationClip.h"
#include "platform/AudioClip.h"
#include "platform/CurrentInstance.h"
#include "platform/ObjectRef.h"
#include "platform/Script.h"

// The clip holder of the whole run. The first holder that starts is registered and kept across
// scene changes; a later one stays in its own scene, unregistered. The two music objects are
// reached through the statics while they live. The registered holder also gives every button
// press its sound.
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
    // The interface: every button, popups, stars, objectives, the map, the chain's refusals and
    // the last seconds of a time level.
    const AudioClip* sfxButton = nullptr;
    const AudioClip* sfxPopupOpen = nullptr;
    const AudioClip* sfxPopupClose = nullptr;
    const AudioClip* sfxStar = nullptr;
    // The second and third stars, each higher than the one before.
    std::array<const AudioClip*, 2> sfxStarHigher{};
    const AudioClip* sfxObjectiveMet = nullptr;
    const AudioClip* sfxUnlock = nullptr;
    const AudioClip* sfxMarkerStep = nullptr;
    const AudioClip* sfxUnlink = nullptr;
    const AudioClip* sfxInvalidChain = nullptr;
    const AudioClip* sfxTick = nullptr;
    std::shared_ptr<const AnimationClip> fadeClip;

    void start() override;
    void lateUpdate() override;
    void onDestroy() override;

private:
    MusicDucker ducker_;
};
