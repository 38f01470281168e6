#pragma once

#include <memory>
#include <string>

#include "platform/AnimationClip.h"
#include "platform/AudioClip.h"
#include "platform/ObjectRef.h"
#include "platform/Sequence.h"

class AudioManager;
class Engine;
class GameObject;

// Sound objects: one short-lived object per sound played, one long-lived object per music track.
class AudioHelper {
public:
    // Plays the clip once on a new object, which is destroyed when the clip has run its length,
    // also across a scene change (a button that changes the scene is heard whole).
    static GameObject& CreatePlayAudioObject(Engine& engine, const AudioClip* clip, float volume = 1.0f,
                                             const std::string& objName = "AudioPlayObject");
    // A music object that survives scene changes; nothing plays until it is faded in.
    static GameObject& CreateGetFadeAudioObject(Engine& engine, const AudioClip* clip, bool dLoop = true,
                                                std::shared_ptr<const AnimationClip> fadeClip = nullptr,
                                                const std::string& objName = "ReturnedAudioPlayObject");
    // Run by the caller as one of its own sequences: a positive speed fades in, a negative one
    // fades out and then destroys the object.
    static Sequence FadeAudioObject(ObjectRef object, float fadeSpeed);
    // Plays one of the registered holder's clips once; nothing when no holder is registered.
    static void PlayOneShot(Engine& engine, const AudioClip* AudioManager::*clip);
    // The star sound of the first, second or third star, each a step higher.
    static void PlayStar(Engine& engine, int star);
};
