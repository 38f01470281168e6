/*
 * Drives timed moves of a game object on a real engine, frame by frame, and compares its position
 * after a known number of frames. A frame is 1/60 s of game time, so a position in mid-move is the
 * point at frames/60 of the duration. A move takes a step inside the call that starts it and then
 * one step per frame. The follow-on sequence writes down the frame it ran in, so a variable still
 * at kNever means that it did not run.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "pieces/MovingQueue.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace {

constexpr std::uint64_t kNever = UINT64_MAX;

// A follow-on that notes the frame it started in.
Sequence noteStart(std::uint64_t* frame, Engine* engine) {
    *frame = engine->time().frameCount();
    // The co_return makes this a coroutine, so the line above runs when the sequence is started,
    // not when it is created.
    co_return;
}

class MovingQueueTest : public ::testing::Test {
protected:
    MovingQueueTest() : mover_(engine_.createObject("Mover")), queue_(mover_.addComponent<MovingQueue>()) {}

    Vector3 position() const { return mover_.transform().position(); }
    Sequence followOn(std::uint64_t* frame) { return noteStart(frame, &engine_); }

    // Declared before the two references, because members are initialised in this order and both
    // are made from the engine.
    Engine engine_;
    GameObject& mover_;
    MovingQueue& queue_;
};

void expectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace

TEST_F(MovingQueueTest, MovesAtConstantSpeedAndSnapsOneStepAfterGettingClose) {
    std::uint64_t arrived = kNever;
    // Before the first frame the frame time is 0, so the step inside moveTo does not move.
    queue_.moveTo({3, 0, 0}, 1.0f, {0, 0, 0}, followOn(&arrived));
    EXPECT_TRUE(queue_.isMoving());
    expectNear(position(), {0, 0, 0});

    engine_.runFrames(30);
    expectNear(position(), {1.5f, 0, 0});

    float lastDistance = 3.0f;
    // The limit of 120 frames ends the loop if the move never arrives. lastDistance holds the gap
    // before the latest frame, so it ends as the gap from which the object snapped.
    while (arrived == kNever && engine_.time().frameCount() < 120) {
        lastDistance = Vector3::distance(position(), {3, 0, 0});
        engine_.runFrame();
    }
    ASSERT_NE(arrived, kNever);
    EXPECT_LT(lastDistance, MovingQueue::kArrivalDistance);
    EXPECT_EQ(position(), (Vector3{3, 0, 0}));
    EXPECT_EQ(arrived, engine_.time().frameCount());
    EXPECT_FALSE(queue_.isMoving());
}

TEST_F(MovingQueueTest, ANewMoveStopsTheOldOneAndItsFollowOn) {
    std::uint64_t first = kNever;
    std::uint64_t second = kNever;
    queue_.moveTo({3, 0, 0}, 1.0f, {0, 0, 0}, followOn(&first));
    engine_.runFrames(20);
    const Vector3 stopped = position();
    expectNear(stopped, {1.0f, 0, 0});

    queue_.moveTo({1, 3, 0}, 1.0f, {0, 0, 0}, followOn(&second));
    // The frame time is no longer 0, so moveTo has already made one step itself.
    engine_.runFrames(29);
    // 30 steps of the new move, from where the old one stopped.
    expectNear(position(), Vector3::lerp(stopped, {1, 3, 0}, 0.5f));

    engine_.runFrames(60);
    EXPECT_EQ(first, kNever);
    EXPECT_NE(second, kNever);
    EXPECT_EQ(position(), (Vector3{1, 3, 0}));
}

TEST_F(MovingQueueTest, BendIsLargestHalfwayAndGoneAtTheEnd) {
    queue_.moveTo({2, 0, 0}, 1.0f, {0, 1, 0});
    engine_.runFrames(30);
    // Halfway along, the offset is half of the bend vector: 0.5 for a bend of 1.
    expectNear(position(), {1.0f, 0.5f, 0});
    engine_.runFrames(40);
    EXPECT_EQ(position(), (Vector3{2, 0, 0}));
}

TEST_F(MovingQueueTest, StandsStillWhileTimeIsFrozen) {
    std::uint64_t arrived = kNever;
    engine_.time().setTimeScale(0.0f);
    queue_.moveTo({3, 0, 0}, 0.5f, {0, 0, 0}, followOn(&arrived));
    engine_.runFrames(120);
    EXPECT_EQ(position(), (Vector3{0, 0, 0}));
    EXPECT_EQ(arrived, kNever);

    engine_.time().setTimeScale(1.0f);
    engine_.runFrames(40);
    EXPECT_EQ(position(), (Vector3{3, 0, 0}));
    EXPECT_NE(arrived, kNever);
}

TEST_F(MovingQueueTest, ZeroDurationArrivesInsideTheCall) {
    std::uint64_t arrived = kNever;
    engine_.runFrame();
    queue_.moveTo({3, 0, 0}, 0.0f, {0, 0, 0}, followOn(&arrived));
    EXPECT_EQ(position(), (Vector3{3, 0, 0}));
    EXPECT_EQ(arrived, engine_.time().frameCount());
    EXPECT_FALSE(queue_.isMoving());
}

TEST_F(MovingQueueTest, LocalMoveWorksInTheParentsCoordinates) {
    GameObject& parent = engine_.createObject("Board");
    parent.transform().setPosition({10, 0, 0});
    // With false the mover keeps its local position, so it starts the move at the parent's origin.
    mover_.transform().setParent(&parent.transform(), false);
    queue_.moveToLocal({0, -3, 0}, 0.5f, {0, 0, 0});
    engine_.runFrames(15);
    expectNear(mover_.transform().localPosition(), {0, -1.5f, 0});
    engine_.runFrames(30);
    EXPECT_EQ(mover_.transform().localPosition(), (Vector3{0, -3, 0}));
    expectNear(position(), {10, -3, 0});
}

TEST_F(MovingQueueTest, DeactivatingTheObjectStopsTheMoveAndItsFollowOn) {
    std::uint64_t arrived = kNever;
    queue_.moveTo({3, 0, 0}, 0.5f, {0, 0, 0}, followOn(&arrived));
    engine_.runFrames(10);
    mover_.setActive(false);
    EXPECT_FALSE(queue_.isMoving());
    mover_.setActive(true);
    engine_.runFrames(60);
    EXPECT_EQ(arrived, kNever);
    // Ten of the 30 frames bring x to about 1, and the 60 after reactivation would be enough to
    // finish, so an x below 3 means the move did not resume.
    EXPECT_LT(position().x, 3.0f);
}
