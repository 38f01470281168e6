#pragma once

#include <string>

#include "platform/Script.h"

class GameObject;

// The home screen: it sets the frame rate, reads the level settings, shows the banner and starts
// the menu music; its buttons open the level map, the store page and the tutorial. The back key
// closes the tutorial when it is open and quits otherwise.
class HomeScene : public Script {
public:
    static constexpr int FRAME_RATE = 60;
    static constexpr float POPUP_SECONDS = 0.5f;

    // The tutorial overlay; its first child is the panel that is scaled in and out.
    GameObject* tutorial = nullptr;
    // The store app's page of the game, and its web page for platforms without a store app.
    std::string rateLink = "market://details?id=com.linklings.game";
    std::string webRateLink = "https://linklings.example/store/details?id=com.linklings.game";

    void start() override;
    void update() override;

    void GotoLevelScene();
    void ShowRate();
    void ShowTutorial();
    void HideTutorial();
    void ShowOptionMenu() {}
    void HideOptionMenu() {}
    void ShowLeaderBoard() {}
    bool TutorialShowing() const;

private:
    GameObject* TutorialPanel() const;
};
