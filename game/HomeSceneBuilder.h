#pragma once

class Engine;
class HomeScene;

// The home screen ("HomeScene"): the game's name over a row of monsters, the play, tutorial, rate
// and sound buttons, and the tutorial overlay with its five pages.
HomeScene& buildHomeScene(Engine& engine);

// Tutorial pages: "TutorialPage-0" .. "TutorialPage-<count - 1>".
constexpr int kTutorialPageCount = 5;
