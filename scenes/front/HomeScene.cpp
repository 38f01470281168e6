/*
 * Sets up the home screen and answers its buttons and the back key. The tutorial is an overlay
 * with a panel inside: showing activates the overlay and grows the panel, and hiding shrinks the
 * panel and switches the overlay off only when the tween ends. Until then TutorialShowing() stays
 * true, so a back key during the closing does not quit.
 */
#include "scenes/front/HomeScene.h"

#include "ads/ThirdPartyLibs.h"
#include "audio/AudioHelper.h"
#include "audio/AudioManager.h"
#include "level/GlobalData.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "scenes/front/FakeLoadingController.h"
#include "scenes/front/MenuMusic.h"
#include "scenes/levelmap/LevelSelectSetup.h"

void HomeScene::start() {
    engine().time().setTargetFrameRate(FRAME_RATE);
    GlobalData::LoadLevelData(engine());
    if (ThirdPartyLibs::instance) ThirdPartyLibs::instance->ShowBanner();
    MenuMusic::SwitchTo(*this);
}

void HomeScene::update() {
    // Under an open interstitial the game gets no keys.
    if (!engine().input().backKeyDown() || engine().time().timeScale() <= 0.0f) return;
    if (TutorialShowing()) HideTutorial();
    else engine().quit();
}

bool HomeScene::TutorialShowing() const { return tutorial && tutorial->activeSelf(); }

GameObject* HomeScene::TutorialPanel() const {
    if (!tutorial || tutorial->transform().children().empty()) return nullptr;
    return &tutorial->transform().children().front()->gameObject();
}

void HomeScene::GotoLevelScene() {
    LevelSelectSetup::ResetAllValue();
    FakeLoadingController::AsyncLoadScene(engine(), "LevelSelect");
}

void HomeScene::ShowRate() {
    // An empty rateLink turns the button off, even when webRateLink is set.
    if (rateLink.empty()) return;
    engine().links().openFirstAccepted({rateLink, webRateLink});
}

void HomeScene::ShowTutorial() {
    if (!tutorial) return;
    tutorial->setActive(true);
    AudioHelper::PlayOneShot(engine(), &AudioManager::sfxPopupOpen);
    GameObject* panel = TutorialPanel();
    if (!panel) return;
    // Stops a closing tween still under way, whose completion would hide the overlay again.
    engine().tweens().cancelAll(*panel);
    panel->transform().setLocalScale({0.0f, 0.0f, 0.0f});
    engine().tweens().scale(*panel, {1.0f, 1.0f, 1.0f}, POPUP_SECONDS, Ease::OutBack);
}

void HomeScene::HideTutorial() {
    GameObject* overlay = tutorial;
    GameObject* panel = TutorialPanel();
    AudioHelper::PlayOneShot(engine(), &AudioManager::sfxPopupClose);
    // With no panel to shrink, the overlay goes at once.
    if (!panel) {
        if (overlay) overlay->setActive(false);
        return;
    }
    engine().tweens().cancelAll(*panel);
    engine().tweens().scale(*panel, {0.0f, 0.0f, 0.0f}, POPUP_SECONDS, Ease::InBack).setOnComplete([overlay] {
        // No null check is needed: a panel was found, so the overlay exists.
        overlay->setActive(false);
    });
}
