/*
 * Plays small clips on a real engine and checks the pose they give, the events they fire and when
 * they stop. Most clips scale an object from 1 to 2, so the scale tells how far the clip has run:
 * 1.5 is the middle. Frames last 1/60 s, and the events add to a shared map from event time to
 * count, which shows lost and doubled events alike. A second group starts an animator in several
 * ways after a stretch in which none played.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/AnimationClip.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"

namespace {

AnimationClip::Key valueKey(float time, Vector3 value) {
    AnimationClip::Key key;
    key.time = time;
    key.value = value;
    return key;
}

AnimationClip::Key spriteKey(float time, const Sprite* sprite) {
    AnimationClip::Key key;
    key.time = time;
    key.sprite = sprite;
    return key;
}

// An animated object whose clip events count how often each fired.
class AnimatorTest : public ::testing::Test {
protected:
    // A clip that scales from 1 to 2 over its length, with events at the given times.
    std::shared_ptr<AnimationClip> growClip(const std::string& name, float length, bool loop,
                                            std::initializer_list<float> eventTimes) {
        auto clip = std::make_shared<AnimationClip>();
        clip->name = name;
        clip->length = length;
        clip->loop = loop;
        AnimationClip::Track grow;
        grow.property = AnimationClip::Property::Scale;
        grow.keys = {valueKey(0.0f, {1.0f, 1.0f, 1.0f}), valueKey(length, {2.0f, 2.0f, 2.0f})};
        clip->tracks.push_back(grow);
        // The event time is also the map key. Looking it up later relies on exact float equality,
        // so the cases must use the same literals as they passed in here.
        for (float at : eventTimes) clip->events.push_back({at, [this, at](GameObject&) { ++fired[at]; }});
        animator.addClip(clip);
        // The animator shares this clip, so a caller can still add events to it through the
        // returned pointer.
        return clip;
    }

    float scaleX() const { return object.transform().localScale().x; }

    // The engine, the object and the animator must stay in this order, since each is made from the
    // one before it.
    Engine engine;
    GameObject& object = engine.createObject("Animated");
    Animator& animator = object.addComponent<Animator>();
    std::map<float, int> fired;
};

TEST_F(AnimatorTest, OneShotFiresEachEventOnceAndStopsAtItsEnd) {
    growClip("grow", 0.5f, false, {0.0f, 0.25f, 0.5f});
    animator.play("grow");
    EXPECT_EQ(scaleX(), 1.0f);
    // 15 frames are 0.25 s, half of the clip: 1 + 0.5 = 1.5.
    engine.runFrames(15);
    EXPECT_NEAR(scaleX(), 1.5f, 1e-4f);
    EXPECT_EQ(fired[0.5f], 0);
    // 75 frames in all are 1.25 s, far past the 0.5 s length, so an event that fired again after
    // the end would raise its count.
    engine.runFrames(60);
    EXPECT_FALSE(animator.isPlaying());
    EXPECT_EQ(scaleX(), 2.0f);
    EXPECT_EQ(fired, (std::map<float, int>{{0.0f, 1}, {0.25f, 1}, {0.5f, 1}}));
}

TEST_F(AnimatorTest, NegativeSpeedPlaysBackwardsFromTheEnd) {
    growClip("grow", 0.5f, false, {0.0f, 0.25f, 0.5f});
    for (const bool setTime : {true, false}) {
        SCOPED_TRACE(setTime ? "time set to the end" : "only the speed set");
        fired.clear();
        Animator::State* state = animator.state("grow");
        ASSERT_NE(state, nullptr);
        state->speed = -1.0f;
        // A time of 0 with a negative speed has nothing left to play backwards, so play must take
        // it as a start from the end. Both rounds therefore expect the same run.
        state->time = setTime ? state->length() : 0.0f;
        animator.play("grow");
        // No frame has run yet: play itself puts the object in the starting pose.
        EXPECT_EQ(scaleX(), 2.0f);
        engine.runFrames(15);
        EXPECT_NEAR(scaleX(), 1.5f, 1e-4f);
        engine.runFrames(60);
        EXPECT_FALSE(animator.isPlaying());
        EXPECT_EQ(scaleX(), 1.0f);
        EXPECT_EQ(fired, (std::map<float, int>{{0.0f, 1}, {0.25f, 1}, {0.5f, 1}}));
    }
}

TEST_F(AnimatorTest, PlayWithoutPrimingStartsForwardFromZero) {
    growClip("grow", 0.5f, false, {});
    animator.state("grow")->speed = -1.0f;
    animator.play("grow");
    // 1.25 s is longer than the clip, so the first run is over before the second play.
    engine.runFrames(75);
    animator.play("grow");  // not primed this time: from the start at the normal speed
    engine.runFrames(15);
    EXPECT_NEAR(scaleX(), 1.5f, 1e-4f);
}

TEST_F(AnimatorTest, LoopingClipFiresEveryEventOncePerLap) {
    // 0.11 s laps do not line up with 1/60 s frames, so laps wrap in the middle of a frame.
    growClip("pulse", 0.11f, true, {0.002f, 0.05f, 0.108f});
    animator.play("pulse");
    engine.runFrames(66);  // 1.1 s: ten laps
    EXPECT_TRUE(animator.isPlaying());
    // A lap is 6.6 frames, so one frame can hold the event at 0.108 s, the wrap and the event at
    // 0.002 s of the next lap. The run stops at 1.1 s, after the tenth 0.108 event at 1.098 s and
    // before the eleventh 0.002 event at 1.102 s.
    EXPECT_EQ(fired, (std::map<float, int>{{0.002f, 10}, {0.05f, 10}, {0.108f, 10}}));
}

TEST_F(AnimatorTest, LoopingBackwardsWrapsToTheEnd) {
    growClip("pulse", 0.11f, true, {0.002f, 0.05f, 0.108f});
    animator.state("pulse")->speed = -1.0f;
    animator.play("pulse");
    engine.runFrames(66);
    for (const auto& [at, count] : fired) EXPECT_EQ(count, 10) << "event at " << at;
    // The loop above sees only the events that fired at least once, so the size is needed to
    // notice one that never did.
    EXPECT_EQ(fired.size(), 3u);
}

TEST_F(AnimatorTest, EventMayPlayAnotherClip) {
    auto grow = growClip("grow", 0.1f, false, {});
    growClip("shrink", 0.1f, false, {});
    // The event lies exactly at the clip's end, so the new clip starts in the same step in which
    // the old one finishes. Ending the old clip must not stop the new one.
    grow->events.push_back({0.1f, [this](GameObject&) { animator.play("shrink"); }});
    animator.play("grow");
    // The first clip takes about 6 frames, which leaves the second one about 2 frames into its own
    // 6 and still playing.
    engine.runFrames(8);
    EXPECT_EQ(animator.currentState(), "shrink");
    EXPECT_TRUE(animator.isPlaying());
    EXPECT_EQ(animator.history(), (std::vector<std::string>{"grow", "shrink"}));
}

TEST_F(AnimatorTest, SpriteFramesAndAlphaReachTheRenderer) {
    auto& renderer = object.addComponent<SpriteRenderer>();
    const Sprite first{"first"};
    const Sprite second{"second"};
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "blink";
    clip->length = 0.5f;
    AnimationClip::Track frames{AnimationClip::Property::SpriteFrame, {}};
    frames.keys = {spriteKey(0.0f, &first), spriteKey(0.25f, &second)};
    AnimationClip::Track alpha{AnimationClip::Property::Alpha, {}};
    // An alpha track takes its value from the x of each key.
    alpha.keys = {valueKey(0.0f, {1.0f, 0.0f, 0.0f}), valueKey(0.5f, {0.0f, 0.0f, 0.0f})};
    clip->tracks = {frames, alpha};
    animator.addClip(clip);
    animator.play("blink");
    EXPECT_EQ(renderer.sprite, &first);
    // 30 frames reach the end of the clip. Sprites switch at their key and do not blend, so the
    // one from 0.25 s is still shown.
    engine.runFrames(30);
    EXPECT_EQ(renderer.sprite, &second);
    EXPECT_EQ(renderer.color.a, 0.0f);
}

TEST_F(AnimatorTest, InactiveObjectDoesNotAnimate) {
    growClip("grow", 0.5f, false, {0.25f});
    animator.play("grow");
    object.setActive(false);
    // One second would carry the clip past its event and its end if time ran for an inactive
    // object.
    engine.runFrames(60);
    EXPECT_EQ(scaleX(), 1.0f);
    EXPECT_TRUE(fired.empty());
}

// The frame walks the animators only while one of them plays: however an animator comes to play
// after a stretch with none playing, it moves from its next frame on.
TEST(AnimatorStart, AnimatorThatStartsAfterAStillStretchAnimates) {
    struct Stage {
        Engine engine;
        GameObject& object = engine.createObject("Animated");
        Animator& animator = object.addComponent<Animator>();
        float scaleX() const { return object.transform().localScale().x; }
    };
    // One way of bringing the animator to play; start is called after five frames in which nothing
    // plays.
    struct Case {
        const char* name;
        std::function<void(Stage&)> start;
    };
    const std::vector<Case> cases = {
        {"played", [](Stage& s) { s.animator.play("grow"); }},
        {"played while its object is off, then switched on",
         [](Stage& s) {
             s.object.setActive(false);
             s.animator.play("grow");
             s.engine.runFrames(5);
             s.object.setActive(true);
         }},
        {"played again after it ended",
         [](Stage& s) {
             s.animator.play("grow");
             // 45 frames are 0.75 s, so the 0.5 s clip has ended and the next play starts it anew
             // from scale 1.
             s.engine.runFrames(45);
             s.animator.play("grow");
         }},
        {"started by an event of an animator made after it",
         [](Stage& s) {
             // This animator is created after the one it starts, so a walk in creation order has
             // already passed that one when the event fires.
             auto& other = s.engine.createObject("Later").addComponent<Animator>();
             auto tick = std::make_shared<AnimationClip>();
             tick->name = "tick";
             tick->length = 0.05f;
             tick->events.push_back({0.05f, [&s](GameObject&) { s.animator.play("grow"); }});
             other.addClip(tick);
             s.engine.runFrames(5);
             other.play("tick");
             // The event is due at 0.05 s, about the third frame. After these two frames it is
             // still to come, so it fires within the ten frames that the loop below measures.
             s.engine.runFrames(2);
         }},
    };
    for (const Case& c : cases) {
        Stage stage;
        auto grow = std::make_shared<AnimationClip>();
        grow->name = "grow";
        grow->length = 0.5f;
        AnimationClip::Track track;
        track.property = AnimationClip::Property::Scale;
        track.keys = {valueKey(0.0f, {1.0f, 1.0f, 1.0f}), valueKey(0.5f, {2.0f, 2.0f, 2.0f})};
        grow->tracks.push_back(track);
        stage.animator.addClip(grow);
        stage.engine.runFrames(5);  // nothing plays
        c.start(stage);
        const float before = stage.scaleX();
        stage.engine.runFrames(10);
        EXPECT_GT(stage.scaleX(), before) << c.name;
        // A scale already at 2 could not grow any further, so the measurement has to begin before
        // the end pose.
        EXPECT_LT(before, 2.0f) << c.name;
    }
}

}  // namespace
