#pragma once

#include "platform/Script.h"

// The game scene around play: its start, pause, the exits, and the end screens.
class GameSceneController : public Script {
public:
    void ShowPausePopup();
    void HidePausePopup();
    void ShowVictoryBanner();
    void ShowVictoryPopup();
    void ShowFailPopup();
};
