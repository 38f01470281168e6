#include "platform/RunWideStatics.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using Resets = std::vector<std::pair<int, std::function<void()>>>;

// Built on first use, so registrations from static initialisers in any file find it, and never
// destroyed, so the last registrations can still leave it at exit.
Resets& resets() {
    static auto* all = new Resets;
    return *all;
}

int nextId = 0;
int liveEngines = 0;

}  // namespace

RunWideStatics::Registration::Registration(std::function<void()> reset) : id_(nextId++) {
    resets().emplace_back(id_, std::move(reset));
}

RunWideStatics::Registration::~Registration() {
    Resets& all = resets();
    all.erase(std::remove_if(all.begin(), all.end(), [this](const auto& entry) { return entry.first == id_; }),
              all.end());
}

void RunWideStatics::ResetAll() {
    for (const auto& entry : resets()) entry.second();
}

void RunWideStatics::EngineStarted() { ++liveEngines; }

void RunWideStatics::EngineEnded() {
    if (--liveEngines == 0) ResetAll();
}
