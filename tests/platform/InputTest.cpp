/*
 * Checks how queued input events become per-frame state, and how screen points relate to the world
 * and to the boxes in it. Input tests inject events, run a frame and read the state afterwards: an
 * event takes effect when the next frame runs, and one-frame flags stay readable until the frame
 * after that. Camera tests convert points to the world and back. Overlap tests place boxes, some
 * under a parent, and ask the engine which one covers a point.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/BoxCollider2D.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"

namespace {

// One step of a mouse script: what to inject before the frame, and the three button states
// expected once it has run.
struct MouseFrame {
    std::function<void(Input&)> inject;
    bool down;
    bool held;
    bool up;
};

// The frames share one engine, so the rows depend on their order: the hold in row 2 comes from the
// press in row 1.
TEST(Input, MouseButtonStatesLastOneFrameAndHoldInBetween) {
    Engine engine;
    Input& input = engine.input();
    const auto none = [](Input&) {};
    const std::vector<MouseFrame> frames{
        {[](Input& in) {
             in.injectMouseDown({10, 20});
         },
         true, true, false},
        {none, false, true, false},
        {[](Input& in) {
             in.injectMouseMove({30, 40});
         },
         false, true, false},
        {[](Input& in) {
             in.injectMouseUp({50, 60});
         },
         false, false, true},
        {none, false, false, false},
        {[](Input& in) {
             // A press and release within one frame must not be lost: both edges are reported,
             // while the held state shows only where the button ended up.
             in.injectMouseDown({1, 1});
             in.injectMouseUp({2, 2});
         },
         true, false, true},
        {none, false, false, false},
    };
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        frames[i].inject(input);
        engine.runFrame();
        EXPECT_EQ(input.getMouseButtonDown(0), frames[i].down);
        EXPECT_EQ(input.getMouseButton(0), frames[i].held);
        EXPECT_EQ(input.getMouseButtonUp(0), frames[i].up);
        // Events injected without naming a button count for button 0 and must not leak into button
        // 1.
        EXPECT_FALSE(input.getMouseButtonDown(1));
    }
}

TEST(Input, MousePositionFollowsTheLastEvent) {
    Engine engine;
    engine.input().injectMouseDown({10, 20});
    engine.input().injectMouseMove({30, 40});
    engine.runFrame();
    EXPECT_EQ(engine.input().mousePosition(), (Vector3{30, 40}));
    // A frame without events keeps the last position instead of resetting it.
    engine.runFrame();
    EXPECT_EQ(engine.input().mousePosition(), (Vector3{30, 40}));
}

TEST(Input, TouchGoesThroughItsPhasesAndThenIsGone) {
    Engine engine;
    Input& input = engine.input();
    using Phase = Input::TouchPhase;

    input.injectTouch({1, {100, 100}, Phase::Began});
    engine.runFrame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.getTouch(0).phase, Phase::Began);

    input.injectTouch({2, {300, 300}, Phase::Began});
    engine.runFrame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.getTouch(0).phase, Phase::Stationary) << "no event this frame";
    EXPECT_EQ(input.getTouch(1).phase, Phase::Began);

    input.injectTouch({1, {120, 110}, Phase::Moved});
    engine.runFrame();
    EXPECT_EQ(input.getTouch(0).phase, Phase::Moved);
    EXPECT_EQ(input.getTouch(0).position, (Vector3{120, 110}));
    EXPECT_EQ(input.getTouch(1).phase, Phase::Stationary);

    input.injectTouch({1, {130, 110}, Phase::Ended});
    engine.runFrame();
    EXPECT_EQ(input.getTouch(0).phase, Phase::Ended);

    // An ended touch stays listed for the frame that reports it and is dropped in the next. Finger
    // 2 then moves from index 1 to index 0, so an index does not identify a finger across frames;
    // `fingerId` does.
    engine.runFrame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.getTouch(0).fingerId, 2);
    EXPECT_EQ(input.getTouch(0).phase, Phase::Stationary);
}

TEST(Input, BackKeyCountsForOneFrame) {
    Engine engine;
    engine.input().injectBackKey();
    EXPECT_FALSE(engine.input().backKeyDown()) << "events wait for the next frame";
    engine.runFrame();
    EXPECT_TRUE(engine.input().backKeyDown());
    engine.runFrame();
    EXPECT_FALSE(engine.input().backKeyDown());
}

// A screen point in pixels, with its distance from the camera as z, and the world point it should
// map to.
struct ScreenPoint {
    Vector3 screen;
    Vector3 world;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const ScreenPoint& c, std::ostream* os) { *os << "screen (" << c.screen.x << ", " << c.screen.y << ")"; }

class CameraTest : public ::testing::TestWithParam<ScreenPoint> {};

// 800 pixels for 10 units makes 80 pixels per unit, measured from the screen centre (240, 400). So
// (320, 120) gives x = 80 / 80 = 1 and y = -280 / 80 = -3.5.
TEST_P(CameraTest, PortraitScreenIsTenUnitsTallAndConvertsBothWays) {
    const ScreenPoint p = GetParam();
    Camera camera;
    ASSERT_EQ(camera.screenWidth(), 480);
    ASSERT_EQ(camera.screenHeight(), 800);
    camera.setPosition({0.0f, 0.0f, -10.0f});
    const Vector3 world = camera.screenToWorld(p.screen);
    EXPECT_NEAR(world.x, p.world.x, 1e-5f);
    EXPECT_NEAR(world.y, p.world.y, 1e-5f);
    const Vector3 back = camera.worldToScreen(world);
    EXPECT_NEAR(back.x, p.screen.x, 1e-3f);
    EXPECT_NEAR(back.y, p.screen.y, 1e-3f);
    // The depth comes back only if the camera's z of -10 is added one way and taken off the other:
    // screen z 10 is world z 0, and screen z 0 is world z -10.
    EXPECT_NEAR(back.z, p.screen.z, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Points, CameraTest,
                         ::testing::Values(ScreenPoint{{240, 400, 10}, {0, 0, 0}}, ScreenPoint{{0, 0, 10}, {-3, -5, 0}},
                                           ScreenPoint{{480, 800, 10}, {3, 5, 0}},
                                           ScreenPoint{{320, 120, 10}, {1, -3.5f, 0}},
                                           ScreenPoint{{17, 793, 0}, {-2.7875f, 4.9125f, -10}}));

TEST(CameraMoved, ConversionFollowsTheCamera) {
    Camera camera;
    camera.setPosition({1.0f, 2.0f, -10.0f});
    const Vector3 world = camera.screenToWorld({240, 400, 10});
    // The screen centre maps to the camera's own x and y, and a depth of 10 from z = -10 lands on
    // 0.
    EXPECT_EQ(world, (Vector3{1.0f, 2.0f, 0.0f}));
}

class OverlapTest : public ::testing::Test {
protected:
    // The position is local, so under a parent it is subject to the parent's position and scale.
    // The engine owns the object; the returned reference serves to compare against the result of
    // `overlapPoint`.
    BoxCollider2D& addBox(const char* name, Vector3 at, Transform* parent = nullptr) {
        GameObject& obj = engine.createObject(name, parent);
        obj.transform().setLocalPosition(at);
        return obj.addComponent<BoxCollider2D>(0.74f, 0.74f);
    }

    Engine engine;
};

TEST_F(OverlapTest, FindsTheBoxUnderThePoint) {
    BoxCollider2D& left = addBox("Left", {0.0f, 0.0f});
    BoxCollider2D& right = addBox("Right", {1.0f, 0.0f});
    EXPECT_EQ(engine.overlapPoint(0.3f, 0.3f), &left);
    // A side of 0.74 reaches 0.37 from the centre. The right box therefore spans x from 0.63 to
    // 1.37, which puts this point just inside its corner, while 0.5 falls in the gap that starts
    // at 0.37.
    EXPECT_EQ(engine.overlapPoint(1.36f, -0.36f), &right);
    EXPECT_EQ(engine.overlapPoint(0.5f, 0.0f), nullptr) << "between the boxes";
    EXPECT_EQ(engine.overlapPoint(0.0f, 0.4f), nullptr);
}

TEST_F(OverlapTest, InactiveObjectsAreIgnored) {
    BoxCollider2D& box = addBox("Box", {0.0f, 0.0f});
    box.gameObject().setActive(false);
    EXPECT_EQ(engine.overlapPoint(0.0f, 0.0f), nullptr);

    GameObject& parent = engine.createObject("Board");
    BoxCollider2D& child = addBox("Cell", {0.0f, 0.0f}, &parent.transform());
    EXPECT_EQ(engine.overlapPoint(0.0f, 0.0f), &child);
    // The cell itself is not switched off; an inactive parent is enough to hide it.
    parent.setActive(false);
    EXPECT_EQ(engine.overlapPoint(0.0f, 0.0f), nullptr);
}

TEST_F(OverlapTest, BoxFollowsItsParentsPositionAndScale) {
    GameObject& board = engine.createObject("Board");
    board.transform().setLocalPosition({-2.0f, 1.0f});
    board.transform().setLocalScale({2.0f, 2.0f, 1.0f});
    BoxCollider2D& cell = addBox("Cell", {1.0f, 0.0f}, &board.transform());
    // The cell's centre is at x = -2 + 2 * 1 = 0, y = 1, and its half side doubles to 0.74. An
    // offset of 0.7 is inside only because of the scaling, and 0.8 is outside.
    EXPECT_EQ(engine.overlapPoint(0.7f, 1.7f), &cell);
    EXPECT_EQ(engine.overlapPoint(0.8f, 1.0f), nullptr);
}

}  // namespace
