/*
 * Checks the easing curves on their own, then tweens driven by engine frames: where they start and
 * end, on which frame they complete, and how they behave when their object is destroyed or a
 * completion callback starts or cancels other tweens. Each test registers tweens with the engine
 * and steps it by hand, and nothing moves until a frame runs. The frame counts rest on a fixed
 * step of 1/60 s, so half a second is 30 frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/Ease.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace {

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const EaseCase& c, std::ostream* os) { *os << "ease " << static_cast<int>(c.ease) << " at t = " << c.t; }

class EaseCurveTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseCurveTest, HasTheStandardShape) {
    const EaseCase c = GetParam();
    EXPECT_NEAR(ease::apply(c.ease, c.t), c.expected, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Curves, EaseCurveTest,
                         ::testing::Values(EaseCase{Ease::Linear, 0.25f, 0.25f}, EaseCase{Ease::OutBack, 0.0f, 0.0f},
                                           EaseCase{Ease::OutBack, 0.5f, 1.0876975f},
                                           EaseCase{Ease::OutBack, 1.0f, 1.0f}, EaseCase{Ease::InBack, 0.0f, 0.0f},
                                           EaseCase{Ease::InBack, 0.5f, -0.0876975f},
                                           EaseCase{Ease::InBack, 1.0f, 1.0f}, EaseCase{Ease::OutQuart, 0.0f, 0.0f},
                                           EaseCase{Ease::OutQuart, 0.5f, 0.9375f},
                                           EaseCase{Ease::OutQuart, 1.0f, 1.0f}));

class TweenTest : public ::testing::Test {
protected:
    // Moves the mover from x = 0 to x = 1 over half a second and samples x after every frame.
    std::vector<float> sampleMove(Ease ease, int frames) {
        engine.tweens().moveWorld(mover, {1.0f, 0.0f, 0.0f}, 0.5f, ease).setOnComplete([this] { ++completions; });
        std::vector<float> xs;
        for (int i = 0; i < frames; ++i) {
            engine.runFrame();
            xs.push_back(mover.transform().position().x);
        }
        return xs;
    }

    Engine engine;
    // Initialised from the engine, so it must stay declared after it.
    GameObject& mover = engine.createObject("Mover");
    int completions = 0;
};

// The largest sample must pass the target by more than 0.05. The end is compared exactly, since a
// tween has to land on its target and not on a rounded curve value. Forty frames run ten past the
// end, which would expose a second completion or a later drift.
TEST_F(TweenTest, OutBackOvershootsThenSettlesExactlyOnTheTarget) {
    const std::vector<float> xs = sampleMove(Ease::OutBack, 40);
    EXPECT_GT(*std::max_element(xs.begin(), xs.end()), 1.05f);
    EXPECT_EQ(xs.back(), 1.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, InBackDipsBelowTheStartFirst) {
    const std::vector<float> xs = sampleMove(Ease::InBack, 40);
    EXPECT_LT(xs.front(), 0.0f);
    EXPECT_LT(*std::min_element(xs.begin(), xs.end()), -0.05f);
    EXPECT_EQ(xs.back(), 1.0f);
}

TEST_F(TweenTest, OutQuartRisesFastAndNeverOvershoots) {
    const std::vector<float> xs = sampleMove(Ease::OutQuart, 40);
    EXPECT_TRUE(std::is_sorted(xs.begin(), xs.end()));
    EXPECT_LE(*std::max_element(xs.begin(), xs.end()), 1.0f);
    // Index 14 is the sample after the 15th of 30 frames, so t is 0.5.
    EXPECT_NEAR(xs.at(14), 0.9375f, 1e-4f) << "half way through the time";
    EXPECT_EQ(xs.back(), 1.0f);
}

struct DurationCase {
    float seconds;
    int frames;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const DurationCase& c, std::ostream* os) { *os << c.seconds << " s"; }

class TweenDurationTest : public ::testing::TestWithParam<DurationCase> {};

// Some durations are not exact in float: 0.1f is slightly above 0.1, so six steps of 1/60 s add up
// to just less than it, yet the tween must end on frame 6 and not 7.
TEST_P(TweenDurationTest, EndsOnTheFrameThatMakesTheTimeAndCompletesOnce) {
    const DurationCase c = GetParam();
    Engine engine;
    GameObject& mover = engine.createObject("Mover");
    int completions = 0;
    int completedOnFrame = 0;
    engine.tweens().moveWorld(mover, {1.0f, 0.0f, 0.0f}, c.seconds).setOnComplete([&] {
        ++completions;
        completedOnFrame = static_cast<int>(engine.time().frameCount());
    });
    // One frame early the object must still be short of the target. The frames after that run well
    // past the end, so a late or repeated completion would be caught.
    engine.runFrames(c.frames - 1);
    EXPECT_LT(mover.transform().position().x, 1.0f);
    engine.runFrames(c.frames + 10);
    EXPECT_EQ(completedOnFrame, c.frames);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(mover.transform().position().x, 1.0f);
    EXPECT_EQ(engine.tweens().count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(At60Fps, TweenDurationTest,
                         ::testing::Values(DurationCase{0.1f, 6}, DurationCase{0.25f, 15}, DurationCase{0.3f, 18},
                                           DurationCase{0.5f, 30}, DurationCase{0.7f, 42}, DurationCase{1.0f, 60},
                                           DurationCase{1.7f, 102}, DurationCase{2.0f, 120},
                                           DurationCase{1.0f / 60.0f, 1}),
                         [](const ::testing::TestParamInfo<DurationCase>& info) {
                             // Test names allow only letters, digits and underscores, which rules
                             // out a name such as 0.1. The frame counts differ between cases, so
                             // the names stay unique.
                             return std::to_string(info.param.frames) + "Frames";
                         });

// The object is moved after the tween is made but before its first frame. Half way from 1 to 2 is
// 1.5; a start taken at creation would give 1.0.
TEST_F(TweenTest, StartsFromWhereTheObjectIsWhenItFirstRuns) {
    engine.tweens().moveWorld(mover, {2.0f, 0.0f, 0.0f}, 0.5f);
    mover.transform().setPosition({1.0f, 0.0f, 0.0f});
    engine.runFrames(15);
    EXPECT_NEAR(mover.transform().position().x, 1.5f, 1e-4f);
}

// Two tweens run on one object at once, both for 15 frames. The move's target is in the parent's
// coordinates, so x = 1 ends at 10 + 1 = 11 in the world.
TEST_F(TweenTest, LocalMoveAndScaleFollowTheParent) {
    GameObject& parent = engine.createObject("Parent");
    parent.transform().setLocalPosition({10.0f, 0.0f, 0.0f});
    mover.transform().setParent(&parent.transform(), false);
    engine.tweens().moveLocal(mover, {1.0f, 1.0f, 0.0f}, 0.25f);
    engine.tweens().scale(mover, {3.0f, 3.0f, 3.0f}, 0.25f, Ease::OutBack);
    engine.runFrames(20);
    EXPECT_EQ(mover.transform().localPosition(), (Vector3{1.0f, 1.0f, 0.0f}));
    EXPECT_EQ(mover.transform().position(), (Vector3{11.0f, 1.0f, 0.0f}));
    EXPECT_EQ(mover.transform().localScale(), (Vector3{3.0f, 3.0f, 3.0f}));
}

// Destroyed after 5 of its 30 frames, the object takes its tween along without the completion
// being called, even though the remaining frames run past the planned end.
TEST_F(TweenTest, DiesWithItsObject) {
    sampleMove(Ease::Linear, 5);
    engine.destroy(mover);
    engine.runFrames(40);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(engine.tweens().count(), 0u);
}

// A tween of zero length finishes on the first frame that runs it. The one added from its callback
// must not run in that same frame, or a chain of such tweens would collapse into one frame.
TEST_F(TweenTest, CompletionMayChainAnotherTween) {
    engine.tweens().moveWorld(mover, {1.0f, 0.0f, 0.0f}, 0.0f).setOnComplete([this] {
        engine.tweens().moveWorld(mover, {1.0f, 2.0f, 0.0f}, 0.0f).setOnComplete([this] { ++completions; });
    });
    engine.runFrame();
    EXPECT_EQ(mover.transform().position(), (Vector3{1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(completions, 0) << "the chained tween waits for the next frame";
    engine.runFrame();
    EXPECT_EQ(mover.transform().position(), (Vector3{1.0f, 2.0f, 0.0f}));
    EXPECT_EQ(completions, 1);
}

// The mover's tween completes on the first frame, when the other object's tween is already
// registered. The exact 0 shows that the cancel takes effect before that tween moves anything; a
// single step would already leave x at 5/60.
TEST_F(TweenTest, CancelFromACompletionReachesTweensOfTheSameFrame) {
    GameObject& other = engine.createObject("Other");
    engine.tweens().moveWorld(mover, {1.0f, 0.0f, 0.0f}, 0.0f).setOnComplete([&] { engine.tweens().cancelAll(other); });
    engine.tweens().moveWorld(other, {5.0f, 0.0f, 0.0f}, 1.0f);
    engine.runFrames(70);
    EXPECT_EQ(other.transform().position().x, 0.0f);
}

}  // namespace
