/*
 * Tests the small components that adjust how things are shown: scaling to the screen, the frame
 * rate text, stopping animations, passing a colour to a text and the bobbing pictures. Each test
 * builds a bare engine with one or two objects, adds the component and steps frames at 60 to the
 * second. Components do their first work when a frame runs, so a test steps at least one frame
 * before it relies on them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "scenes/front/Bobbing.h"
#include "scenes/front/DisableAnimator.h"
#include "scenes/front/FPSDisplay.h"
#include "scenes/front/MeshAnimationAdapter.h"
#include "scenes/front/MultiResolution.h"

namespace {

TEST(DisplayHelpers, MultiResolutionStretchesToTheScreensAspectOncePerCreation) {
    struct Case {
        int width, height;
        float scale;
    };
    // The scale is the screen's width over height, divided by 0.6, the ratio of 480x800: 720 /
    // 1280 = 0.5625 gives 0.9375, and 900 / 1200 = 0.75 gives 1.25.
    for (const Case& c : {Case{480, 800, 1.0f}, Case{720, 1280, 0.9375f}, Case{1080, 1920, 0.9375f},
                          Case{1080, 2340, 0.76923f}, Case{900, 1200, 1.25f}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Engine engine;
        engine.camera().setScreenSize(c.width, c.height);
        // The second object must get the same scale as the first, with nothing carried over
        // between them.
        for (int copy = 0; copy < 2; ++copy) {
            GameObject& obj = engine.createObject("Background");
            obj.transform().setLocalScale({2.0f, 3.0f, 1.0f});
            obj.addComponent<MultiResolution>();
            // Two frames, because a scale applied on each frame would be multiplied in twice.
            engine.runFrames(2);
            EXPECT_NEAR(obj.transform().localScale().x, 2.0f * c.scale, 1e-4);
            EXPECT_FLOAT_EQ(obj.transform().localScale().y, 3.0f);
        }
    }
}

TEST(DisplayHelpers, TheFrameRateShowsTwiceASecondInItsColour) {
    Engine engine;
    GameObject& obj = engine.createObject("FPS");
    Text& text = obj.addComponent<Text>();
    obj.addComponent<FPSDisplay>();
    engine.runFrames(31);  // half a second, give or take the float sums
    EXPECT_EQ(text.text, "60.00 FPS");
    EXPECT_EQ(text.color, (Color{0.0f, 1.0f, 0.0f, 1.0f}));
    // With the clock stopped no scaled time passes, so the rate must read 0.00; that the text
    // changes at all shows the interval runs on unscaled time.
    engine.time().setTimeScale(0.0f);
    engine.runFrames(62);  // a whole interval with the clock stopped
    EXPECT_EQ(text.text, "0.00 FPS");
    EXPECT_EQ(text.color.r, 1.0f);
    EXPECT_EQ(FPSDisplay::Format(25.0f), "25.00 FPS");
}

TEST(DisplayHelpers, DisableAnimatorStopsTheAnimationAndSuicideRemovesTheObjectAfterATenth) {
    Engine engine;
    GameObject& plain = engine.createObject("Effect");
    auto& helper = plain.addComponent<DisableAnimator>();
    engine.runFrame();
    helper.Suicide();  // no animator: only the removal
    // Five frames are about 0.083 s, still under the tenth; two more make about 0.117 s and the
    // object is gone.
    engine.runFrames(5);
    EXPECT_NE(engine.find("Effect"), nullptr);
    engine.runFrames(2);
    EXPECT_EQ(engine.find("Effect"), nullptr);

    GameObject& animated = engine.createObject("Animated");
    auto& animator = animated.addComponent<Animator>();
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Spin";
    // A looping clip never ends by itself, so only disableAnimator can have stopped it.
    clip->loop = true;
    animator.addClip(clip);
    auto& off = animated.addComponent<DisableAnimator>();
    engine.runFrame();
    animator.play("Spin");
    off.disableAnimator();
    EXPECT_FALSE(animator.isPlaying());
}

TEST(DisplayHelpers, MeshAnimationAdapterCarriesItsColourOntoTheText) {
    Engine engine;
    GameObject& obj = engine.createObject("Label");
    Text& text = obj.addComponent<Text>();
    text.color = {0.2f, 0.4f, 0.6f, 1.0f};
    auto& adapter = obj.addComponent<MeshAnimationAdapter>();
    // The first frame copies the text's colour into the adapter; after that the copying goes the
    // other way.
    engine.runFrame();
    EXPECT_EQ(adapter.color, text.color) << "starts from the text's own colour";
    adapter.color = {1.0f, 0.0f, 0.0f, 0.5f};
    engine.runFrame();
    EXPECT_EQ(text.color, adapter.color);
}

// A bobbing picture stays within its height of where it was laid out, in whole pixels, and moves
// a few times a second only, so the screen is not drawn anew every frame.
TEST(DisplayHelpers, BobbingMovesInWholePixelsAFewTimesASecond) {
    Engine engine;
    GameObject& obj = engine.createObject("Monster");
    obj.transform().setLocalPosition({-80.0f, 130.0f, 0.0f});
    auto& bob = obj.addComponent<Bobbing>();
    bob.height = 6.0f;
    bob.period = 2.4f;
    int moves = 0;
    float lowest = 130.0f;
    float highest = 130.0f;
    Vector3 last = obj.transform().localPosition();
    // Five seconds hold two whole periods of 2.4 s, so the picture reaches both ends, 130 - 6 =
    // 124 and 130 + 6 = 136.
    for (int f = 0; f < 60 * 5; ++f) {
        engine.runFrame();
        const Vector3 now = obj.transform().localPosition();
        if (now.y != last.y) ++moves;
        EXPECT_FLOAT_EQ(now.x, -80.0f);
        // A value equal to its own rounding is a whole pixel.
        EXPECT_FLOAT_EQ(now.y, std::round(now.y));
        lowest = std::min(lowest, now.y);
        highest = std::max(highest, now.y);
        last = now;
    }
    EXPECT_FLOAT_EQ(lowest, 124.0f);
    EXPECT_FLOAT_EQ(highest, 136.0f);
    EXPECT_GT(moves, 10);
    // At most one move for each step in the five seconds; moving on every frame would give up to
    // 300.
    EXPECT_LE(moves, static_cast<int>(Bobbing::kStepsPerSecond * 5));
}

}  // namespace
