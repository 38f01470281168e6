#pragma once

#include <vector>

#include "platform/Script.h"

class Engine;
class Image;
struct Sprite;

// The start-up loading screen: a random picture for three seconds, then the home screen.
class LoadingSceneController : public Script {
public:
    static constexpr double SHOW_SECONDS = 3.0;

    Image* tut = nullptr;
    std::vector<const Sprite*> images;
    // Where a page showed the start-up picture while the game was still downloading, the screen
    // goes on with that picture and only for the rest of its time (-1: a random picture).
    int shownPicture = -1;
    double secondsShownBefore = 0.0;

    void start() override;
    // Picks one of the pictures at random and shows it; nothing without pictures.
    static void ShowRandomPicture(Engine& engine, Image* target, const std::vector<const Sprite*>& pictures);

private:
    Sequence ShowAndGoHome();
};
