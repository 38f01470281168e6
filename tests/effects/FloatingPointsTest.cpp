#include <gtest/gtest.h>

#include <limits>

#include "effects/FloatingPoints.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

// The points rise every frame of their life, also when nothing else on the screen moves; once
// they are gone the screen is still again.
TEST(FloatingPoints, KeepTheFramesComingWhileTheyRiseAndLeaveTheScreenStill) {
    Engine engine;
    GameObject& canvas = engine.createObject("Canvas");
    FloatingPoints::Show(engine, canvas.transform(), {0.0f, 0.0f, 0.0f}, 450);
    const int lifeFrames = static_cast<int>(FloatingPoints::kSeconds * 60.0f);
    for (int frame = 0; frame < lifeFrames - 1; ++frame) {
        engine.runFrame();
        ASSERT_EQ(engine.secondsUntilDue(), 0.0) << "frame " << frame;
    }
    engine.runFrames(3);
    EXPECT_EQ(engine.find("FloatingPoints"), nullptr);
    EXPECT_EQ(engine.secondsUntilDue(), std::numeric_limits<double>::infinity());
}
