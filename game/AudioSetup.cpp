#include "game/AudioSetup.h"

#include <algorithm>
#include <memory>

#include "audio/AudioManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace {

// The clips outlive every engine; each is named as the holder's field that carries it, which is
// also its file's name under assets/sounds. The lengths are the files' own (tools/audio makes
// them; a test holds the two together): a sound object lives exactly as long as its clip.
//
// This table is the mix. The files come at one level (effects on their loudest tenth of a second,
// the music on its whole length); the gain sets each clip's place over that: the music about 9 dB
// under the effects, the interface's small sounds under the play's, a sound heard many times a
// chain under one heard once. The voices are how many copies of a clip sound at once, so a
// cascade does not pile one clip up past full scale.
using Bus = AudioClip::Bus;
const AudioClip kMenuMusic{.name = "menuMusic", .length = 40.0f, .gainDb = -10.0f, .bus = Bus::Music};
const AudioClip kGameMusic{.name = "gameMusic", .length = 68.571f, .gainDb = -10.0f, .bus = Bus::Music};
const AudioClip kSfxBomb{.name = "sfxBomb", .length = 0.9f, .gainDb = 0.0f, .voices = 3};
const AudioClip kSfxBlast{.name = "sfxBlast", .length = 0.35f, .gainDb = -6.0f, .voices = 4};
const AudioClip kSfxBlitz{.name = "sfxBlitz", .length = 0.6f, .gainDb = 0.0f, .voices = 3};
constexpr float kConnectGainDb = -3.0f;
constexpr int kConnectVoices = 2;
const AudioClip kSfxConnect{.name = "sfxConnect", .length = 0.25f, .gainDb = kConnectGainDb, .voices = kConnectVoices};
AudioClip connectClip(int step) {
    return {.name = "sfxConnect-" + std::to_string(step),
            .length = 0.25f,
            .gainDb = kConnectGainDb,
            .voices = kConnectVoices};
}
const AudioClip kConnectHigherSteps[kConnectSteps - 1] = {
    connectClip(1), connectClip(2), connectClip(3), connectClip(4), connectClip(5), connectClip(6), connectClip(7)};
const AudioClip kSfxEggCollect{.name = "sfxEggCollect", .length = 0.6f, .gainDb = -3.0f, .voices = 3};
const AudioClip kSfxIce{.name = "sfxIce", .length = 0.45f, .gainDb = -3.0f, .voices = 3};
const AudioClip kSfxNoMoreMove{.name = "sfxNoMoreMove", .length = 1.0f, .gainDb = -1.5f, .voices = 1};
const AudioClip kSfxPass{.name = "sfxPass", .length = 1.5f, .gainDb = -1.0f, .voices = 1};
const AudioClip kSfxVictory{.name = "sfxVictory", .length = 2.5f, .gainDb = -1.5f, .voices = 1};
const AudioClip kSfxFailed{.name = "sfxFailed", .length = 2.0f, .gainDb = -2.5f, .voices = 1};
const AudioClip kSfxButton{.name = "sfxButton", .length = 0.15f, .gainDb = -7.0f, .voices = 2};
const AudioClip kSfxPopupOpen{.name = "sfxPopupOpen", .length = 0.3f, .gainDb = -5.0f, .voices = 2};
const AudioClip kSfxPopupClose{.name = "sfxPopupClose", .length = 0.3f, .gainDb = -6.0f, .voices = 2};
constexpr float kStarGainDb = -1.0f;
const AudioClip kSfxStar{.name = "sfxStar", .length = 0.7f, .gainDb = kStarGainDb, .voices = 2};
const AudioClip kSfxStarHigher[2] = {{.name = "sfxStar-1", .length = 0.7f, .gainDb = kStarGainDb, .voices = 2},
                                     {.name = "sfxStar-2", .length = 0.7f, .gainDb = kStarGainDb, .voices = 2}};
const AudioClip kSfxObjectiveMet{.name = "sfxObjectiveMet", .length = 0.6f, .gainDb = -2.0f, .voices = 2};
const AudioClip kSfxUnlock{.name = "sfxUnlock", .length = 0.8f, .gainDb = -1.5f, .voices = 1};
const AudioClip kSfxMarkerStep{.name = "sfxMarkerStep", .length = 0.15f, .gainDb = -8.0f, .voices = 2};
const AudioClip kSfxUnlink{.name = "sfxUnlink", .length = 0.15f, .gainDb = -7.0f, .voices = 2};
const AudioClip kSfxInvalidChain{.name = "sfxInvalidChain", .length = 0.35f, .gainDb = -6.5f, .voices = 1};
const AudioClip kSfxTick{.name = "sfxTick", .length = 0.12f, .gainDb = -7.0f, .voices = 1};

// Drives the music's volume from silence to full: played forward it fades in, backward out.
std::shared_ptr<const AnimationClip> makeMusicFade() {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "MusicFade";
    clip->length = 1.0f;
    AnimationClip::Track volume;
    volume.property = AnimationClip::Property::AudioVolume;
    AnimationClip::Key silent;
    silent.time = 0.0f;
    silent.value = {0.0f, 0.0f, 0.0f};
    AnimationClip::Key full;
    full.time = 1.0f;
    full.value = {1.0f, 0.0f, 0.0f};
    volume.keys = {silent, full};
    clip->tracks.push_back(volume);
    return clip;
}

}  // namespace

const AudioClip* connectStep(int step) {
    if (step <= 0) return &kSfxConnect;
    return &kConnectHigherSteps[std::min(step, kConnectSteps - 1) - 1];
}

GameObject& createAudioManager(Engine& engine) {
    GameObject& obj = engine.createObject("AudioManager");
    auto& holder = obj.addComponent<AudioManager>();
    holder.menuMusic = &kMenuMusic;
    holder.gameMusic = &kGameMusic;
    holder.sfxBomb = &kSfxBomb;
    holder.sfxBlast = &kSfxBlast;
    holder.sfxBlitz = &kSfxBlitz;
    holder.sfxConnect = &kSfxConnect;
    holder.sfxEggCollect = &kSfxEggCollect;
    holder.sfxIce = &kSfxIce;
    holder.sfxNoMoreMove = &kSfxNoMoreMove;
    holder.sfxPass = &kSfxPass;
    holder.sfxVictory = &kSfxVictory;
    holder.sfxFailed = &kSfxFailed;
    holder.sfxButton = &kSfxButton;
    holder.sfxPopupOpen = &kSfxPopupOpen;
    holder.sfxPopupClose = &kSfxPopupClose;
    holder.sfxStar = &kSfxStar;
    holder.sfxStarHigher = {&kSfxStarHigher[0], &kSfxStarHigher[1]};
    holder.sfxObjectiveMet = &kSfxObjectiveMet;
    holder.sfxUnlock = &kSfxUnlock;
    holder.sfxMarkerStep = &kSfxMarkerStep;
    holder.sfxUnlink = &kSfxUnlink;
    holder.sfxInvalidChain = &kSfxInvalidChain;
    holder.sfxTick = &kSfxTick;
    holder.fadeClip = makeMusicFade();
    return obj;
}
