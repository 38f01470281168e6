#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/FrameClock.h"
#include "platform/sdl/FramePacer.h"

// The pacer on a clock that only moves when told to: frame work, a present, a sleep or a wait
// each take the time the test gives them.
namespace {

constexpr int kFps = 60;
constexpr double kPeriod = 1.0 / kFps;

class FakeClock : public FrameClock {
public:
    double time = 100.0;
    double eventIn = 1e9;  // the next input event, seconds from now
    std::vector<double> sleeps;
    std::vector<double> waits;

    double now() override { return time; }
    void sleep(double seconds) override {
        sleeps.push_back(seconds);
        time += seconds;
    }
    void waitForEvent(double seconds) override {
        waits.push_back(seconds);
        time += std::min(seconds, eventIn);
    }
};

class FramePacerTest : public ::testing::Test {
protected:
    // One frame: the tick, `work` seconds of it, a present of `present` seconds, then pacing.
    void frame(double work, double present) {
        pacer.tick();
        clock.time += work + present;
        pacer.pace(present, kFps);
    }

    FakeClock clock;
    FramePacer pacer{clock};
};

TEST_F(FramePacerTest, APresentThatReturnedAtOnceIsPacedByTheClock) {
    frame(0.002, 0.0);
    EXPECT_TRUE(clock.sleeps.empty()) << "the first frame has none before it to keep pace with";
    clock.sleeps.clear();
    const double start = clock.time;
    for (int i = 0; i < 10; ++i) frame(0.004, 0.0001);
    ASSERT_EQ(clock.sleeps.size(), 10u);
    EXPECT_NEAR(clock.time - start, 10 * kPeriod, 1e-9) << "ten frames take ten periods";
}

TEST_F(FramePacerTest, APresentThatWaitedForTheScreenIsNotSleptAfter) {
    frame(0.002, 0.0);
    clock.sleeps.clear();
    for (int i = 0; i < 5; ++i) frame(0.004, kPeriod - 0.004);  // vsync that really waits
    EXPECT_TRUE(clock.sleeps.empty());
}

TEST_F(FramePacerTest, ALongFrameIsNotMadeUpByRushingTheNextOnes) {
    frame(0.002, 0.0);
    frame(0.2, 0.0);  // a stall
    clock.sleeps.clear();
    const double start = clock.time;
    frame(0.004, 0.0);
    frame(0.004, 0.0);
    EXPECT_EQ(clock.sleeps.size(), 2u);
    EXPECT_GT(clock.time - start, 1.5 * kPeriod);
}

TEST_F(FramePacerTest, AStillScreenWaitsUntilItsDueTimeAndHandsBackTheFramesItMissed) {
    frame(0.002, 0.0);
    pacer.tick();
    clock.time += 0.001;
    pacer.waitStill(0.5, kFps);
    ASSERT_EQ(clock.waits.size(), 1u);
    EXPECT_DOUBLE_EQ(clock.waits[0], 0.5);
    // 0.501 s since the last tick: 29 frames made up, and the next counts between one and two.
    EXPECT_EQ(pacer.takeWaitedFrames(), 29);
    EXPECT_EQ(pacer.takeWaitedFrames(), 0);
    const double next = pacer.tick();
    EXPECT_GE(next, kPeriod);
    EXPECT_LT(next, 2 * kPeriod);
}

TEST_F(FramePacerTest, InputEndsTheWaitEarly) {
    frame(0.002, 0.0);
    pacer.tick();
    clock.eventIn = 0.105;
    pacer.waitStill(5.0, kFps);
    EXPECT_EQ(pacer.takeWaitedFrames(), 5);
}

TEST_F(FramePacerTest, FramesTheHostCalledForWhileTheScreenRestedAreMadeUp) {
    pacer.tick();
    clock.time += 0.25;  // a browser's animation frames went by, each let pass
    pacer.noteRested(kFps);
    EXPECT_EQ(pacer.takeWaitedFrames(), 14);
    EXPECT_TRUE(clock.sleeps.empty() && clock.waits.empty()) << "the host paces its own calls";
}

TEST_F(FramePacerTest, AWaitIsCutToTheLongestAndWorthItOnlyPastAFrameAndAHalf) {
    frame(0.002, 0.0);
    pacer.tick();
    pacer.waitStill(1.2 * kPeriod, kFps);
    EXPECT_TRUE(clock.waits.empty()) << "too short to wait for: paced as a frame";
    EXPECT_EQ(clock.sleeps.size(), 1u);
    pacer.tick();
    pacer.waitStill(1e9, kFps);
    ASSERT_EQ(clock.waits.size(), 1u);
    EXPECT_DOUBLE_EQ(clock.waits[0], FramePacer::kLongestWait);
}

}  // namespace
