#include "audio/DucksMusic.h"

#include "platform/Engine.h"

// The engine calls onDisable for every enabled component it destroys, so the counts return to
// nothing with their engine.
std::map<const Engine*, int> DucksMusic::showing_;

void DucksMusic::onEnable() { ++showing_[&engine()]; }

void DucksMusic::onDisable() {
    auto it = showing_.find(&engine());
    if (it != showing_.end() && --it->second <= 0) showing_.erase(it);
}

bool DucksMusic::AnyShowing(const Engine& engine) { return showing_.count(&engine) > 0; }
