#include "platform/Animator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/SpriteRenderer.h"

namespace {

float lerp(float a, float b, float t) { return a + (b - a) * t; }

// Index of the last key at or before time, and the blend toward the next.
std::pair<std::size_t, float> locate(const std::vector<AnimationClip::Key>& keys, float time) {
    if (keys.size() < 2 || time <= keys.front().time) return {0, 0.0f};
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        const float a = keys[i].time;
        const float b = keys[i + 1].time;
        if (time < b) return {i, b > a ? (time - a) / (b - a) : 1.0f};
    }
    return {keys.size() - 1, 0.0f};
}

// Whether a track gives the same value all through the segment from key a to key b.
bool holds(AnimationClip::Property property, const AnimationClip::Key& a, const AnimationClip::Key& b) {
    switch (property) {
    case AnimationClip::Property::Scale:
    case AnimationClip::Property::Offset:
        return a.value == b.value;
    case AnimationClip::Property::RotationZ:
    case AnimationClip::Property::Alpha:
    case AnimationClip::Property::AudioVolume:
        return a.value.x == b.value.x;
    case AnimationClip::Property::Color:
        return a.color == b.color;
    case AnimationClip::Property::SpriteFrame:
        return true;  // a frame shows until the next key
    }
    return false;
}

// The clip time, after `time`, until which a track gives the value it gives at `time`.
float heldUntil(const AnimationClip::Track& track, float time) {
    const auto& keys = track.keys;
    if (keys.size() < 2) return std::numeric_limits<float>::infinity();
    const auto [i, t] = locate(keys, time);
    if (i + 1 >= keys.size()) return std::numeric_limits<float>::infinity();  // past the last key
    if (holds(track.property, keys[i], keys[i + 1])) return keys[i + 1].time;
    return time < keys[i].time ? keys[i].time : time;  // before the first key it waits for it
}

}  // namespace

double Animator::animationDueIn() const {
    if (!playing_ || currentState_ == nullptr) return std::numeric_limits<double>::infinity();
    const State& s = *currentState_;
    if (s.speed == 0.0f) return std::numeric_limits<double>::infinity();
    if (s.speed < 0.0f) return 0.0;  // played backwards: looked at every frame
    float until = s.length();        // it ends, or starts a new lap
    for (const auto& track : s.clip->tracks) until = std::min(until, heldUntil(track, s.time));
    for (const auto& event : s.clip->events)
        if (event.time > s.time) until = std::min(until, event.time);
    return until <= s.time ? 0.0 : static_cast<double>(until - s.time) / s.speed;
}

void Animator::addClip(std::shared_ptr<const AnimationClip> clip) {
    if (defaultClip_.empty()) defaultClip_ = clip->name;
    State s;
    s.clip = std::move(clip);
    states_[s.clip->name] = s;
}

Animator::State* Animator::state(const std::string& name) {
    auto it = states_.find(name);
    if (it == states_.end()) return nullptr;
    // Setting a state's time and speed before playing it is how a fade is played backwards.
    primedState_ = name;
    return &it->second;
}

void Animator::play(const std::string& name) {
    auto it = states_.find(name);
    history_.push_back(name);
    if (it == states_.end()) {
        setPlaying(false);
        return;
    }
    if (primedState_ != name) {
        it->second.time = 0.0f;
        it->second.speed = 1.0f;
    }
    // Backwards from the start would end at once: a reversed clip plays from its end.
    if (it->second.speed < 0.0f && it->second.time <= 0.0f) it->second.time = it->second.length();
    primedState_.clear();
    current_ = name;
    currentState_ = &it->second;
    setPlaying(true);
    baseLocalPosition_ = transform().localPosition();
    apply(it->second);
}

void Animator::advanceAnimation(float dt) {
    if (!playing_ || currentState_ == nullptr) return;
    State& s = *currentState_;
    const float before = s.time;
    float after = before + dt * s.speed;
    const float length = s.length();
    bool finished = false;
    if (s.clip->loop && length > 0.0f) {
        const float unwrapped = after;
        after = std::fmod(after, length);
        if (after < 0.0f) after += length;
        // A lap that ends inside this frame: the events up to the end, then those of the new lap.
        if (unwrapped >= length) {
            fireEvents(s, before, length);
            fireEvents(s, 0.0f, after);
        } else if (unwrapped < 0.0f) {
            fireEvents(s, before, 0.0f);
            fireEvents(s, length, after);
        } else {
            fireEvents(s, before, after);
        }
    } else if (after >= length && s.speed > 0.0f) {
        after = length;
        finished = true;
    } else if (after <= 0.0f && s.speed < 0.0f) {
        after = 0.0f;
        finished = true;
    }
    s.time = after;
    apply(s);
    if (finished) setPlaying(false);
    if (!s.clip->loop) fireEvents(s, before, after);
}

void Animator::fireEvents(const State& s, float from, float to) {
    if (from == to || s.clip->events.empty()) return;
    // An event fires when the time reaches it; the one at the starting point fires when playing leaves
    // it. Backwards, the start is the clip's end.
    const bool forward = to > from;
    const float start = forward ? 0.0f : s.length();
    const auto clip = s.clip;  // keep it alive even if an event replaces our states
    for (const auto& e : clip->events) {
        const bool reached = forward ? (e.time > from && e.time <= to) : (e.time < from && e.time >= to);
        const bool leftStart = from == start && e.time == start;
        if ((reached || leftStart) && e.call) e.call(gameObject());
    }
}

const Animator::Targets& Animator::targets() {
    const GameObject& obj = gameObject();
    if (targets_.componentCount != obj.components().size()) {
        targets_.componentCount = obj.components().size();
        targets_.sprite = obj.getComponent<SpriteRenderer>();
        targets_.image = obj.getComponent<Image>();
        targets_.audio = obj.getComponent<AudioSource>();
    }
    return targets_;
}

void Animator::apply(const State& s) {
    for (const auto& track : s.clip->tracks) {
        if (track.keys.empty()) continue;
        auto [i, t] = locate(track.keys, s.time);
        const auto& a = track.keys[i];
        const auto& b = track.keys[std::min(i + 1, track.keys.size() - 1)];
        switch (track.property) {
        case AnimationClip::Property::Scale:
            transform().setLocalScale(Vector3::lerp(a.value, b.value, t));
            break;
        case AnimationClip::Property::RotationZ:
            transform().setLocalEulerAngles({0.0f, 0.0f, lerp(a.value.x, b.value.x, t)});
            break;
        case AnimationClip::Property::Offset:
            transform().setLocalPosition(baseLocalPosition_ + Vector3::lerp(a.value, b.value, t));
            break;
        case AnimationClip::Property::Color:
        case AnimationClip::Property::Alpha: {
            Color c{lerp(a.color.r, b.color.r, t), lerp(a.color.g, b.color.g, t), lerp(a.color.b, b.color.b, t),
                    lerp(a.color.a, b.color.a, t)};
            if (track.property == AnimationClip::Property::Alpha) c.a = lerp(a.value.x, b.value.x, t);
            if (auto* sr = targets().sprite) {
                if (track.property == AnimationClip::Property::Alpha) sr->color.a = c.a;
                else sr->color = c;
            }
            if (auto* img = targets().image) {
                if (track.property == AnimationClip::Property::Alpha) img->color.a = c.a;
                else img->color = c;
            }
            break;
        }
        case AnimationClip::Property::SpriteFrame:
            if (auto* sr = targets().sprite) sr->sprite = a.sprite;
            break;
        case AnimationClip::Property::AudioVolume:
            if (auto* src = targets().audio) src->volume = lerp(a.value.x, b.value.x, t);
            break;
        }
    }
}
