#pragma once

#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/CurrentInstance.h"
#include "platform/Script.h"
#include "platform/Vector3.h"

class GameObject;
class ObjectiveController;
class Text;

// The game scene's heads-up display: the level number, the limit label and counter, the
// objective panel, and the score with its star bar. It shows what GameStat::Instance holds and
// changes nothing. The score counts up to the statistics' score; the bar under it fills toward
// the three-star score, and each star on it lights with a pop as the count reaches its threshold.
class HUDController : public Script {
public:
    static inline CurrentInstance<HUDController> Instance;
    // The counter of a time limit turns red and beats once a second over its last seconds.
    static constexpr int LAST_SECONDS = 10;
    // The count closes this share of its gap each second, and never crawls slower than the rate.
    static constexpr double SCORE_CATCH_UP = 7.0;
    static constexpr double SCORE_MIN_RATE = 600.0;

    Text* LevelDisplay = nullptr;
    int limitType = 0;
    std::vector<std::string> LimitLabelSprites;
    Text* LimitLabel = nullptr;
    Text* LimitCounter = nullptr;
    // The counter's colour, and its colour over the last seconds of a time limit.
    Color CounterColour{1.0f, 1.0f, 1.0f, 1.0f};
    Color LastSecondsColour{1.0f, 0.32f, 0.27f, 1.0f};
    ObjectiveController* objectiveController = nullptr;
    // The lit stars of the star bar, in rank order; each stands on a holder (with its grey slot
    // and its burst) that the HUD places at the star's threshold along the bar.
    std::vector<GameObject*> Stars;
    std::vector<GameObject*> StarHolders;
    std::vector<GameObject*> StarBursts;
    // The score's star rank, which the stars show once the count has caught up.
    int currentStarCount = 0;
    Text* ScoreDisplay = nullptr;
    // The bar's fill, stretched from the bar's left end; both in the bar's own coordinates.
    GameObject* StarBarFill = nullptr;
    float StarBarLeft = 0.0f;
    float StarBarWidth = 0.0f;

    void onEnable() override;
    void onDestroy() override;
    void update() override;

    void InitStatus();
    void InitLimit();
    void InitObjectives();
    void RefreshHUD();
    void RefreshObjective();
    void UpdateStarDisplay();
    static std::string ConvertCountToTime(int count);
    Vector3 GetObjectiveCollectPos(int id);
    // A collected piece of resource id has landed on its objective.
    void ObjectiveReached(int id);

    // What the score shows once the count has caught up, and what it shows now.
    std::string ScoreText() const;
    int ShownScore() const { return shownScore_; }
    int StarsLit() const { return starsLit_; }

private:
    void showLimitCount();
    void beatLastSeconds(int count);
    static int starRankOfScore();
    void layoutStarBar();
    void countScoreUp();
    void showScore(int score);
    void lightStarsUpTo(int score);
    void lightStar(int index);

    int targetScore_ = 0;
    int shownScore_ = 0;
    int starsLit_ = 0;
    int lastLimitCount_ = -1;
};
