/*
 * Assembles two loading screens from the same parts: a canvas carrying a controller component, a
 * picture with the ribbon and name over it, and a line of text. Each builder gives its controller
 * the Image to draw in and the list of sprites that can go into it, then returns the controller,
 * which lives on the canvas object.
 */
#include "game/LoadingSceneBuilder.h"

#include <string>
#include <vector>

#include "game/HudBuilder.h"
#include "game/UiElements.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "scenes/front/FakeLoadingController.h"
#include "scenes/front/LoadingSceneController.h"

namespace {

std::vector<const Sprite*> loadingPictures(Engine& engine) {
    std::vector<const Sprite*> pictures;
    pictures.reserve(kLoadingPictureCount);
    // Asks for LoadingPicture-0, -1 and -2 with a count of 3, so the sprite names must be numbered
    // from 0 without gaps.
    for (int i = 0; i < kLoadingPictureCount; ++i)
        pictures.push_back(engine.sprites().get("LoadingPicture-" + std::to_string(i)));
    return pictures;
}

// The picture covers the window, whatever its shape (it is wide); the name and the loading line
// sit over it.
Image& buildLoadingScreen(Engine& engine, GameObject& canvas, const std::string& line) {
    // Starts on the sprite that is also the first entry of the controller's list.
    Image& picture = addUiImage(engine, "LoadingPicture", canvas.transform(), {}, "LoadingPicture-0");
    addUiImage(engine, "TitleRibbon", canvas.transform(), {0.0f, 250.0f}, "TitleRibbon");
    addUiText(engine, "Title", canvas.transform(), {0.0f, 255.0f}, "Linklings", 52);
    addUiText(engine, "LoadingText", canvas.transform(), {0.0f, -300.0f}, line, kTextSize);
    return picture;
}

}  // namespace

LoadingSceneController& buildStartupLoadingScene(Engine& engine) {
    GameObject& canvas = createCanvas(engine, "LoadingCanvas");
    auto& controller = canvas.addComponent<LoadingSceneController>();
    controller.tut = &buildLoadingScreen(engine, canvas, "Loading...");
    controller.images = loadingPictures(engine);
    return controller;
}

FakeLoadingController& buildFakeLoadingScene(Engine& engine) {
    GameObject& canvas = createCanvas(engine, "FakeLoading");
    auto& controller = canvas.addComponent<FakeLoadingController>();
    controller.tut = &buildLoadingScreen(engine, canvas, "Loading...");
    controller.images = loadingPictures(engine);
    return controller;
}
