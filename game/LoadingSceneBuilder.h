#pragma once

class Engine;
class FakeLoadingController;
class LoadingSceneController;

// The two loading screens: the start-up one ("Loading", the first scene of the game) and the one
// between scenes ("FakeLoading"). Both show one of the loading pictures, full screen, under the
// game's name.
LoadingSceneController& buildStartupLoadingScene(Engine& engine);
FakeLoadingController& buildFakeLoadingScene(Engine& engine);

// The loading pictures: "LoadingPicture-0" .. "LoadingPicture-<count - 1>".
constexpr int kLoadingPictureCount = 3;
