/*
 * Creates, switches, moves and destroys objects on a real engine and reads back what was called,
 * and in which order, from a journal that the scripts write to. Actions hung on the scripts' hooks
 * change other objects in the middle of a frame, where a list being walked is easiest to upset.
 * The last cases cover component lookup by class and an animator whose renderer arrives late.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/AnimationClip.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/SpriteRenderer.h"
#include "tests/platform/JournalScript.h"

// The engine keeps its per-frame lists as objects come, go and change state; these cases check
// that the lists always give what a walk over every object would: creation order, the enabled
// components of active objects only, and nothing left of a destroyed object.
namespace {

// The hooks a class overrides are worked out at compile time, so adding a hook to one of these
// classes fails the build here until the expected mask is changed.
static_assert(Component::hooksOverriddenBy<SpriteRenderer>() == Component::kDrawHook,
              "a drawable needs no frame hook, only the look of it is asked for");
static_assert(Component::hooksOverriddenBy<Animator>() == Component::kAnimationHook);
static_assert(Component::hooksOverriddenBy<JournalScript>() ==
              (Component::kStartHook | Component::kUpdateHook | Component::kLateUpdateHook));

Journal updatesOf(const Journal& journal) {
    Journal updates;
    for (const std::string& line : journal)
        if (line.ends_with(".update")) updates.push_back(line.substr(0, line.size() - 7));
    // Each entry is now the script's name alone, since 7 is the length of ".update": "b1.update"
    // becomes "b1".
    return updates;
}

TEST(EngineLists, UpdatesKeepCreationOrderHoweverObjectsAreSwitchedAndMoved) {
    Journal journal;
    Engine engine;
    GameObject& a = engine.createObject("A");
    a.addComponent<JournalScript>(journal, "a");
    GameObject& holder = engine.createObject("Holder");
    GameObject& b = engine.createObject("B", &holder.transform());
    b.addComponent<JournalScript>(journal, "b1");
    b.addComponent<JournalScript>(journal, "b2");
    GameObject& c = engine.createObject("C");
    c.addComponent<JournalScript>(journal, "c");
    engine.runFrame();

    // Off in the order c, holder (taking b), a; back on in the order a, b (under a new parent), c.
    c.setActive(false);
    // b is a child of holder, so it goes inactive too without being switched itself.
    holder.setActive(false);
    a.setActive(false);
    journal.clear();
    engine.runFrame();
    EXPECT_TRUE(updatesOf(journal).empty());

    a.setActive(true);
    b.transform().setParent(&c.transform());  // c is off: b stays off
    // This brings b back as well, now as a child of c.
    c.setActive(true);
    journal.clear();
    engine.runFrame();
    // b still comes before c, its new parent, because it was created first. b1 and b2 keep the
    // order in which they were added to their object.
    EXPECT_EQ(updatesOf(journal), (Journal{"a", "b1", "b2", "c"}));
}

TEST(EngineLists, ADisabledScriptIsPassedOverAndOneEnabledMeanwhileWaitsForTheNextFrame) {
    Journal journal;
    Engine engine;
    auto& first = engine.createObject("First").addComponent<JournalScript>(journal, "first");
    GameObject& second = engine.createObject("Second");
    second.addComponent<JournalScript>(journal, "second");
    GameObject& third = engine.createObject("Third");
    third.addComponent<JournalScript>(journal, "third");
    third.setActive(false);
    engine.runFrame();

    first.onUpdate = [&](JournalScript&) {
        // The walk has not reached either object yet. The second must be skipped although it was
        // enabled when the frame began, and the third must wait although it comes later in the
        // order.
        second.setActive(false);
        third.setActive(true);
    };
    journal.clear();
    engine.runFrame();
    EXPECT_EQ(updatesOf(journal), (Journal{"first"}));

    // Without this the next frame would run the switching action again.
    first.onUpdate = nullptr;
    journal.clear();
    engine.runFrame();
    EXPECT_EQ(updatesOf(journal), (Journal{"first", "third"}));
    EXPECT_TRUE(third.getComponent<JournalScript>()->hasStarted());
}

TEST(EngineLists, AComponentWithoutHooksStillStartsOnItsFirstFrame) {
    Engine engine;
    auto& sprite = engine.createObject("Sprite").addComponent<SpriteRenderer>();
    EXPECT_FALSE(sprite.hasStarted());
    engine.runFrame();
    EXPECT_TRUE(sprite.hasStarted());
}

TEST(EngineLists, ObjectsMarkedInAnyOrderGetTheirLastHooksInCreationOrder) {
    Journal journal;
    Engine engine;
    GameObject& first = engine.createObject("First");
    first.addComponent<JournalScript>(journal, "first");
    GameObject& second = engine.createObject("Second");
    second.addComponent<JournalScript>(journal, "second");
    GameObject& third = engine.createObject("Third");
    auto& last = third.addComponent<JournalScript>(journal, "third");
    // A last hook that marks another object: it goes in the same frame's end.
    GameObject& straggler = engine.createObject("Straggler");
    straggler.addComponent<JournalScript>(journal, "straggler");
    last.onDestroyAction = [&](JournalScript&) { engine.destroy(straggler); };
    engine.runFrame();

    // Marked as third, first, second, so a list kept in marking order would give a different
    // journal from the expected one.
    engine.destroy(third);
    engine.destroy(first);
    engine.destroy(second);
    journal.clear();
    engine.runFrame();
    Journal destroys;
    for (const std::string& line : journal)
        if (line.ends_with(".onDestroy")) destroys.push_back(line);
    // The straggler is marked while the third object's last hook runs, so the engine has to look
    // for newly marked objects after the first batch, still within this frame.
    EXPECT_EQ(destroys, (Journal{"first.onDestroy", "second.onDestroy", "third.onDestroy", "straggler.onDestroy"}));
    EXPECT_EQ(engine.objectCount(), 0u);
}

TEST(EngineLists, AnObjectSwitchedBackOnByItsLastHookIsStillGoneAndNeverCalledAgain) {
    Journal journal;
    Engine engine;
    GameObject& stubborn = engine.createObject("Stubborn");
    auto& script = stubborn.addComponent<JournalScript>(journal, "stubborn");
    engine.runFrame();
    // Switching on would normally put the script back into the per-frame lists, just before the
    // object is freed. The engine has to take it out again or drop it.
    script.onDestroyAction = [&stubborn](JournalScript&) { stubborn.setActive(true); };
    // The object must be off beforehand, or setActive(true) in the hook would change nothing.
    stubborn.setActive(false);
    engine.destroy(stubborn);
    engine.runFrame();
    EXPECT_EQ(engine.objectCount(), 0u);
    journal.clear();
    engine.runFrames(2);  // the sanitizer build would catch a call on the freed script
    EXPECT_TRUE(journal.empty());
}

TEST(EngineLists, DestructionCountGoesUpOnlyWhenObjectsAreDestroyed) {
    Engine engine;
    GameObject& doomed = engine.createObject("Doomed");
    engine.runFrame();
    const std::uint64_t before = engine.destructionCount();
    engine.runFrame();
    EXPECT_EQ(engine.destructionCount(), before);
    engine.destroy(doomed);
    engine.runFrame();
    // Only growth is checked, not the amount, so a reader of the count may compare it for change
    // but should not take it as the number of objects.
    EXPECT_GT(engine.destructionCount(), before);
}

class Base : public Script {};
class Derived : public Base {};
class Face {
public:
    virtual ~Face() = default;
};
// Face is not a component and is the second base, so finding it needs a cast across the class, and
// the pointer may differ from the script's own address.
class WithFace : public Script, public Face {};

TEST(ComponentLookup, FindsTheFirstComponentThatIsOfTheClassAsADynamicCastWould) {
    Engine engine;
    GameObject& obj = engine.createObject("Mixed");
    auto& sprite = obj.addComponent<SpriteRenderer>();
    auto& derived = obj.addComponent<Derived>();
    auto& base = obj.addComponent<Base>();
    auto& faced = obj.addComponent<WithFace>();
    for (int round = 0; round < 2; ++round) {  // the second round reads what the first remembered
        SCOPED_TRACE(round);
        EXPECT_EQ(obj.getComponent<Component>(), &sprite);
        EXPECT_EQ(obj.getComponent<SpriteRenderer>(), &sprite);
        EXPECT_EQ(obj.getComponent<Script>(), &derived);
        // Derived counts as a Base and was added earlier, so it wins over the exact Base object.
        EXPECT_EQ(obj.getComponent<Base>(), &derived);
        EXPECT_NE(obj.getComponent<Base>(), &base);
        EXPECT_EQ(obj.getComponent<Derived>(), &derived);
        EXPECT_EQ(obj.getComponent<WithFace>(), &faced);
        EXPECT_EQ(obj.getComponent<Face>(), static_cast<Face*>(&faced));
        // A miss has to stay a miss in the second round too.
        EXPECT_EQ(obj.getComponent<Image>(), nullptr);
    }
    GameObject& plain = engine.createObject("Plain");
    auto& onlyBase = plain.addComponent<Base>();
    // The other object did have a Derived, so an answer remembered for one object must not be
    // given for another.
    EXPECT_EQ(plain.getComponent<Derived>(), nullptr);
    EXPECT_EQ(plain.getComponent<Base>(), &onlyBase);
}

TEST(AnimatorTargets, ARendererAddedAfterPlayingBeganIsDriven) {
    Engine engine;
    GameObject& obj = engine.createObject("Fader");
    auto& animator = obj.addComponent<Animator>();
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "fade";
    clip->length = 1.0f;
    AnimationClip::Track alpha;
    alpha.property = AnimationClip::Property::Alpha;
    AnimationClip::Key from;
    from.value = {1.0f, 0.0f, 0.0f};
    AnimationClip::Key to;
    to.time = 1.0f;
    to.value = {0.0f, 0.0f, 0.0f};
    alpha.keys = {from, to};
    clip->tracks.push_back(alpha);
    animator.addClip(clip);
    animator.play("fade");
    // Half of the fade passes with no renderer to drive; the clip's time must run on all the same.
    engine.runFrames(30);

    auto& sprite = obj.addComponent<SpriteRenderer>();
    sprite.color.a = 1.0f;
    engine.runFrames(15);
    // 45 frames are 0.75 s of the 1 s fade, so alpha is 1 - 0.75 = 0.25. A fade that began only
    // when the renderer was added would give 0.75.
    EXPECT_NEAR(sprite.color.a, 0.25f, 1e-4f);
}

}  // namespace
