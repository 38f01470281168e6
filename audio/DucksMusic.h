#pragma once

#include <map>

#include "platform/Component.h"

class Engine;

// Sits on a popup: while it shows, the music ducks under it.
class DucksMusic : public Component {
public:
    void onEnable() override;
    void onDisable() override;

    static bool AnyShowing(const Engine& engine);

private:
    static std::map<const Engine*, int>& Showing();
};
