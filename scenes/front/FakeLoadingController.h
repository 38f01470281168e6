#pragma once

#include <string>
#include <vector>

#include "platform/Script.h"

class Engine;
class Image;
struct Sprite;

// The loading screen between scenes: every change to the level map or the game passes through
// it. It shows a random picture, waits a second and then loads the target scene in the background.
class FakeLoadingController : public Script {
public:
    static constexpr double WAIT_SECONDS = 1.0;
    static std::string NextSceneName;

    Image* tut = nullptr;
    std::vector<const Sprite*> images;

    // The way to change to the level map or the game.
    static void AsyncLoadScene(Engine& engine, const std::string& name);

    void start() override;

private:
    Sequence LoadAfterAWhile();
};
