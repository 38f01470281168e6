#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <utility>

#include "platform/AnimationClip.h"
#include "platform/Animator.h"
#include "platform/Backend.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/LocalAdService.h"
#include "platform/Script.h"
#include "platform/Sequence.h"
#include "platform/Time.h"

// A still screen waits until the next due time; what it waits for must be known to the engine,
// and the frames waited through must run as if nothing had waited.
namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();
constexpr double kFrame = 1.0 / 60.0;
bool finished = false;                    // of the sequences whose end no case looks at
std::unique_ptr<InterstitialAd> loading;  // the ad a case loads

class Runner : public Script {};

// Asks for every frame while it is on, as a clock counting frames does.
class FrameCounter : public Script {
public:
    void update() override { engine().requestNextFrame(); }
};

// Counts time in its update and wants its frame two seconds on.
class Alarm : public Script {
public:
    void update() override { engine().requestFrameIn(2.0); }
};

Sequence waitFor(double seconds, bool* done) {
    co_await waitSeconds(seconds);
    *done = true;
}

Sequence waitAFrame() {
    for (;;) co_await nextFrame();
}

struct Case {
    const char* what;
    std::function<void(Engine&, Runner&)> setUp;
    double seconds;  // until due, in real time, one frame after the set-up
};

const Case kCases[] = {
    {"nothing", [](Engine&, Runner&) {}, kNever},
    {"a sequence waiting", [](Engine&, Runner& r) { r.startSequence(waitFor(2.0, &finished)); }, 2.0 - kFrame},
    {"a sequence in slow motion",
     [](Engine& e, Runner& r) {
         r.startSequence(waitFor(2.0, &finished));
         e.time().setTimeScale(0.5f);
     },
     (2.0 - kFrame / 2) * 2},
    {"a sequence with the clock stopped",
     [](Engine& e, Runner& r) {
         r.startSequence(waitFor(2.0, &finished));
         e.time().setTimeScale(0.0f);
     },
     kNever},
    {"a sequence on the next frame", [](Engine&, Runner& r) { r.startSequence(waitAFrame()); }, 0.0},
    {"a tween",
     [](Engine& e, Runner& r) {
         e.tweens().scale(r.gameObject(), {2.0f, 2.0f, 1.0f}, 1.0f);
     },
     0.0},
    {"a timed destroy", [](Engine& e, Runner& r) { e.destroy(r.gameObject(), 3.0); }, 3.0 - kFrame},
    {"a script asking for frames", [](Engine&, Runner& r) { r.gameObject().addComponent<FrameCounter>(); }, 0.0},
    {"a script counting time", [](Engine&, Runner& r) { r.gameObject().addComponent<Alarm>(); }, 2.0},
    {"an ad loading",
     [](Engine& e, Runner&) {
         auto ads = std::make_unique<LocalAdService>();
         loading = ads->createInterstitial("unit");
         loading->load({});  // at the service's time 0
         e.setAds(std::move(ads));
     },
     0.5 - 2 * kFrame},
};

TEST(StillScene, KnowsWhenItsNextFrameIsDue) {
    for (const Case& c : kCases) {
        Engine engine;
        Runner& runner = engine.createObject("Runner").addComponent<Runner>();
        engine.runFrame();
        c.setUp(engine, runner);
        engine.runFrame();
        if (c.seconds == kNever) EXPECT_EQ(engine.secondsUntilDue(), kNever) << c.what;
        else EXPECT_NEAR(engine.secondsUntilDue(), c.seconds, 1e-6) << c.what;
        loading.reset();
    }
}

AnimationClip::Key scaleKey(float time, float scale) {
    AnimationClip::Key key;
    key.time = time;
    key.value = {scale, scale, 1.0f};
    return key;
}

// An animator that changes its object every frame keeps the frames coming; one holding a pose is
// due at its next key; a stopped one never.
TEST(StillScene, AnAnimatorIsDueWhenItNextChangesAnything) {
    Engine engine;
    GameObject& obj = engine.createObject("Pulse");
    auto grow = std::make_shared<AnimationClip>();
    grow->name = "Grow";
    grow->length = 0.5f;
    grow->tracks.push_back({AnimationClip::Property::Scale, {scaleKey(0.0f, 1.0f), scaleKey(0.5f, 2.0f)}});
    auto beat = std::make_shared<AnimationClip>();
    beat->name = "Beat";
    beat->length = 0.6f;
    beat->loop = true;
    beat->tracks.push_back({AnimationClip::Property::Scale,
                            {scaleKey(0.0f, 1.2f), scaleKey(0.3f, 1.2f), scaleKey(0.3f, 1.0f), scaleKey(0.6f, 1.0f)}});
    auto& animator = obj.addComponent<Animator>();
    animator.addClip(grow);
    animator.addClip(beat);
    engine.runFrame();
    EXPECT_EQ(engine.secondsUntilDue(), kNever);
    animator.play("Grow");
    engine.runFrame();
    EXPECT_EQ(engine.secondsUntilDue(), 0.0);
    animator.play("Beat");
    engine.runFrame();
    EXPECT_NEAR(engine.secondsUntilDue(), 0.3 - kFrame, 1e-5) << "it holds its first pose until 0.3 s";
    engine.runFrames(20);
    EXPECT_NEAR(engine.secondsUntilDue(), 0.6 - 21 * kFrame, 1e-5) << "then its second until the lap ends";
    animator.stop();
    EXPECT_EQ(engine.secondsUntilDue(), kNever);
}

// Counts what the engine asks of it, and says once that it waited through some frames.
class WaitingBackend : public Backend {
public:
    int waited = 0;
    int polls = 0;
    int renders = 0;
    bool pollEvents(Input&) override {
        ++polls;
        return true;
    }
    double frameSeconds() override { return Time::kHeadlessStep; }
    void render(Engine&) override { ++renders; }
    void present() override {}
    int takeWaitedFrames() override { return std::exchange(waited, 0); }
};

TEST(StillScene, FramesWaitedThroughRunUnseenInExactStepsBeforeTheNext) {
    Engine engine;
    auto owned = std::make_unique<WaitingBackend>();
    WaitingBackend& backend = *owned;
    engine.setBackend(std::move(owned));
    Runner& runner = engine.createObject("Runner").addComponent<Runner>();
    engine.runFrame();
    bool done = false;
    runner.startSequence(waitFor(0.5, &done));  // due 30 frames on
    const std::uint64_t frames = engine.time().frameCount();
    backend.polls = backend.renders = 0;

    backend.waited = 29;
    engine.runFrame();
    EXPECT_TRUE(done) << "the wait ends on its frame, the one after those waited through";
    EXPECT_EQ(engine.time().frameCount(), frames + 30);
    EXPECT_NEAR(engine.time().time(), (frames + 30) * Time::kHeadlessStep, 1e-9);
    EXPECT_EQ(backend.polls, 1) << "input is read once, for the frame that is shown";
    EXPECT_EQ(backend.renders, 1);
}

}  // namespace
