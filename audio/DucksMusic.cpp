#include "audio/DucksMusic.h"

#include "platform/Engine.h"

// The engine calls onDisable for every enabled component it destroys, so the counts return to
// nothing with their engine. The table is never destroyed: an engine kept in a static (a tool's)
// may go after the program's other statics, and its popups still come here.
std::map<const Engine*, int>& DucksMusic::Showing() {
    static auto* showing = new std::map<const Engine*, int>();
    return *showing;
}

void DucksMusic::onEnable() { ++Showing()[&engine()]; }

void DucksMusic::onDisable() {
    auto& showing = Showing();
    auto it = showing.find(&engine());
    if (it != showing.end() && --it->second <= 0) showing.erase(it);
}

bool DucksMusic::AnyShowing(const Engine& engine) { return Showing().count(&engine) > 0; }
