/*
 * Numbers a segment's level buttons from a count that runs on from one segment to the next until
 * ResetAllValue() clears it, then marks the setup as finished.
 */
#include "scenes/levelmap/LevelSelectSetup.h"

#include "platform/GameObject.h"
#include "scenes/levelmap/LevelSelectScene.h"
#include "scenes/levelmap/SelectLevel.h"

int LevelSelectSetup::BtnCounter = 0;

void LevelSelectSetup::ResetAllValue() {
    BtnCounter = 0;
    LevelSelectScene::FinishedSetup = false;
    LevelSelectScene::StarCounter = 0;
}

void LevelSelectSetup::start() { startSequence(StartLoad()); }

Sequence LevelSelectSetup::StartLoad() {
    for (SelectLevel* button : ButtonList) {
        if (!button) continue;
        // With 118 buttons already numbered, a segment of five gives out 119 and 120 and hides its
        // other three.
        if (BtnCounter < MAXLEVEL) {
            ++BtnCounter;
            button->SetLevel(BtnCounter);
        } else {
            button->gameObject().setActive(false);
        }
    }
    LevelSelectScene::FinishedSetup = true;
    co_await nextFrame();
}
