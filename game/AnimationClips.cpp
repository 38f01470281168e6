#include "game/AnimationClips.h"

#include <utility>
#include <vector>

#include "platform/Engine.h"

namespace {

using Clip = AnimationClips::Clip;
using EndCall = AnimationClips::EndCall;

using Property = AnimationClip::Property;

struct ScaleKey {
    float time;
    float x;
    float y;
};

struct ValueKey {
    float time;
    float value;
};

Clip make(const std::string& name, float length, bool loop) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = length;
    clip->loop = loop;
    return clip;
}

// Frames "<prefix>-0" ... "<prefix>-<count-1>", evenly over the clip.
void frames(AnimationClip& clip, Engine& engine, const std::string& prefix, int count) {
    AnimationClip::Track track{Property::SpriteFrame, {}};
    for (int i = 0; i < count; ++i) {
        AnimationClip::Key key;
        key.time = clip.length * static_cast<float>(i) / static_cast<float>(count);
        key.sprite = engine.sprites().get(prefix + "-" + std::to_string(i));
        track.keys.push_back(key);
    }
    clip.tracks.push_back(std::move(track));
}

void scale(AnimationClip& clip, std::initializer_list<ScaleKey> keys) {
    AnimationClip::Track track{Property::Scale, {}};
    for (const ScaleKey& k : keys) {
        AnimationClip::Key key;
        key.time = k.time;
        key.value = {k.x, k.y, 1.0f};
        track.keys.push_back(key);
    }
    clip.tracks.push_back(std::move(track));
}

void uniformScale(AnimationClip& clip, std::initializer_list<ValueKey> keys) {
    AnimationClip::Track track{Property::Scale, {}};
    for (const ValueKey& k : keys) {
        AnimationClip::Key key;
        key.time = k.time;
        key.value = {k.value, k.value, 1.0f};
        track.keys.push_back(key);
    }
    clip.tracks.push_back(std::move(track));
}

void values(AnimationClip& clip, Property property, std::initializer_list<ValueKey> keys) {
    AnimationClip::Track track{property, {}};
    for (const ValueKey& k : keys) {
        AnimationClip::Key key;
        key.time = k.time;
        key.value = {k.value, 0.0f, 0.0f};
        track.keys.push_back(key);
    }
    clip.tracks.push_back(std::move(track));
}

void offsetY(AnimationClip& clip, std::initializer_list<ValueKey> keys) {
    AnimationClip::Track track{Property::Offset, {}};
    for (const ValueKey& k : keys) {
        AnimationClip::Key key;
        key.time = k.time;
        key.value = {0.0f, k.value, 0.0f};
        track.keys.push_back(key);
    }
    clip.tracks.push_back(std::move(track));
}

void upright(AnimationClip& clip) { values(clip, Property::RotationZ, {{0.0f, 0.0f}}); }

void atEnd(AnimationClip& clip, EndCall call) {
    if (call) clip.events.push_back({clip.length, std::move(call)});
}

}  // namespace

Clip AnimationClips::MonsterSpin() {
    Clip clip = make("MonsterSpin", 0.6f, true);
    values(*clip, Property::RotationZ, {{0.0f, 0.0f}, {0.6f, 360.0f}});
    return clip;
}

Clip AnimationClips::MonsterDoneMoving() {
    // Squashed on touching down, a little stretch back up, then at rest.
    Clip clip = make("MonsterDoneMoving", 0.14f, false);
    scale(*clip, {{0.0f, 1.08f, 0.85f}, {0.07f, 0.97f, 1.05f}, {0.14f, 1.0f, 1.0f}});
    return clip;
}

Clip AnimationClips::BombBurn(Engine& engine) {
    Clip clip = make("BombBurn", 0.3f, true);
    frames(*clip, engine, "BombBurn", 3);
    uniformScale(*clip, {{0.0f, 0.9f}, {0.1f, 1.15f}, {0.2f, 0.95f}, {0.3f, 0.9f}});
    upright(*clip);
    values(*clip, Property::Alpha, {{0.0f, 1.0f}});
    return clip;
}

Clip AnimationClips::BlitzGlow(Engine& engine, bool horizontal) {
    const std::string name = horizontal ? "BlitzH" : "BlitzV";
    Clip clip = make(name, 0.8f, true);
    frames(*clip, engine, name, 2);
    uniformScale(*clip, {{0.0f, 1.0f}, {0.4f, 1.06f}, {0.8f, 1.0f}});
    upright(*clip);
    values(*clip, Property::Alpha, {{0.0f, 0.55f}, {0.4f, 1.0f}, {0.8f, 0.55f}});
    return clip;
}

Clip AnimationClips::CrystalSelected(Engine& engine) {
    Clip clip = make("Selected", 1.2f, true);
    frames(*clip, engine, "CrystalGlow", 2);
    uniformScale(*clip, {{0.0f, 0.95f}, {0.6f, 1.08f}, {1.2f, 0.95f}});
    values(*clip, Property::RotationZ, {{0.0f, 0.0f}, {1.2f, 90.0f}});
    values(*clip, Property::Alpha, {{0.0f, 0.7f}, {0.6f, 1.0f}, {1.2f, 0.7f}});
    return clip;
}

Clip AnimationClips::BlitzExecute(Engine& engine, bool horizontal, EndCall call) {
    const std::string name = horizontal ? "BlitzHExecute" : "BlitzVExecute";
    Clip clip = make(name, 0.45f, false);
    frames(*clip, engine, name, 3);
    // The beam shoots out thin, swells across its row or column, then thins away.
    const float thin = 0.25f;
    if (horizontal) scale(*clip, {{0.0f, 0.6f, thin}, {0.08f, 1.0f, 1.3f}, {0.3f, 1.0f, 0.9f}, {0.45f, 1.0f, 0.2f}});
    else scale(*clip, {{0.0f, thin, 0.6f}, {0.08f, 1.3f, 1.0f}, {0.3f, 0.9f, 1.0f}, {0.45f, 0.2f, 1.0f}});
    upright(*clip);
    values(*clip, Property::Alpha, {{0.0f, 1.0f}, {0.3f, 1.0f}, {0.45f, 0.0f}});
    atEnd(*clip, std::move(call));
    return clip;
}

Clip AnimationClips::Explosion(Engine& engine) {
    Clip clip = make("Explosion", 0.36f, false);
    frames(*clip, engine, "Explosion", 4);
    uniformScale(*clip, {{0.0f, 0.7f}, {0.12f, 1.05f}, {0.36f, 1.25f}});
    values(*clip, Property::Alpha, {{0.0f, 1.0f}, {0.2f, 1.0f}, {0.36f, 0.0f}});
    return clip;
}

Clip AnimationClips::BombBlast(Engine& engine) {
    // Grows over the bomb's 3 x 3 cells and fades.
    Clip clip = make("BombBlast", 0.5f, false);
    frames(*clip, engine, "BombBlast", 4);
    uniformScale(*clip, {{0.0f, 0.6f}, {0.15f, 2.0f}, {0.5f, 2.6f}});
    values(*clip, Property::RotationZ, {{0.0f, 0.0f}, {0.5f, 25.0f}});
    values(*clip, Property::Alpha, {{0.0f, 1.0f}, {0.25f, 0.9f}, {0.5f, 0.0f}});
    return clip;
}

Clip AnimationClips::IceBreak(Engine& engine, const std::string& name) {
    // Shards burst out, then fall and fade.
    Clip clip = make(name, 0.45f, false);
    frames(*clip, engine, name, 4);
    uniformScale(*clip, {{0.0f, 0.9f}, {0.45f, 1.15f}});
    offsetY(*clip, {{0.0f, 0.0f}, {0.45f, -0.25f}});
    values(*clip, Property::Alpha, {{0.0f, 1.0f}, {0.25f, 1.0f}, {0.45f, 0.0f}});
    return clip;
}

Clip AnimationClips::StarSparkle(Engine& engine, EndCall call) {
    Clip clip = make("StarSparkle", 0.8f, false);
    frames(*clip, engine, "StarSparkle", 4);
    uniformScale(*clip, {{0.0f, 0.4f}, {0.25f, 1.2f}, {0.8f, 1.5f}});
    values(*clip, Property::RotationZ, {{0.0f, 0.0f}, {0.8f, 45.0f}});
    values(*clip, Property::Alpha, {{0.0f, 1.0f}, {0.5f, 1.0f}, {0.8f, 0.0f}});
    atEnd(*clip, std::move(call));
    return clip;
}

Clip AnimationClips::FinishStarBlast(EndCall call) {
    Clip clip = make("FinishStarBlast", 0.4f, false);
    uniformScale(*clip, {{0.0f, 1.0f}, {0.1f, 1.6f}, {0.4f, 3.0f}});
    values(*clip, Property::RotationZ, {{0.0f, 0.0f}, {0.4f, 120.0f}});
    values(*clip, Property::Alpha, {{0.0f, 1.0f}, {0.15f, 1.0f}, {0.4f, 0.0f}});
    atEnd(*clip, std::move(call));
    return clip;
}

Clip AnimationClips::Appear() {
    Clip clip = make("Appear", 0.6f, false);
    uniformScale(*clip, {{0.0f, 0.0f}, {0.3f, 1.15f}, {0.45f, 0.95f}, {0.6f, 1.0f}});
    values(*clip, Property::RotationZ, {{0.0f, -8.0f}, {0.3f, 3.0f}, {0.6f, 0.0f}});
    return clip;
}

Clip AnimationClips::LevelStarAppear() {
    Clip clip = make("LevelStarAppear", 0.35f, false);
    uniformScale(*clip, {{0.0f, 0.0f}, {0.22f, 1.3f}, {0.35f, 1.0f}});
    values(*clip, Property::RotationZ, {{0.0f, -40.0f}, {0.22f, 8.0f}, {0.35f, 0.0f}});
    return clip;
}
