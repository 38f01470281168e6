/*
 * Pins down the order of work inside an engine frame. Scripts on test objects write a line to a
 * shared journal as their callbacks run; a test arms what it needs between frames, clears the
 * journal so that setup leaves no lines, runs a frame and compares the result. Comparing the whole
 * list catches a phase that is missing or repeated as well as one out of place. Frame counts and
 * clock values are checked too, including the case where one call to the engine plays several
 * frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/AnimationClip.h"
#include "platform/Animator.h"
#include "platform/Backend.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "tests/platform/JournalScript.h"

namespace {

using journal_sequences::atEndOfFrame;
using journal_sequences::countFrames;

std::shared_ptr<AnimationClip> clipWithEventNearStart(Journal& journal) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "pulse";
    clip->length = 1.0f;
    // The event sits at 0.001 s, far less than one step of 1/60 s, so the first frame that plays
    // the clip already passes it. The callback holds a reference, so the journal must outlive the
    // clip.
    clip->events.push_back({0.001f, [&journal](GameObject&) { journal.push_back("animation.event"); }});
    return clip;
}

TEST(FrameOrder, EveryPhaseRunsInItsPlace) {
    // Declared before the engine and so destroyed after it: scripts and callbacks owned by the
    // engine refer to this journal until the engine is gone.
    Journal journal;
    Engine engine;
    engine.registerScene("Next", [&journal](Engine&) { journal.push_back("scene.Next.built"); });

    GameObject& probeObject = engine.createObject("Probe");
    // Without this the scene change below would take the probe down too and add its own disable
    // and destroy lines to the expected list.
    probeObject.setSurvivesSceneChange(true);
    auto& probe = probeObject.addComponent<JournalScript>(journal, "probe");
    probe.onUpdate = [&engine](JournalScript& self) {
        const bool mouse = engine.input().getMouseButtonDown(0);
        self.write("sees frame " + std::to_string(engine.time().frameCount()) + (mouse ? " with mouse down" : ""));
    };
    auto& animator = probeObject.addComponent<Animator>();
    animator.addClip(clipWithEventNearStart(journal));
    GameObject& victim = engine.createObject("Victim");
    victim.addComponent<JournalScript>(journal, "victim");
    // Frame 1 gets the start callbacks out of the way, so the frame under test holds only
    // recurring phases and what is armed below. It is also why the probe then reports frame 2.
    engine.runFrame();

    // Arm every phase between frames, then watch one frame.
    engine.input().injectMouseDown({10.0f, 10.0f});
    probe.startSequence(countFrames(&probe, "next", 1));
    probe.startSequence(atEndOfFrame(&probe, "eof"));
    // With a duration of zero the tween completes the first time tweens are advanced, which puts
    // its callback inside the watched frame.
    engine.tweens().moveWorld(probeObject, {1.0f, 0.0f}, 0.0f).setOnComplete([&journal] {
        journal.push_back("tween.done");
    });
    animator.play("pulse");
    // Neither call acts at once. The victim still gets its update and late update in the coming
    // frame, and is disabled and destroyed only after the end-of-frame sequences; the new scene is
    // built last.
    engine.destroy(victim);
    engine.loadScene("Next");
    journal.clear();
    engine.runFrame();

    const Journal expected{
        "probe.update",         "probe.sees frame 2 with mouse down",
        "victim.update",        "probe.next.1",
        "tween.done",           "animation.event",
        "probe.lateUpdate",     "victim.lateUpdate",
        "probe.eof.endOfFrame", "victim.onDisable",
        "victim.onDestroy",     "scene.Next.built",
    };
    EXPECT_EQ(journal, expected);
}

TEST(FrameOrder, EveryStartRunsBeforeAnyUpdateAndNewcomersStartNextFrame) {
    Journal journal;
    Engine engine;
    auto& first = engine.createObject("First").addComponent<JournalScript>(journal, "first");
    engine.createObject("Second").addComponent<JournalScript>(journal, "second");
    bool spawned = false;
    first.onUpdate = [&](JournalScript&) {
        // `exchange` returns the old value, so the first update goes on to create the object and
        // later ones return here.
        if (std::exchange(spawned, true)) return;
        engine.createObject("Late").addComponent<JournalScript>(journal, "late");
    };
    // Adding a component runs its awake and enable callbacks immediately; this drops those lines
    // for the first two objects.
    journal.clear();

    engine.runFrame();
    // The newcomer is created inside the first script's update, so its awake and enable lines fall
    // between the two updates. Its start, update and late update are all held back to the next
    // frame.
    const Journal firstFrame{"first.start",   "second.start",  "first.update",     "late.awake",
                             "late.onEnable", "second.update", "first.lateUpdate", "second.lateUpdate"};
    EXPECT_EQ(journal, firstFrame);

    journal.clear();
    engine.runFrame();
    const Journal secondFrame{"late.start",       "first.update",      "second.update",  "late.update",
                              "first.lateUpdate", "second.lateUpdate", "late.lateUpdate"};
    EXPECT_EQ(journal, secondFrame);
}

TEST(FrameOrder, UpdateSeesThisFramesTime) {
    Journal journal;
    Engine engine;
    std::vector<std::uint64_t> frames;
    std::vector<double> times;
    auto& probe = engine.createObject("Probe").addComponent<JournalScript>(journal, "probe");
    probe.onUpdate = [&](JournalScript&) {
        frames.push_back(engine.time().frameCount());
        times.push_back(engine.time().time());
    };
    engine.runFrames(3);
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{1, 2, 3}));
    ASSERT_EQ(times.size(), 3u);
    // The clock has moved on before update runs: frame 1 sees 1/60 s, not 0, and frame 3 sees 3/60
    // s.
    for (std::size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], (i + 1) / 60.0, 1e-9);
    EXPECT_FLOAT_EQ(engine.time().deltaTime(), 1.0f / 60.0f);
}

// A fast-forward plays more frames of the game to each frame shown: the very same frames, in
// full (updates, sequences, the end of the frame), the events that came in seen by the first
// only, and one drawing for the lot. A new scene plays at normal speed.
TEST(FrameOrder, AFastForwardPlaysWholeFramesAndDrawsOnlyTheLast) {
    struct CountingBackend : Backend {
        int polls = 0, renders = 0, presents = 0;
        bool pollEvents(Input&) override { return ++polls > 0; }
        double frameSeconds() override { return Time::kHeadlessStep; }
        void render(Engine&) override { ++renders; }
        void present() override { ++presents; }
    };
    Journal journal;
    Engine engine;
    auto backend = std::make_unique<CountingBackend>();
    // Taken before ownership moves to the engine. Moving the pointer leaves the backend object
    // where it is, so the counters stay readable through this reference.
    CountingBackend& counts = *backend;
    engine.setBackend(std::move(backend));
    engine.registerScene("Next", [](Engine&) {});
    GameObject& probeObject = engine.createObject("Probe");
    probeObject.setSurvivesSceneChange(true);
    auto& probe = probeObject.addComponent<JournalScript>(journal, "probe");
    std::vector<std::uint64_t> downs;
    probe.onUpdate = [&](JournalScript&) {
        if (engine.input().getMouseButtonDown(0)) downs.push_back(engine.time().frameCount());
    };
    engine.runFrame();
    // Started after frame 1, so it writes its third line in frame 4, the last of the three
    // fast-forwarded frames. A sequence advanced once per call would only have reached its first.
    probe.startSequence(countFrames(&probe, "next", 3));

    engine.setFastForward(3);
    engine.input().injectMouseDown({10.0f, 10.0f});
    journal.clear();
    engine.runFrame();
    EXPECT_EQ(engine.time().frameCount(), 4u);
    EXPECT_NEAR(engine.time().time(), 4 / 60.0, 1e-9);
    EXPECT_EQ(downs, std::vector<std::uint64_t>{2}) << "a press is one frame's";
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "probe.update"), 3);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "probe.lateUpdate"), 3);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "probe.next.3"), journal.end()) << "a sequence sees each";
    // One of the two is from the ordinary frame 1; the three fast-forwarded frames together add
    // just one poll, one render and one present.
    EXPECT_EQ(counts.polls, 2);
    EXPECT_EQ(counts.renders, 2);
    EXPECT_EQ(counts.presents, 2);

    engine.loadScene("Next");
    engine.runFrame();  // the scene swaps at the end of this one's frames
    EXPECT_EQ(engine.fastForward(), 1);
    engine.runFrame();
    // 4 frames so far, 3 more in the call that swaps the scene, then 1 at normal speed: 8.
    EXPECT_EQ(engine.time().frameCount(), 8u);
}

}  // namespace
