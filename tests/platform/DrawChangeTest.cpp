/*
 * Builds a small scene with each kind of drawable, changes one thing in it and asks the engine
 * whether anything drawn has changed. Asking also clears the answer, so a second question straight
 * after must say no. A fresh scene serves each change, which keeps one change from hiding behind
 * another.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/AnimationClip.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/LineRenderer.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"

// The window makes no draw list while the engine says nothing drawn has changed, so every change
// that shows on the screen must be reported, once, and a still scene must report none.
namespace {

// The piece hangs under the holder, so moving the holder or switching it off must show through the
// piece's sprite. The members depend on the engine and on each other, so their order matters.
struct Scene {
    Engine engine;
    GameObject& holder = engine.createObject("Holder");
    GameObject& piece = engine.createObject("Piece", &holder.transform());
    SpriteRenderer& sprite = piece.addComponent<SpriteRenderer>();
    GameObject& label = engine.createObject("Label");
    Text& text = label.addComponent<Text>();
    GameObject& picture = engine.createObject("Picture");
    Image& image = picture.addComponent<Image>();
    GameObject& beam = engine.createObject("Beam");
    LineRenderer& line = beam.addComponent<LineRenderer>();

    Scene() {
        sprite.sprite = engine.sprites().get("Monster-0");
        text.text = "12";
        image.sprite = engine.sprites().get("Star");
        line.texture = engine.sprites().get("Beam");
        engine.runFrame();
        // Building the scene counts as a change, so it is cleared here; otherwise the first
        // question in a case would be answered by the setup.
        engine.takeDrawChanges();
    }
};

struct Change {
    const char* what;
    std::function<void(Scene&)> make;
};

// An entry must leave the answer untaken, because the case that runs it asks right afterwards.
const Change kChanges[] = {
    {"a move",
     [](Scene& s) {
         s.piece.transform().setLocalPosition({1.0f, 0.0f, 0.0f});
     }},
    {"a parent's move",
     [](Scene& s) {
         s.holder.transform().setPosition({0.0f, 2.0f, 0.0f});
     }},
    {"a scale",
     [](Scene& s) {
         s.piece.transform().setLocalScale({2.0f, 2.0f, 1.0f});
     }},
    {"a turn",
     [](Scene& s) {
         s.piece.transform().setLocalEulerAngles({0.0f, 0.0f, 30.0f});
     }},
    {"a new parent", [](Scene& s) { s.piece.transform().setParent(&s.label.transform(), false); }},
    {"switched off", [](Scene& s) { s.holder.setActive(false); }},
    {"another sprite", [](Scene& s) { s.sprite.sprite = s.engine.sprites().get("Monster-1"); }},
    {"a fade", [](Scene& s) { s.sprite.color.a = 0.5f; }},
    {"another order", [](Scene& s) { s.sprite.sortingOrder = 3; }},
    {"another layer", [](Scene& s) { s.sprite.sortingLayer = "Effects"; }},
    {"new text", [](Scene& s) { s.text.text = "13"; }},
    {"a font size", [](Scene& s) { s.text.fontSize = 30; }},
    {"an image's tint", [](Scene& s) { s.image.color.g = 0.2f; }},
    {"a beam's end", [](Scene& s) { s.line.points[1].x = 2.0f; }},
    {"a scrolled beam", [](Scene& s) { s.line.textureOffsetX = 0.25f; }},
    {"a new sprite",
     [](Scene& s) {
         s.engine.createObject("Spark").addComponent<SpriteRenderer>().sprite = s.engine.sprites().get("Spark");
     }},
    {"a destroyed object",
     [](Scene& s) {
         s.engine.destroy(s.label);
         // Destroying takes effect during a frame, so the label is still drawn until this one has
         // run.
         s.engine.runFrame();
     }},
    {"the camera",
     [](Scene& s) {
         s.engine.camera().setPosition({0.0f, 1.0f, -10.0f});
     }},
};

TEST(DrawChanges, AStillSceneReportsNone) {
    Scene s;
    s.engine.runFrames(30);
    EXPECT_FALSE(s.engine.takeDrawChanges());
    // Writing what is already there changes nothing on the screen.
    s.piece.transform().setLocalPosition(s.piece.transform().localPosition());
    // The same content is assigned again, so the answer must rest on comparing values and not on
    // the fact that something was written.
    s.text.text = "12";
    s.sprite.color = s.sprite.color;
    EXPECT_FALSE(s.engine.takeDrawChanges());
}

TEST(DrawChanges, EachChangeThatShowsIsReportedOnce) {
    for (const Change& change : kChanges) {
        Scene s;
        change.make(s);
        // Apart from the destroyed object, no frame runs between the change and this question, so
        // a plain write to a field has to be noticed when the engine is asked.
        EXPECT_TRUE(s.engine.takeDrawChanges()) << change.what;
        EXPECT_FALSE(s.engine.takeDrawChanges()) << change.what << " is reported again";
    }
}

TEST(DrawChanges, AnObjectSwitchedOffReportsNothingUntilItShowsAgain) {
    Scene s;
    s.holder.setActive(false);
    // Switching off is itself a visible change, so it is taken here and cannot be mistaken for the
    // fade that follows.
    s.engine.takeDrawChanges();
    s.sprite.color.a = 0.3f;
    EXPECT_FALSE(s.engine.takeDrawChanges());
    s.holder.setActive(true);
    // The scene looks different again as soon as the object is back, even though the fade was made
    // while it was hidden.
    EXPECT_TRUE(s.engine.takeDrawChanges());
}

TEST(DrawChanges, AnAnimationReportsWhileItPlaysAndNoneOnceItHasEnded) {
    Scene s;
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Fade";
    clip->length = 0.5f;
    AnimationClip::Key opaque;
    opaque.value = {1.0f, 0.0f, 0.0f};
    AnimationClip::Key gone;
    gone.time = 0.5f;
    clip->tracks.push_back({AnimationClip::Property::Alpha, {opaque, gone}});
    auto& animator = s.piece.addComponent<Animator>();
    animator.addClip(clip);
    s.engine.runFrame();
    // Clears whatever adding the animator may have reported, so that only the animation is
    // measured.
    s.engine.takeDrawChanges();
    animator.play("Fade");
    // The clip lasts 30 frames, so alpha falls by 1/30 in each of these 20 and every frame has
    // something to report.
    for (int frame = 0; frame < 20; ++frame) {
        s.engine.runFrame();
        EXPECT_TRUE(s.engine.takeDrawChanges()) << "frame " << frame;
    }
    s.engine.runFrames(20);  // past its end
    // Takes the last changes of the fade, which ended during the 20 frames above; the five still
    // frames after it must add none.
    s.engine.takeDrawChanges();
    s.engine.runFrames(5);
    EXPECT_FALSE(s.engine.takeDrawChanges());
}

}  // namespace
