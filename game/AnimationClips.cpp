/*
 * Builds keyframe animations as plain data: each public function makes a new clip, appends one
 * track for every property it moves, and returns it through a shared pointer. The small helpers
 * turn short lists of times and numbers into tracks, and they rely on the caller for ascending
 * times within the clip's length. make has to come first because frames and atEnd read the length
 * it sets. One-shot clips that take an end call carry it as an event at their last moment; looping
 * ones take none.
 */
#include "game/AnimationClips.h"

#include <iterator>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"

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

// Each call allocates a new clip, so tracks or events added to one do not show up in another of
// the same name.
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
        // Each frame gets an equal share and none starts at the very end: 3 frames over 0.3 start
        // at 0, 0.1 and 0.2, leaving the last one its full 0.1.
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
        // Rotation and alpha are single numbers and travel in the x component; y and z stay 0.
        key.value = {k.value, 0.0f, 0.0f};
        track.keys.push_back(key);
    }
    clip.tracks.push_back(std::move(track));
}

// An offset along one direction: each key's value is how far along it.
void offsetAlong(AnimationClip& clip, Vector3 direction, std::initializer_list<ValueKey> keys) {
    AnimationClip::Track track{Property::Offset, {}};
    for (const ValueKey& k : keys) {
        AnimationClip::Key key;
        key.time = k.time;
        // With a unit direction, as offsetX and offsetY pass, the key's number is the distance
        // itself.
        key.value = direction * k.value;
        track.keys.push_back(key);
    }
    clip.tracks.push_back(std::move(track));
}

void offsetX(AnimationClip& clip, std::initializer_list<ValueKey> keys) { offsetAlong(clip, {1.0f, 0.0f, 0.0f}, keys); }
void offsetY(AnimationClip& clip, std::initializer_list<ValueKey> keys) { offsetAlong(clip, {0.0f, 1.0f, 0.0f}, keys); }

struct ColourKey {
    float time;
    Color colour;
};

constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
// A tint that turns any monster's colour toward red, its own shape still showing.
constexpr Color kRefusedRed{1.0f, 0.42f, 0.38f, 1.0f};

void colours(AnimationClip& clip, std::initializer_list<ColourKey> keys) {
    AnimationClip::Track track{Property::Color, {}};
    for (const ColourKey& k : keys) {
        AnimationClip::Key key;
        key.time = k.time;
        key.color = k.colour;
        track.keys.push_back(key);
    }
    clip.tracks.push_back(std::move(track));
}

void upright(AnimationClip& clip) { values(clip, Property::RotationZ, {{0.0f, 0.0f}}); }

void atEnd(AnimationClip& clip, EndCall call) {
    // An empty function adds no event. The clip's length must be final by now, since the event
    // time is copied from it.
    if (call) clip.events.push_back({clip.length, std::move(call)});
}

}  // namespace

Clip AnimationClips::MonsterSpin() {
    Clip clip = make("MonsterSpin", 0.6f, true);
    // One full turn per loop, so 360 at the end meets 0 at the start without a visible jump.
    values(*clip, Property::RotationZ, {{0.0f, 0.0f}, {0.6f, 360.0f}});
    return clip;
}

Clip AnimationClips::MonsterDoneMoving() {
    // Squashed on touching down, a little stretch back up, then at rest.
    Clip clip = make("MonsterDoneMoving", 0.14f, false);
    // Width and height move against each other, 1.08 by 0.85 and then 0.97 by 1.05, and end on
    // exactly 1 so the piece is left at normal size.
    scale(*clip, {{0.0f, 1.08f, 0.85f}, {0.07f, 0.97f, 1.05f}, {0.14f, 1.0f, 1.0f}});
    return clip;
}

Clip AnimationClips::Refused() {
    // Shaken hard enough to read as "no" under a finger, and flushed red for a moment.
    Clip clip = make("Refused", 0.36f, false);
    // The swings shrink from 0.16 to 0.04 and close at 0, so the piece ends where it began.
    offsetX(*clip, {{0.0f, 0.0f},
                    {0.04f, -0.16f},
                    {0.1f, 0.16f},
                    {0.16f, -0.13f},
                    {0.22f, 0.09f},
                    {0.28f, -0.04f},
                    {0.36f, 0.0f}});
    // The turn shares the shake's times up to 0.22 with the opposite sign: the move to -0.16 comes
    // with 14 degrees, the next to 0.16 with -14.
    values(*clip, Property::RotationZ,
           {{0.0f, 0.0f}, {0.04f, 14.0f}, {0.1f, -14.0f}, {0.16f, 10.0f}, {0.22f, -6.0f}, {0.36f, 0.0f}});
    // Two red keys hold the tint from 0.04 to 0.14; it is white again at 0.28, before the shake
    // ends at 0.36.
    colours(*clip, {{0.0f, kWhite}, {0.04f, kRefusedRed}, {0.14f, kRefusedRed}, {0.28f, kWhite}});
    return clip;
}

Clip AnimationClips::Unlinked() {
    // It lets go of the chain: a dip, a little wobble, back to rest.
    Clip clip = make("Unlinked", 0.28f, false);
    uniformScale(*clip, {{0.0f, 1.12f}, {0.08f, 0.8f}, {0.18f, 1.05f}, {0.28f, 1.0f}});
    values(*clip, Property::RotationZ, {{0.0f, 0.0f}, {0.08f, -10.0f}, {0.18f, 5.0f}, {0.28f, 0.0f}});
    return clip;
}

Clip AnimationClips::HintPulse() {
    // It may pulse for a long time on a still board, so it beats in a few held poses a second
    // rather than changing every frame: each pose costs one redraw of the screen.
    constexpr float kPose = 0.22f;
    // Index i of both arrays describes one pose, so they must have the same length; kPoses is
    // taken from kScales alone. Four poses of 0.22 make a loop of 0.88.
    constexpr float kScales[] = {0.9f, 1.0f, 1.12f, 1.0f};
    constexpr float kAlphas[] = {0.5f, 0.75f, 1.0f, 0.75f};
    constexpr int kPoses = static_cast<int>(std::size(kScales));
    Clip clip = make("HintPulse", kPose * kPoses, true);
    AnimationClip::Track scaleTrack{Property::Scale, {}};
    AnimationClip::Track alphaTrack{Property::Alpha, {}};
    // Each pose is written twice, at its start and its end, so nothing changes between the two
    // keys. Pose 1 has keys at 0.22 and 0.44, and pose 2 begins with another key at 0.44, so the
    // value jumps there instead of sliding. The order of these equal times matters: the old pose
    // comes first.
    for (int i = 0; i < kPoses; ++i)
        for (const float at : {kPose * static_cast<float>(i), kPose * static_cast<float>(i + 1)}) {
            AnimationClip::Key scaleKey;
            scaleKey.time = at;
            scaleKey.value = {kScales[i], kScales[i], 1.0f};
            scaleTrack.keys.push_back(scaleKey);
            AnimationClip::Key alphaKey;
            alphaKey.time = at;
            alphaKey.value = {kAlphas[i], 0.0f, 0.0f};
            alphaTrack.keys.push_back(alphaKey);
        }
    clip->tracks.push_back(std::move(scaleTrack));
    clip->tracks.push_back(std::move(alphaTrack));
    return clip;
}

Clip AnimationClips::BombBurn(Engine& engine) {
    Clip clip = make("BombBurn", 0.3f, true);
    frames(*clip, engine, "BombBurn", 3);
    // The keys at 0.1 and 0.2 fall on the frame changes, and the last key repeats the first so
    // that the loop closes smoothly.
    uniformScale(*clip, {{0.0f, 0.9f}, {0.1f, 1.15f}, {0.2f, 0.95f}, {0.3f, 0.9f}});
    upright(*clip);
    values(*clip, Property::Alpha, {{0.0f, 1.0f}});
    return clip;
}

Clip AnimationClips::BlitzGlow(Engine& engine, bool horizontal) {
    // Serves as clip name and sprite prefix alike, so renaming it also changes which pictures are
    // looked up, such as "BlitzH-0" and "BlitzH-1".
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
    // The loop goes from 90 back to 0, so it looks continuous only with pictures that a quarter
    // turn leaves unchanged.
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
    // The two lists are the same with x and y swapped: the long axis opens from 0.6 to 1, while
    // the short one goes 0.25, 1.3, 0.9, 0.2.
    if (horizontal) scale(*clip, {{0.0f, 0.6f, thin}, {0.08f, 1.0f, 1.3f}, {0.3f, 1.0f, 0.9f}, {0.45f, 1.0f, 0.2f}});
    else scale(*clip, {{0.0f, thin, 0.6f}, {0.08f, 1.3f, 1.0f}, {0.3f, 0.9f, 1.0f}, {0.45f, 0.2f, 1.0f}});
    upright(*clip);
    values(*clip, Property::Alpha, {{0.0f, 1.0f}, {0.3f, 1.0f}, {0.45f, 0.0f}});
    // The call comes at 0.45, when alpha has reached 0, so hiding or reusing the object then makes
    // no visible cut.
    atEnd(*clip, std::move(call));
    return clip;
}

Clip AnimationClips::Explosion(Engine& engine) {
    Clip clip = make("Explosion", 0.36f, false);
    frames(*clip, engine, "Explosion", 4);
    uniformScale(*clip, {{0.0f, 0.7f}, {0.12f, 1.05f}, {0.36f, 1.25f}});
    // The picture ends transparent, but no end event is attached, so tidying up is left to whoever
    // plays the clip.
    values(*clip, Property::Alpha, {{0.0f, 1.0f}, {0.2f, 1.0f}, {0.36f, 0.0f}});
    return clip;
}

Clip AnimationClips::BombBlast(Engine& engine) {
    // Grows over the bomb's 3 x 3 cells and is gone before the cells refill.
    Clip clip = make("BombBlast", 0.3f, false);
    frames(*clip, engine, "BombBlast", 4);
    uniformScale(*clip, {{0.0f, 0.6f}, {0.1f, 2.1f}, {0.3f, 2.6f}});
    values(*clip, Property::RotationZ, {{0.0f, 0.0f}, {0.3f, 20.0f}});
    values(*clip, Property::Alpha, {{0.0f, 1.0f}, {0.12f, 0.9f}, {0.3f, 0.0f}});
    return clip;
}

Clip AnimationClips::IceBreak(Engine& engine, const std::string& name) {
    // Shards burst out, then fall and fade.
    Clip clip = make(name, 0.45f, false);
    // The name picks the sprites as well, so it must be a prefix whose pictures are numbered 0 to
    // 3.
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

Clip AnimationClips::StarPop() {
    Clip clip = make("StarPop", 0.35f, false);
    // Starts from nothing, overshoots to 1.6 and ends on exactly 1, with the turn below ending on
    // 0, so the star is left in its resting pose.
    uniformScale(*clip, {{0.0f, 0.0f}, {0.18f, 1.6f}, {0.28f, 0.9f}, {0.35f, 1.0f}});
    values(*clip, Property::RotationZ, {{0.0f, -30.0f}, {0.18f, 10.0f}, {0.35f, 0.0f}});
    return clip;
}

Clip AnimationClips::StarBurst(EndCall call) {
    Clip clip = make("StarBurst", 0.5f, false);
    uniformScale(*clip, {{0.0f, 0.3f}, {0.2f, 1.3f}, {0.5f, 1.7f}});
    values(*clip, Property::RotationZ, {{0.0f, 0.0f}, {0.5f, 40.0f}});
    values(*clip, Property::Alpha, {{0.0f, 1.0f}, {0.25f, 0.9f}, {0.5f, 0.0f}});
    atEnd(*clip, std::move(call));
    return clip;
}

Clip AnimationClips::BarStarBurst(EndCall call) {
    // Wide along the bar and low across it, so its rays never reach the score's digits.
    Clip clip = make("StarBurst", 0.5f, false);
    scale(*clip, {{0.0f, 0.4f, 0.3f}, {0.2f, 1.45f, 0.48f}, {0.5f, 1.7f, 0.5f}});
    // StarBurst turns by 40 degrees; here that would swing the long axis across the bar, so the
    // shape is kept level.
    upright(*clip);
    values(*clip, Property::Alpha, {{0.0f, 1.0f}, {0.25f, 0.9f}, {0.5f, 0.0f}});
    atEnd(*clip, std::move(call));
    return clip;
}

Clip AnimationClips::CounterPulse() {
    Clip clip = make("CounterPulse", 0.3f, false);
    uniformScale(*clip, {{0.0f, 1.0f}, {0.08f, 1.35f}, {0.3f, 1.0f}});
    return clip;
}

Clip AnimationClips::CellBounce() {
    Clip clip = make("CellBounce", 0.3f, false);
    // Width and height oppose each other in ever smaller swings: 1.25 by 0.85, 0.9 by 1.15, 1.05
    // by 0.97, then 1 by 1.
    scale(*clip,
          {{0.0f, 1.0f, 1.0f}, {0.06f, 1.25f, 0.85f}, {0.14f, 0.9f, 1.15f}, {0.22f, 1.05f, 0.97f}, {0.3f, 1.0f, 1.0f}});
    return clip;
}

Clip AnimationClips::CountPop() {
    Clip clip = make("CountPop", 0.26f, false);
    uniformScale(*clip, {{0.0f, 1.0f}, {0.07f, 1.45f}, {0.17f, 0.94f}, {0.26f, 1.0f}});
    return clip;
}

Clip AnimationClips::MarkPop() {
    Clip clip = make("MarkPop", 0.35f, false);
    uniformScale(*clip, {{0.0f, 0.0f}, {0.2f, 1.5f}, {0.35f, 1.0f}});
    values(*clip, Property::RotationZ, {{0.0f, -45.0f}, {0.2f, 8.0f}, {0.35f, 0.0f}});
    return clip;
}

Clip AnimationClips::Appear() {
    Clip clip = make("Appear", 0.6f, false);
    uniformScale(*clip, {{0.0f, 0.0f}, {0.3f, 1.15f}, {0.45f, 0.95f}, {0.6f, 1.0f}});
    values(*clip, Property::RotationZ, {{0.0f, -8.0f}, {0.3f, 3.0f}, {0.6f, 0.0f}});
    return clip;
}

Clip AnimationClips::Leave(EndCall call) {
    // A little swell, then up and away to nothing.
    Clip clip = make("Leave", 0.5f, false);
    uniformScale(*clip, {{0.0f, 1.0f}, {0.15f, 1.08f}, {0.5f, 0.0f}});
    values(*clip, Property::RotationZ, {{0.0f, 0.0f}, {0.5f, 6.0f}});
    // Dips by 8 during the swell, then rises to 60. These distances are far larger than the
    // fractions in MarkerHop or LockShard, so the clip suits objects laid out in much larger
    // units.
    offsetY(*clip, {{0.0f, 0.0f}, {0.15f, -8.0f}, {0.5f, 60.0f}});
    atEnd(*clip, std::move(call));
    return clip;
}

Clip AnimationClips::LevelStarAppear() {
    Clip clip = make("LevelStarAppear", 0.35f, false);
    uniformScale(*clip, {{0.0f, 0.0f}, {0.22f, 1.3f}, {0.35f, 1.0f}});
    values(*clip, Property::RotationZ, {{0.0f, -40.0f}, {0.22f, 8.0f}, {0.35f, 0.0f}});
    return clip;
}

Clip AnimationClips::NewBestPop() {
    Clip clip = make("NewBestPop", 0.4f, false);
    // Lands from 2.2 down to 0.9 instead of growing from 0; alpha is full at 0.12, before the
    // smallest size at 0.16, so the landing is seen.
    uniformScale(*clip, {{0.0f, 2.2f}, {0.16f, 0.9f}, {0.28f, 1.08f}, {0.4f, 1.0f}});
    values(*clip, Property::Alpha, {{0.0f, 0.0f}, {0.12f, 1.0f}});
    return clip;
}

Clip AnimationClips::LockShard(bool left, EndCall call) {
    // Mirrors the path for the left shard. It flips x and the spin but not y, so both shards rise
    // and fall alike: the left ends at x -0.34 turned by 70, the right at 0.34 turned by -70.
    const float side = left ? -1.0f : 1.0f;
    Clip clip = make(left ? "LockShardLeft" : "LockShardRight", 0.55f, false);
    AnimationClip::Track track{Property::Offset, {}};
    for (const auto& [time, x, y] : {std::tuple{0.0f, 0.0f, 0.0f}, std::tuple{0.15f, 0.14f, 0.16f},
                                     std::tuple{0.35f, 0.26f, 0.12f}, std::tuple{0.55f, 0.34f, -0.2f}}) {
        AnimationClip::Key key;
        key.time = time;
        key.value = {side * x, y, 0.0f};
        track.keys.push_back(key);
    }
    clip->tracks.push_back(std::move(track));
    values(*clip, Property::RotationZ, {{0.0f, 0.0f}, {0.55f, -side * 70.0f}});
    uniformScale(*clip, {{0.0f, 1.0f}, {0.15f, 1.7f}, {0.55f, 1.4f}});
    values(*clip, Property::Alpha, {{0.0f, 1.0f}, {0.3f, 1.0f}, {0.55f, 0.0f}});
    atEnd(*clip, std::move(call));
    return clip;
}

Clip AnimationClips::ButtonPop() {
    Clip clip = make("ButtonPop", 0.4f, false);
    uniformScale(*clip, {{0.0f, 1.0f}, {0.12f, 1.3f}, {0.26f, 0.92f}, {0.4f, 1.0f}});
    return clip;
}

Clip AnimationClips::MarkerHop() {
    Clip clip = make("MarkerHop", 0.45f, false);
    // Crouch, jump, land: down 0.04, up to 0.36 at 0.22, back at 0 by 0.38. The second 0 at 0.45
    // keeps the marker on the ground while the landing squash recovers.
    offsetY(*clip, {{0.0f, 0.0f}, {0.08f, -0.04f}, {0.22f, 0.36f}, {0.38f, 0.0f}, {0.45f, 0.0f}});
    // Squashed at 0.08 and 0.38, where the offset crouches and lands, and stretched in flight at
    // 0.2, so the times of both lists need to change together.
    scale(*clip,
          {{0.0f, 1.0f, 1.0f}, {0.08f, 1.18f, 0.8f}, {0.2f, 0.9f, 1.12f}, {0.38f, 1.15f, 0.85f}, {0.45f, 1.0f, 1.0f}});
    return clip;
}
