/*
 * Keeps a sound's settings as plain fields and ties playback to the component's life, from awake()
 * to onDestroy().
 */
#pragma once

#include "platform/AudioClip.h"
#include "platform/Component.h"

// Plays one clip at a volume, once or looping.
class AudioSource : public Component {
public:
    const AudioClip* clip = nullptr;
    float volume = 1.0f;
    bool loop = false;
    bool playOnAwake = false;
    bool linearRolloff = true;

    void play();
    void stop();
    bool isPlaying() const { return playing_; }

    void awake() override {
        if (playOnAwake) play();
    }
    void onDestroy() override { stop(); }

private:
    // Stays true until stop(), even when a one-shot clip has run out.
    bool playing_ = false;
};
