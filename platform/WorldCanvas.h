#pragma once

#include "platform/Component.h"

// Marks an interface canvas that stands in the world rather than on the screen: its pictures and
// texts move and scale with the world camera, so a label stays on the world object it names on a
// window of any shape (the numbers on the level map's buttons).
class WorldCanvas : public Component {};
