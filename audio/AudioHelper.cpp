/*
 * Gives each sound an engine object of its own that survives scene changes. Effects go from
 * PlayOneShot or PlayStar to CreatePlayAudioObject, which starts the clip and schedules the
 * object's end. Music is created silent by CreateGetFadeAudioObject and started later by
 * FadeAudioObject, a coroutine that finds the source and the animator on the object and runs the
 * fade as the animator's default clip.
 */
#include "audio/AudioHelper.h"

#include "audio/AudioManager.h"
#include "audio/MusicObjectGuard.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace {

AudioSource& addSource(GameObject& obj, const AudioClip* clip, float volume, bool loop) {
    auto& source = obj.addComponent<AudioSource>();
    source.playOnAwake = false;
    source.linearRolloff = true;
    source.loop = loop;
    source.clip = clip;
    source.volume = volume;
    return source;
}

}  // namespace

GameObject& AudioHelper::CreatePlayAudioObject(Engine& engine, const AudioClip* clip, float volume,
                                               const std::string& objName) {
    GameObject& obj = engine.createObject(objName);
    obj.transform().setPosition({0.0f, 0.0f, 0.0f});
    obj.setSurvivesSceneChange(true);
    addSource(obj, clip, volume, false).play();
    // A null clip gives a delay of 0. The returned reference is good only until this destruction,
    // so callers should not keep it.
    engine.destroy(obj, clip ? clip->length : 0.0);
    return obj;
}

GameObject& AudioHelper::CreateGetFadeAudioObject(Engine& engine, const AudioClip* clip, bool dLoop,
                                                  std::shared_ptr<const AnimationClip> fadeClip,
                                                  const std::string& objName) {
    GameObject& obj = engine.createObject(objName);
    obj.transform().setPosition({0.0f, 0.0f, 0.0f});
    obj.setSurvivesSceneChange(true);
    obj.addComponent<MusicObjectGuard>();
    addSource(obj, clip, 1.0f, dLoop);
    if (fadeClip) {
        auto& animator = obj.addComponent<Animator>();
        // The name is copied first because fadeClip is empty after the move on the next line.
        const std::string name = fadeClip->name;
        animator.addClip(std::move(fadeClip));
        animator.setDefaultClip(name);
    }
    return obj;
}

// Takes an ObjectRef rather than a pointer, because the object can die while the coroutine is
// suspended; the reference is resolved again after each wait.
Sequence AudioHelper::FadeAudioObject(ObjectRef object, float fadeSpeed) {
    GameObject* obj = object.get();
    if (obj == nullptr) co_return;
    Engine* engine = &obj->engine();
    auto* animator = obj->getComponent<Animator>();
    auto* source = obj->getComponent<AudioSource>();

    // Without an animator there is nothing to fade: a speed of zero or less destroys the object at
    // once, and a positive one plays the source at its set volume.
    if (animator == nullptr) {
        if (fadeSpeed <= 0.0f) engine->destroy(*obj);
        else if (source != nullptr) source->play();
        co_await nextFrame();
        co_return;
    }

    if (Animator::State* state = animator->state(animator->defaultClip())) {
        // A fade-out is the same clip run backwards, so it has to start from the end: at speed -1
        // a 2-second clip runs from 2 down to 0.
        state->time = fadeSpeed < 0.0f ? state->length() : 0.0f;
        state->speed = fadeSpeed;
    }
    if (source != nullptr && !source->isPlaying()) source->play();
    animator->play();
    // A fade-in needs no clean-up, so the sequence ends here while the clip plays on.
    if (fadeSpeed >= 0.0f) co_return;

    // The object may go some other way while we wait; then there is nothing left to destroy.
    while (animator->isPlaying()) {
        co_await endOfFrame();
        obj = object.get();
        if (obj == nullptr) co_return;
        animator = obj->getComponent<Animator>();
        if (animator == nullptr) break;
    }
    engine->destroy(*obj);
}

// The caller names a field, such as &AudioManager::sfxButton, and it is looked up in the holder
// only here. An unset clip is therefore silent, like a missing holder.
void AudioHelper::PlayOneShot(Engine& engine, const AudioClip* AudioManager::*clip) {
    AudioManager* holder = AudioManager::GetInstance();
    if (holder == nullptr || clip == nullptr || holder->*clip == nullptr) return;
    CreatePlayAudioObject(engine, holder->*clip);
}

void AudioHelper::PlayStar(Engine& engine, int star) {
    AudioManager* holder = AudioManager::GetInstance();
    if (holder == nullptr || star < 0) return;
    // Stars 1 and 2 map to entries 0 and 1; star 3 falls outside the array and stays silent. For
    // star 0 the subtraction wraps to a huge index, which is harmless because that case is tested
    // first.
    const auto higher = static_cast<std::size_t>(star - 1);
    const AudioClip* clip = star == 0                               ? holder->sfxStar
                            : higher < holder->sfxStarHigher.size() ? holder->sfxStarHigher[higher]
                                                                    : nullptr;
    if (clip != nullptr) CreatePlayAudioObject(engine, clip);
}
