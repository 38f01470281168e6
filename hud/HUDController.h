#pragma once

#include <string>
#include <vector>

#include "platform/CurrentInstance.h"
#include "platform/Script.h"
#include "platform/Vector3.h"

class GameObject;
class ObjectiveController;
class Text;

// The game scene's heads-up display: the level (its caption and number, or a made level's own
// caption and name), the limit label and counter, the objective panel and the star row. It shows
// what GameStat::Instance holds and changes nothing.
class HUDController : public Script {
public:
    static inline CurrentInstance<HUDController> Instance;

    Text* LevelCaption = nullptr;
    Text* LevelDisplay = nullptr;
    int limitType = 0;
    std::vector<std::string> LimitLabelSprites;
    Text* LimitLabel = nullptr;
    Text* LimitCounter = nullptr;
    ObjectiveController* objectiveController = nullptr;
    std::vector<GameObject*> Stars;
    int currentStarCount = 0;

    void onEnable() override;
    void onDestroy() override;

    void InitStatus();
    void InitLimit();
    void InitObjectives();
    void RefreshHUD();
    void RefreshObjective();
    void UpdateStarDisplay();
    static std::string ConvertCountToTime(int count);
    Vector3 GetObjectiveCollectPos(int id);

private:
    void showLimitCount();
    static int starRankOfScore();
};
