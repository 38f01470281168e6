#include "scenes/front/LoadingSceneController.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"

void LoadingSceneController::ShowRandomPicture(Engine& engine, Image* target,
                                               const std::vector<const Sprite*>& pictures) {
    if (pictures.empty()) return;
    const int index = engine.random().range(0, static_cast<int>(pictures.size()));
    if (target) target->sprite = pictures[static_cast<std::size_t>(index)];
}

void LoadingSceneController::start() { startSequence(ShowAndGoHome()); }

Sequence LoadingSceneController::ShowAndGoHome() {
    // The random draw is made either way, so a seed deals the same games.
    ShowRandomPicture(engine(), tut, images);
    if (tut && shownPicture >= 0 && shownPicture < static_cast<int>(images.size()))
        tut->sprite = images[static_cast<std::size_t>(shownPicture)];
    const double left = SHOW_SECONDS - std::max(0.0, secondsShownBefore);
    // The page's picture has had its time: the home screen follows this frame, which need not
    // rasterise the picture again.
    if (left <= 0.0 && tut) tut->gameObject().setActive(false);
    if (left > 0.0) co_await waitSeconds(left);
    engine().loadScene("HomeScene");
}
