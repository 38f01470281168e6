#pragma once

#include <functional>

// State that lives for the whole run rather than for one scene: the current instances of scene
// scripts, the level tables, counters the game keeps between levels. Each holds a Registration
// that says how to put it back; when the last engine of the run ends, every one is put back, so a
// test or a tool never carries one run's state into the next.
class RunWideStatics {
public:
    // Define it after the state it resets, in the same file: it is then destroyed first at exit,
    // and an engine that outlives the program's statics never resets state already gone.
    class Registration {
    public:
        explicit Registration(std::function<void()> reset);
        ~Registration();
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;

    private:
        int id_;
    };

    static void ResetAll();

    // Each engine reports its start and its end; the end of the last one resets everything.
    static void EngineStarted();
    static void EngineEnded();
};
