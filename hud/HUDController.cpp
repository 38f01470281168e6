#include "hud/HUDController.h"

#include <cstdlib>

#include "audio/HapticFeedback.h"
#include "hud/ObjectiveController.h"
#include "level/GameStat.h"
#include "level/GlobalData.h"
#include "level/LevelSettings.h"
#include "level/MonsterType.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

namespace {

std::string twoDigits(int value) {
    const std::string digits = std::to_string(std::abs(value));
    return (value < 0 ? "-" : "") + (digits.size() < 2 ? "0" + digits : digits);
}

}  // namespace

void HUDController::onEnable() { Instance = this; }

void HUDController::onDestroy() { Instance.clear(this); }

void HUDController::InitStatus() {
    if (LevelDisplay) LevelDisplay->text = std::to_string(GlobalData::GetCurrentLevel());
}

void HUDController::InitLimit() {
    if (!GameStat::Instance) return;
    limitType = GameStat::Instance->GetLimitType();
    if (LimitLabel && limitType >= 0 && static_cast<std::size_t>(limitType) < LimitLabelSprites.size())
        LimitLabel->text = LimitLabelSprites[limitType];
    showLimitCount();
}

void HUDController::InitObjectives() {
    if (!objectiveController) return;
    objectiveController->InitObjectives();
    objectiveController->RefreshObjective(true);
}

void HUDController::RefreshHUD() { showLimitCount(); }

void HUDController::RefreshObjective() {
    if (objectiveController) objectiveController->RefreshObjective(true);
    UpdateStarDisplay();
}

void HUDController::UpdateStarDisplay() {
    if (starRankOfScore() > currentStarCount) HapticFeedback::Pulse(engine(), HapticPulse::StarEarned);
    currentStarCount = starRankOfScore();
    for (std::size_t i = 0; i < Stars.size(); ++i)
        if (Stars[i]) Stars[i]->setActive(static_cast<int>(i) < currentStarCount);
}

// Truncating division keeps a negative count's sign on both parts; the sign goes before the digits.
std::string HUDController::ConvertCountToTime(int count) { return twoDigits(count / 60) + ":" + twoDigits(count % 60); }

Vector3 HUDController::GetObjectiveCollectPos(int id) {
    if (!objectiveController) return ObjectiveController::kNoCellCollectPos;
    return objectiveController->GetObjectiveCollectPos(id);
}

void HUDController::showLimitCount() {
    if (!LimitCounter || !GameStat::Instance) return;
    const int count = GameStat::Instance->GetLimitCount();
    if (limitType == TimeLimit) LimitCounter->text = ConvertCountToTime(count);
    else if (limitType == MoveLimit) LimitCounter->text = std::to_string(count);
}

int HUDController::starRankOfScore() {
    const GameStat* stat = GameStat::Instance;
    if (!stat) return 0;
    return stat->StarRank(stat->GetResource(SCORE));
}
