#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/AnimationClip.h"
#include "platform/Component.h"
#include "platform/Vector3.h"

class AudioSource;
class Image;
class SpriteRenderer;

// Plays named clips on its object. One state plays at a time; its time and speed may be set,
// and a negative speed plays the clip backwards. A one-shot clip stops at its end (or its start,
// when playing backwards); events fire as the clip's time passes them.
class Animator : public Component {
public:
    struct State {
        std::shared_ptr<const AnimationClip> clip;
        float time = 0.0f;
        float speed = 1.0f;
        float length() const { return clip ? clip->length : 0.0f; }
    };

    void addClip(std::shared_ptr<const AnimationClip> clip);
    void setDefaultClip(const std::string& name) { defaultClip_ = name; }
    const std::string& defaultClip() const { return defaultClip_; }
    State* state(const std::string& name);

    // Starts the named state from its current time when it was set up by state(), else from 0.
    void play(const std::string& name);
    void play() { play(defaultClip_); }
    Animator() { setAnimating(false); }
    void stop() { setPlaying(false); }
    bool isPlaying() const { return playing_; }
    const std::string& currentState() const { return current_; }
    // Names of states played, in order; tests read what a piece or an effect showed.
    const std::vector<std::string>& history() const { return history_; }

    void advanceAnimation(float dt) override;
    // A clip that holds a pose (two keys alike) changes nothing until its next key, event or end.
    double animationDueIn() const override;

private:
    // The components the tracks drive, looked up again only when the object has gained one.
    struct Targets {
        std::size_t componentCount = 0;
        SpriteRenderer* sprite = nullptr;
        Image* image = nullptr;
        AudioSource* audio = nullptr;
    };
    const Targets& targets();
    void setPlaying(bool playing) {
        playing_ = playing;
        setAnimating(playing);
    }
    void apply(const State& s);
    void fireEvents(const State& s, float from, float to);

    std::map<std::string, State> states_;
    std::string defaultClip_;
    std::string current_;
    State* currentState_ = nullptr;  // the state named current_; map nodes never move
    Targets targets_;
    bool playing_ = false;
    std::string primedState_;
    Vector3 baseLocalPosition_;
    std::vector<std::string> history_;
};
