#include "platform/RunWideStatics.h"

#include <vector>

namespace {

// Function-local, so registrations from static initialisers in any file find it built.
std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> all;
    return all;
}

int liveEngines = 0;

}  // namespace

bool RunWideStatics::Add(std::function<void()> reset) {
    resets().push_back(std::move(reset));
    return true;
}

void RunWideStatics::ResetAll() {
    for (const auto& reset : resets()) reset();
}

void RunWideStatics::EngineStarted() { ++liveEngines; }

void RunWideStatics::EngineEnded() {
    if (--liveEngines == 0) ResetAll();
}
