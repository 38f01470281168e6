#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Script.h"

using Journal = std::vector<std::string>;

// A script that writes "<tag>.<hook>" into a shared journal for every lifecycle hook, so a test can
// read the order in which the engine called them. A hook may also run an extra action.
class JournalScript : public Script {
public:
    JournalScript(Journal& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}

    void awake() override { note("awake", onAwake); }
    void onEnable() override { note("onEnable", onEnableAction); }
    void start() override { note("start", onStart); }
    void update() override { note("update", onUpdate); }
    void lateUpdate() override { note("lateUpdate", nullptr); }
    void onDisable() override { note("onDisable", nullptr); }
    void onDestroy() override { note("onDestroy", onDestroyAction); }

    void write(const std::string& what) { journal_.push_back(tag_ + "." + what); }
    const std::string& tag() const { return tag_; }

    std::function<void(JournalScript&)> onAwake;
    std::function<void(JournalScript&)> onEnableAction;
    std::function<void(JournalScript&)> onStart;
    std::function<void(JournalScript&)> onUpdate;
    std::function<void(JournalScript&)> onDestroyAction;

private:
    void note(const char* hook, const std::function<void(JournalScript&)>& action) {
        write(hook);
        if (action) action(*this);
    }

    Journal& journal_;
    std::string tag_;
};

// Sequences used across the platform tests. Parameters are values or pointers: a sequence's frame
// outlives the call that starts it.
namespace journal_sequences {

// Writes "<label>.0" at once, then "<label>.<n>" after each of `frames` waits for the next frame.
inline Sequence countFrames(JournalScript* script, std::string label, int frames) {
    script->write(label + ".0");
    for (int i = 1; i <= frames; ++i) {
        co_await nextFrame();
        script->write(label + "." + std::to_string(i));
    }
}

inline Sequence atEndOfFrame(JournalScript* script, std::string label) {
    script->write(label + ".begin");
    co_await endOfFrame();
    script->write(label + ".endOfFrame");
}

}  // namespace journal_sequences
