#include "scenes/front/LoadingSceneController.h"

#include "platform/Engine.h"
#include "platform/Image.h"

void LoadingSceneController::ShowRandomPicture(Engine& engine, Image* target,
                                               const std::vector<const Sprite*>& pictures) {
    if (pictures.empty()) return;
    const int index = engine.random().range(0, static_cast<int>(pictures.size()));
    if (target) target->sprite = pictures[static_cast<std::size_t>(index)];
}

void LoadingSceneController::start() { startSequence(ShowAndGoHome()); }

Sequence LoadingSceneController::ShowAndGoHome() {
    ShowRandomPicture(engine(), tut, images);
    co_await waitSeconds(SHOW_SECONDS);
    engine().loadScene("HomeScene");
}
