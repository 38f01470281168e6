/*
 * Checks coroutine sequences run by scripts: when they resume within a frame, how long timed waits
 * last, and what ends them. The fixture gives each test a script that has already started and an
 * empty journal, so later lines come from the test itself. Sequences leave traces in the journal
 * or through pointers to the test's local variables, which must outlive them. Many tests also ask
 * the scheduler how many sequences are left, because a silent one may still be waiting.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "tests/platform/JournalScript.h"

namespace {

using journal_sequences::atEndOfFrame;
using journal_sequences::countFrames;

// One script on one object, with the journal the sequences write into.
class SequenceTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so the engine exists before the object and the
    // script are made in it. The frame run here gets start out of the way and leaves the frame
    // count at 1, which is why tests below begin in frame 2.
    SequenceTest() : object(engine.createObject("Runner")), script(object.addComponent<JournalScript>(journal, "s")) {
        engine.runFrame();
        journal.clear();
    }

    Journal journal;
    Engine engine;
    GameObject& object;
    JournalScript& script;
};

// Records the frame in which the wait ended. Callers start the target at 0, so 0 means still
// waiting.
Sequence recordResumeFrame(Engine* engine, double seconds, std::uint64_t* resumedAt) {
    co_await waitSeconds(seconds);
    *resumedAt = engine->time().frameCount();
}

// Deactivates its own object in the middle of a step, keeps working in that step, then waits.
Sequence switchSelfOff(JournalScript* script, bool waitFirst) {
    // Without this wait the switch-off happens inside the startSequence call itself; with it, in a
    // step resumed by the scheduler.
    if (waitFirst) co_await nextFrame();
    // Lives in the coroutine's frame and is read after the deactivation, so freeing that frame in
    // the middle of the step would break the write.
    std::string local = "still in the step";
    script->gameObject().setActive(false);
    script->write(local);
    co_await nextFrame();
    script->write("resumed");
}

Sequence stopSelf(JournalScript* script) {
    co_await nextFrame();
    // Stops the very sequence that is running. The current step must still finish, and the wait
    // after it must not resume.
    script->stopAllSequences();
    script->write("finished the step");
    co_await nextFrame();
    script->write("resumed");
}

// Counts frames until it is stopped; each tick goes through the script, so a run after the script
// is gone is a use-after-free.
Sequence tickForever(JournalScript* script, std::uint64_t* ticks) {
    for (;;) {
        co_await nextFrame();
        ++*ticks;
        script->write("tick");
    }
}

TEST_F(SequenceTest, FirstStepRunsInsideTheStartingCall) {
    script.startSequence(countFrames(&script, "seq", 2));
    EXPECT_EQ(journal, (Journal{"s.seq.0"}));
    EXPECT_EQ(engine.scheduler().runningCount(), 1u);
}

TEST_F(SequenceTest, NextFrameResumesOncePerFrameAfterUpdate) {
    script.onUpdate = [](JournalScript& self) {
        // Starts the sequence in one frame only; without the check each update would start
        // another.
        if (self.engine().time().frameCount() == 2) self.startSequence(countFrames(&self, "seq", 2));
    };
    engine.runFrames(4);
    const Journal expected{"s.update", "s.seq.0",     "s.lateUpdate",  // frame 2
                           "s.update", "s.seq.1",     "s.lateUpdate",  // frame 3
                           "s.update", "s.seq.2",     "s.lateUpdate",  // frame 4
                           "s.update", "s.lateUpdate"};                // frame 5
    EXPECT_EQ(journal, expected);
    // The last wait ended in frame 4, so by frame 5 the finished sequence must have left the
    // scheduler.
    EXPECT_EQ(engine.scheduler().runningCount(), 0u);
}

TEST_F(SequenceTest, EndOfFrameResumesInTheSameFrameAfterLateUpdate) {
    script.onUpdate = [](JournalScript& self) {
        if (self.engine().time().frameCount() == 2) self.startSequence(atEndOfFrame(&self, "eof"));
    };
    engine.runFrame();
    EXPECT_EQ(journal, (Journal{"s.update", "s.eof.begin", "s.lateUpdate", "s.eof.endOfFrame"}));
}

struct WaitCase {
    double seconds;
    int framesBefore;  // frames already run when the wait starts
    // Frames from the start of the wait until it resumes.
    std::uint64_t expectedFrames;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.seconds << " s after " << c.framesBefore << " frames"; }

class WaitSecondsTest : public ::testing::TestWithParam<WaitCase> {};

TEST_P(WaitSecondsTest, ResumesAfterExactlyTheFramesThatMakeTheTime) {
    const WaitCase c = GetParam();
    Journal journal;
    Engine engine;
    auto& script = engine.createObject("Waiter").addComponent<JournalScript>(journal, "w");
    engine.runFrames(c.framesBefore);
    const std::uint64_t startFrame = engine.time().frameCount();
    std::uint64_t resumedAt = 0;
    script.startSequence(recordResumeFrame(&engine, c.seconds, &resumedAt));

    // Stops one frame short to catch an early resume; the single frame after it catches a late
    // one. With one expected frame this runs none.
    engine.runFrames(static_cast<int>(c.expectedFrames) - 1);
    EXPECT_EQ(resumedAt, 0u) << "resumed a frame early";
    engine.runFrame();
    EXPECT_EQ(resumedAt, startFrame + c.expectedFrames);
}

// At 60 frames per second 0.1 s is 6 frames and 2.5 s is 150. A wait of zero still takes one
// frame. The case after 36000 frames starts ten minutes in, where rounding built up in the clock
// could shift the result.
INSTANTIATE_TEST_SUITE_P(At60Fps, WaitSecondsTest,
                         ::testing::Values(WaitCase{0.5, 0, 30}, WaitCase{0.5, 1, 30}, WaitCase{0.5, 7, 30},
                                           WaitCase{0.5, 36000, 30}, WaitCase{0.1, 3, 6}, WaitCase{1.0, 0, 60},
                                           WaitCase{2.5, 11, 150}, WaitCase{1.0 / 60.0, 0, 1}, WaitCase{0.0, 5, 1}));

TEST_F(SequenceTest, WaitStandsStillWhileTimeIsStoppedAndGoesOnAfter) {
    std::uint64_t resumedAt = 0;
    script.startSequence(recordResumeFrame(&engine, 0.5, &resumedAt));
    engine.runFrames(10);
    engine.time().setTimeScale(0.0f);
    // Frames still count while game time stands still, so the wait must go by game time.
    engine.runFrames(300);
    EXPECT_EQ(resumedAt, 0u);
    engine.time().setTimeScale(1.0f);
    engine.runFrames(19);
    EXPECT_EQ(resumedAt, 0u);
    engine.runFrame();
    // One frame from the fixture, 10 before the stop, 300 stopped and 20 after it: 331. The
    // running frames add up to the 30 that make half a second.
    EXPECT_EQ(resumedAt, 1u + 10 + 300 + 20);
}

TEST_F(SequenceTest, HalfTimeScaleDoublesTheFrames) {
    std::uint64_t resumedAt = 0;
    engine.time().setTimeScale(0.5f);
    script.startSequence(recordResumeFrame(&engine, 0.5, &resumedAt));
    engine.runFrames(59);
    EXPECT_EQ(resumedAt, 0u);
    engine.runFrame();
    // Each frame adds 1/120 s at half speed, so 0.5 s takes 60 frames, on top of the fixture's
    // one.
    EXPECT_EQ(resumedAt, 61u);
}

TEST_F(SequenceTest, DeactivationStopsSequencesForGood) {
    script.startSequence(countFrames(&script, "seq", 100));
    engine.runFrames(2);
    object.setActive(false);
    EXPECT_EQ(engine.scheduler().runningCount(), 0u);
    engine.runFrames(2);
    // Reactivating must not revive the sequence; the five frames after it would show further
    // lines.
    object.setActive(true);
    engine.runFrames(5);

    // Keeps just the sequence's lines, since the hooks write to the same journal. Searching
    // backwards from position 0 can match only at the start, which makes it a prefix test.
    const Journal seqLines = [&] {
        Journal lines;
        for (const auto& line : journal)
            if (line.rfind("s.seq.", 0) == 0) lines.push_back(line);
        return lines;
    }();
    EXPECT_EQ(seqLines, (Journal{"s.seq.0", "s.seq.1", "s.seq.2"}));
}

TEST_F(SequenceTest, StartingOnAnInactiveObjectIsIgnored) {
    object.setActive(false);
    script.startSequence(countFrames(&script, "seq", 1));
    // Even the first step, which normally runs inside the starting call, must not write "s.seq.0".
    EXPECT_EQ(journal, (Journal{"s.onDisable"}));
    EXPECT_EQ(engine.scheduler().runningCount(), 0u);
}

TEST_F(SequenceTest, SequenceThatSwitchesItsObjectOffFinishesTheStepAndNeverResumes) {
    for (const bool waitFirst : {false, true}) {
        SCOPED_TRACE(waitFirst ? "in a resumed step" : "in the first step");
        object.setActive(true);
        journal.clear();
        script.startSequence(switchSelfOff(&script, waitFirst));
        engine.runFrames(3);
        // Switched on again so that a sequence merely paused by the inactive object would get its
        // chance to resume and be caught.
        object.setActive(true);
        engine.runFrames(3);
        EXPECT_NE(std::find(journal.begin(), journal.end(), "s.still in the step"), journal.end());
        EXPECT_EQ(std::find(journal.begin(), journal.end(), "s.resumed"), journal.end());
        EXPECT_EQ(engine.scheduler().runningCount(), 0u);
        // Leaves the object off, so the activation at the top of the loop has work to do in the
        // second round.
        object.setActive(false);
    }
}

TEST_F(SequenceTest, SequenceThatStopsItselfFinishesTheStepAndNeverResumes) {
    script.startSequence(stopSelf(&script));
    // The object stays active here, so nothing but the sequence's own stop call can keep it from
    // resuming.
    engine.runFrames(3);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "s.finished the step"), journal.end());
    EXPECT_EQ(std::find(journal.begin(), journal.end(), "s.resumed"), journal.end());
}

TEST_F(SequenceTest, DestroyingTheObjectStopsItsSequencesAtTheEndOfTheFrame) {
    script.startSequence(countFrames(&script, "seq", 100));
    engine.runFrame();
    engine.destroy(object);
    engine.runFrame();
    // Counted after the frame that removes the object, because the script may still write during
    // that frame.
    const std::size_t linesWhenGone = journal.size();
    EXPECT_EQ(engine.scheduler().runningCount(), 0u);

    engine.runFrames(3);
    EXPECT_EQ(journal.size(), linesWhenGone);
}

TEST_F(SequenceTest, SequenceStartedWhileTheObjectIsTornDownNeverRuns) {
    std::uint64_t ticks = 0;
    // By the time onDestroy runs, the object has been disabled, so the start must be ignored. An
    // accepted sequence would count its first tick on resuming and reach a destroyed script.
    script.onDestroyAction = [&ticks](JournalScript& self) { self.startSequence(tickForever(&self, &ticks)); };
    engine.destroy(object);
    engine.runFrames(3);
    EXPECT_EQ(ticks, 0u);
    EXPECT_EQ(engine.scheduler().runningCount(), 0u);
}

TEST_F(SequenceTest, StopAllSequencesStopsOnlyThatScript) {
    auto& other = engine.createObject("Other").addComponent<JournalScript>(journal, "o");
    script.startSequence(countFrames(&script, "seq", 10));
    // Both use the same label, so the tags "s" and "o" tell their lines apart.
    other.startSequence(countFrames(&other, "seq", 10));
    script.stopAllSequences();
    EXPECT_EQ(engine.scheduler().runningCount(), 1u);
    engine.runFrame();
    EXPECT_NE(std::find(journal.begin(), journal.end(), "o.seq.1"), journal.end());
    EXPECT_EQ(std::find(journal.begin(), journal.end(), "s.seq.1"), journal.end());
}

}  // namespace
