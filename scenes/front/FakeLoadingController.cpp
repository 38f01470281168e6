/*
 * Passes the target scene's name to the loading screen through a static string, which outlives the
 * scene change. AsyncLoadScene() stores the name first, then loads the screen whose start() begins
 * the timed wait and the background load.
 */
#include "scenes/front/FakeLoadingController.h"

#include "ads/ThirdPartyLibs.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "scenes/front/LoadingSceneController.h"

std::string FakeLoadingController::NextSceneName = "HomeScene";

void FakeLoadingController::AsyncLoadScene(Engine& engine, const std::string& name) {
    NextSceneName = name;
    engine.loadScene("FakeLoading");
}

void FakeLoadingController::start() {
    if (ThirdPartyLibs::instance) ThirdPartyLibs::instance->ShowBanner();
    LoadingSceneController::ShowRandomPicture(engine(), tut, images);
    startSequence(LoadAfterAWhile());
}

Sequence FakeLoadingController::LoadAfterAWhile() {
    co_await waitSeconds(WAIT_SECONDS);
    auto load = engine().loadSceneAsync(NextSceneName.empty() ? std::string("HomeScene") : NextSceneName);
    while (!load->isDone) co_await nextFrame();
}
