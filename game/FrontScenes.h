#pragma once

class Engine;

// The scenes of the whole game, by name, and the objects that live for the whole run.
struct FrontScenes {
    // The first scene of the game: the start-up loading screen.
    static constexpr const char* kStartupScene = "Loading";

    // Registers "Loading", "HomeScene", "FakeLoading", "LevelSelect" and "GameScene".
    static void registerAll(Engine& engine);
    // The clip holder, the ads object and the ad stand-in's drawing (over a local ad service),
    // as the start of a run leaves them; they register in the next frame.
    static void createRunWideObjects(Engine& engine);
    // The frame rate in the top left corner, over every scene.
    static void createFpsDisplay(Engine& engine);
};
