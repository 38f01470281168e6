#pragma once

#include "platform/Backend.h"
#include "platform/Time.h"

// No window, no clock: every frame lasts exactly 1/60 s and nothing is drawn or waited for.
class HeadlessBackend : public Backend {
public:
    bool pollEvents(Input&) override { return true; }
    double frameSeconds() override { return Time::kHeadlessStep; }
    void render(Engine&) override {}
    void present() override {}
};
