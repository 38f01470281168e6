#pragma once

#include <functional>

// State that lives for the whole run rather than for one scene: the current instances of scene
// scripts, the level tables, counters the game keeps between levels. Each registers how to put
// itself back; when the last engine of the run ends, every one is put back, so a test or a tool
// never carries one run's state into the next.
class RunWideStatics {
public:
    // Returns true, so a registration can initialise a static.
    static bool Add(std::function<void()> reset);
    static void ResetAll();

    // Each engine reports its start and its end; the end of the last one resets everything.
    static void EngineStarted();
    static void EngineEnded();
};
