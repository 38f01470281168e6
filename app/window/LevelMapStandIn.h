#pragma once

class Engine;

// Until the level map exists, "LevelSelect" stands in for it: it plays at once the level whose
// play dialog the game queued (the next one, after a win), or the current level again, so the
// Next and Map buttons never leave the player on an empty screen. A real map scene registered
// later replaces it.
void registerLevelMapStandIn(Engine& engine);
