#include "scenes/front/FakeLoadingController.h"

#include "platform/Engine.h"

std::string FakeLoadingController::NextSceneName;

void FakeLoadingController::AsyncLoadScene(Engine& engine, const std::string& name) {
    NextSceneName = name;
    engine.loadScene("FakeLoading");
}

void FakeLoadingController::start() { startSequence(LoadAfterAWhile()); }

Sequence FakeLoadingController::LoadAfterAWhile() {
    co_await waitSeconds(WAIT_SECONDS);
    engine().loadSceneAsync(NextSceneName.empty() ? std::string("HomeScene") : NextSceneName);
}
