#include "scenes/game/GameSceneController.h"

void GameSceneController::ShowPausePopup() {}
void GameSceneController::HidePausePopup() {}
void GameSceneController::ShowVictoryBanner() {}
void GameSceneController::ShowVictoryPopup() {}
void GameSceneController::ShowFailPopup() {}
