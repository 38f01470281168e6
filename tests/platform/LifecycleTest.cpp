/*
 * Pins down when the engine calls each script hook as objects are created, activated, moved,
 * destroyed or built from templates. The scripts write their hooks into a journal, and the tests
 * compare it with an exact sequence, so a missing, extra or misplaced call fails. Frames are
 * advanced by hand, which lets a test look at the state between two frames. Where an engine is
 * destroyed with live scripts, the journal is declared before it, since teardown still writes
 * lines.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ObjectRef.h"
#include "platform/Template.h"
#include "tests/platform/JournalScript.h"

namespace {

// A component the journal script looks for from its awake.
class Partner : public Component {};

TEST(Lifecycle, ActiveObjectAwakesAtOnceAndStartsBeforeItsFirstUpdate) {
    Journal journal;
    Engine engine;
    auto& script = engine.createObject("Thing").addComponent<JournalScript>(journal, "thing");
    EXPECT_EQ(journal, (Journal{"thing.awake", "thing.onEnable"}));
    // The first two hooks ran inside addComponent; start is held back until a frame runs.
    EXPECT_FALSE(script.hasStarted());

    engine.runFrames(2);
    // Frame one gives start, update and lateUpdate; frame two repeats just the last two.
    const Journal expected{"thing.awake",      "thing.onEnable", "thing.start",     "thing.update",
                           "thing.lateUpdate", "thing.update",   "thing.lateUpdate"};
    EXPECT_EQ(journal, expected);
}

TEST(Lifecycle, TemplateTreeGetsItsHooksOnlyOnceTheWholeTreeExists) {
    Journal journal;
    Engine engine;
    bool foundPartner = false;
    bool foundChildScript = false;
    std::size_t hooksDuringBuild = 0;

    const Template inner{"Inner", [&journal](GameObject& obj) { obj.addComponent<JournalScript>(journal, "inner"); }};
    const Template monster{"Monster", [&](GameObject& root) {
                               auto& script = root.addComponent<JournalScript>(journal, "root");
                               // Setting this after addComponent works because hooks wait until
                               // the template is built. On a live object, awake would already have
                               // run inside addComponent and missed the action.
                               script.onAwake = [&](JournalScript& self) {
                                   foundPartner = self.gameObject().getComponent<Partner>() != nullptr;
                                   Transform* eye = self.transform().find("Eye");
                                   foundChildScript = eye && eye->gameObject().getComponent<JournalScript>();
                               };
                               // Added after the script that looks for it, as is the "Eye" child,
                               // so finding them in awake proves that awake waited for the whole
                               // tree.
                               root.addComponent<Partner>();
                               GameObject& eye = engine.createObject("Eye", &root.transform());
                               eye.addComponent<JournalScript>(journal, "eye");
                               // A template instantiated inside another builder must hold its
                               // hooks back too, until the outer tree is complete.
                               engine.instantiate(inner).transform().setParent(&root.transform(), false);
                               root.setName("renamed by the builder");
                               // Sampled as the builder's last step: any hook that ran during the
                               // build would make it non-zero.
                               hooksDuringBuild = journal.size();
                           }};

    GameObject& copy = engine.instantiate(monster);
    EXPECT_EQ(hooksDuringBuild, 0u);
    EXPECT_TRUE(foundPartner);
    EXPECT_TRUE(foundChildScript);
    EXPECT_EQ(copy.name(), "Monster");
    // Parents come before children and siblings follow the order they were attached. Each object
    // gets both hooks before the next one gets its first.
    const Journal expected{"root.awake", "root.onEnable", "eye.awake", "eye.onEnable", "inner.awake", "inner.onEnable"};
    EXPECT_EQ(journal, expected);
}

TEST(Lifecycle, InactiveCopyAwakesWhenFirstActivated) {
    Journal journal;
    Engine engine;
    const Template hidden{"Hidden", [&journal](GameObject& obj) {
                              obj.addComponent<JournalScript>(journal, "hidden");
                              // Switched off before the held-back hooks run, so the copy does not
                              // even awake. The same call on a live object would come after awake
                              // and onEnable.
                              obj.setActive(false);
                          }};
    GameObject& copy = engine.instantiate(hidden);
    engine.runFrame();
    EXPECT_TRUE(journal.empty());

    copy.setActive(true);
    EXPECT_EQ(journal, (Journal{"hidden.awake", "hidden.onEnable"}));
    engine.runFrame();
    // Index 2 follows awake and onEnable: start comes with the next frame and not with the
    // activation.
    EXPECT_EQ(journal.at(2), "hidden.start");
}

TEST(Lifecycle, DeactivationThroughAParentDisablesAndReenablesTheChild) {
    Journal journal;
    Engine engine;
    GameObject& parent = engine.createObject("Parent");
    parent.addComponent<JournalScript>(journal, "parent");
    GameObject& child = engine.createObject("Child", &parent.transform());
    child.addComponent<JournalScript>(journal, "child");
    // Gets start out of the way, so that the frame after reactivation can show that it does not
    // run a second time.
    engine.runFrame();
    journal.clear();

    parent.setActive(false);
    EXPECT_EQ(journal, (Journal{"parent.onDisable", "child.onDisable"}));
    // The child's own flag is untouched by its parent; the effective state combines the two.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    engine.runFrame();
    EXPECT_EQ(journal.size(), 2u) << "an inactive tree gets no updates";

    journal.clear();
    parent.setActive(true);
    EXPECT_EQ(journal, (Journal{"parent.onEnable", "child.onEnable"}));
    engine.runFrame();
    // All updates come before the first lateUpdate, rather than each object running both in turn.
    EXPECT_EQ(journal, (Journal{"parent.onEnable", "child.onEnable", "parent.update", "child.update",
                                "parent.lateUpdate", "child.lateUpdate"}))
        << "no second awake or start";
}

TEST(Lifecycle, OwnFlagAndParentFlagBothCount) {
    Journal journal;
    Engine engine;
    GameObject& parent = engine.createObject("Parent");
    GameObject& child = engine.createObject("Child", &parent.transform());
    child.addComponent<JournalScript>(journal, "child");
    journal.clear();

    // The first call logs child.onDisable. The second logs nothing, since the child is already off
    // in effect, and the third logs nothing because its own flag now holds it off.
    parent.setActive(false);
    child.setActive(false);
    parent.setActive(true);
    EXPECT_EQ(journal, (Journal{"child.onDisable"})) << "the child's own flag keeps it off";

    GameObject& other = engine.createObject("Other");
    other.setActive(false);
    child.setActive(true);
    // The child's own flag stays on during the move, so the onDisable comes from the new parent
    // alone. "Other" has no script and adds no lines.
    child.transform().setParent(&other.transform());
    EXPECT_EQ(journal, (Journal{"child.onDisable", "child.onEnable", "child.onDisable"}))
        << "moving under an inactive parent disables";
}

TEST(Lifecycle, DestroyedObjectStaysUntilTheEndOfTheFrame) {
    Journal journal;
    Engine engine;
    GameObject& parent = engine.createObject("Parent");
    parent.addComponent<JournalScript>(journal, "parent");
    GameObject& child = engine.createObject("Child", &parent.transform());
    child.addComponent<JournalScript>(journal, "child");
    // Ids are taken now because the references dangle once the objects are gone.
    const std::uint64_t parentId = parent.id();
    const std::uint64_t childId = child.id();
    const ObjectRef parentRef(&parent);

    auto& killer = engine.createObject("Killer").addComponent<JournalScript>(journal, "killer");
    bool seenAfterDestroy = false;
    killer.onUpdate = [&](JournalScript&) {
        if (GameObject* target = engine.findById(parentId)) {
            engine.destroy(*target);
            // Both are looked up right after destroy, within the same update, to show that they
            // still exist until the frame ends.
            seenAfterDestroy = engine.findById(parentId) && engine.findById(childId);
        }
    };
    engine.runFrame();

    EXPECT_TRUE(seenAfterDestroy);
    EXPECT_EQ(engine.findById(parentId), nullptr);
    EXPECT_EQ(engine.findById(childId), nullptr);
    EXPECT_FALSE(parentRef);
    // The one left is the killer; the child went with its parent.
    EXPECT_EQ(engine.objectCount(), 1u);
    // Lines from setup and from the frame itself come first, so just the four teardown lines are
    // compared. Each object finishes both hooks before the next begins.
    const Journal tail(journal.end() - 4, journal.end());
    EXPECT_EQ(tail, (Journal{"parent.onDisable", "parent.onDestroy", "child.onDisable", "child.onDestroy"}));
}

TEST(Lifecycle, NeverAwokenComponentGetsNoDestroyHook) {
    Journal journal;
    Engine engine;
    GameObject& sleeper = engine.createObject("Sleeper");
    // Has to come before addComponent: on an active object the script would awake at once and then
    // be owed an onDestroy.
    sleeper.setActive(false);
    sleeper.addComponent<JournalScript>(journal, "sleeper");
    engine.destroy(sleeper);
    engine.runFrame();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(engine.objectCount(), 0u);
}

TEST(Lifecycle, DelayedDestroyWaitsGameSeconds) {
    Engine engine;
    GameObject& obj = engine.createObject("Short-lived");
    const std::uint64_t id = obj.id();
    engine.destroy(obj, 0.5);
    // Half a second at 60 frames per second is 30 frames: the object is still there after 29 and
    // gone after one more.
    engine.runFrames(29);
    EXPECT_NE(engine.findById(id), nullptr);
    engine.runFrame();
    EXPECT_EQ(engine.findById(id), nullptr);
}

TEST(Lifecycle, EngineTeardownRunsTheLastHooks) {
    Journal journal;
    {
        // The inner scope destroys the engine while the script is alive; the journal outside it
        // receives the final hooks.
        Engine engine;
        engine.createObject("Thing").addComponent<JournalScript>(journal, "thing");
        engine.runFrame();
        journal.clear();
    }
    EXPECT_EQ(journal, (Journal{"thing.onDisable", "thing.onDestroy"}));
}

}  // namespace
