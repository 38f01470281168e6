/*
 * Shows the state held by GameStat: the move or time limit, the objectives and the score with its
 * star bar. The score exists twice: targetScore_ is the real value and shownScore_ the one on
 * display, which update() brings closer frame by frame. Every change of the shown score goes
 * through showScore, which moves text, bar and stars together. InitLimit must run before
 * RefreshHUD has a limit type to show.
 */
#include "hud/HUDController.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "audio/AudioHelper.h"
#include "audio/HapticFeedback.h"
#include "hud/ObjectiveController.h"
#include "level/GameStat.h"
#include "level/GlobalData.h"
#include "level/LevelSettings.h"
#include "level/MonsterType.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

namespace {

// Pads to two digits after the sign: 5 gives "05", -5 gives "-05", and 123 stays "123".
std::string twoDigits(int value) {
    const std::string digits = std::to_string(std::abs(value));
    return (value < 0 ? "-" : "") + (digits.size() < 2 ? "0" + digits : digits);
}

void play(GameObject* obj, const char* state) {
    if (!obj) return;
    if (auto* animator = obj->getComponent<Animator>()) animator->play(state);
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
    // The test for a negative value comes before the cast, which would turn -1 into a huge index.
    // A type without an entry leaves the label as it is.
    if (LimitLabel && limitType >= 0 && static_cast<std::size_t>(limitType) < LimitLabelSprites.size())
        LimitLabel->text = LimitLabelSprites[limitType];
    // -1 means no count has been shown yet, so the first one, drawn just below, does not beat.
    lastLimitCount_ = -1;
    if (LimitCounter) LimitCounter->color = CounterColour;
    showLimitCount();
}

void HUDController::InitObjectives() {
    if (!objectiveController) return;
    objectiveController->InitObjectives();
    objectiveController->RefreshObjective(true);
    layoutStarBar();
    UpdateStarDisplay();
    // UpdateStarDisplay redraws only when the score has dropped, so this call redraws the bar and
    // stars against the new level's thresholds in the other cases.
    showScore(shownScore_);
}

void HUDController::RefreshHUD() { showLimitCount(); }

void HUDController::RefreshObjective() {
    if (objectiveController) objectiveController->RefreshObjective(true);
    UpdateStarDisplay();
}

// The star row follows the score: the score's rank now, the stars themselves as the count reaches them.
void HUDController::UpdateStarDisplay() {
    // Holds the rank of the real score at once, ahead of the stars still waiting for the count.
    currentStarCount = starRankOfScore();
    targetScore_ = GameStat::Instance ? GameStat::Instance->GetResource(SCORE) : 0;
    // A lower score (a new level on the same HUD) shows at once; a higher one is counted up to.
    if (targetScore_ < shownScore_) showScore(targetScore_);
}

void HUDController::update() {
    if (shownScore_ != targetScore_) countScoreUp();
}

void HUDController::countScoreUp() {
    const double dt = engine().time().deltaTime();
    const double gap = targetScore_ - shownScore_;
    // Closes a share of the gap that depends on elapsed time, not on the number of frames, so the
    // count runs alike at different frame rates. The minimum rate keeps the last few points from
    // crawling.
    const double step = std::max(gap * (1.0 - std::exp(-SCORE_CATCH_UP * dt)), SCORE_MIN_RATE * dt);
    // Rounding up and the floor of 1 guarantee progress even when dt is 0, and the minimum stops
    // at the target. A step of 0.3 adds 1; a step of 10 with 4 points left adds 4.
    showScore(std::min(targetScore_, shownScore_ + std::max(1, static_cast<int>(std::ceil(step)))));
}

// Gives the real score, even while the display is still counting.
std::string HUDController::ScoreText() const { return std::to_string(targetScore_); }

void HUDController::showScore(int score) {
    shownScore_ = score;
    if (ScoreDisplay) ScoreDisplay->text = std::to_string(score);
    const GameStat* stat = GameStat::Instance;
    const int full = stat ? stat->GetStarReq(3) : 0;
    // A missing GameStat or a zero requirement gives an empty bar instead of a division by zero;
    // scores beyond the third star stay at 1.
    const float share = full > 0 ? std::clamp(static_cast<float>(score) / static_cast<float>(full), 0.0f, 1.0f) : 0.0f;
    if (StarBarFill) {
        StarBarFill->transform().setLocalScale({share, 1.0f, 1.0f});
        Vector3 at = StarBarFill->transform().localPosition();
        // The fill scales about its centre, so the centre moves to keep the left end fixed. With a
        // width of 200 and a share of 0.5 it sits 50 from the left and covers 0 to 100.
        at.x = StarBarLeft + StarBarWidth * share * 0.5f;
        StarBarFill->transform().setLocalPosition(at);
    }
    lightStarsUpTo(score);
}

void HUDController::lightStarsUpTo(int score) {
    const GameStat* stat = GameStat::Instance;
    const int reached = stat ? stat->StarRank(score) : 0;
    for (int i = 0; i < static_cast<int>(Stars.size()); ++i) {
        GameObject* star = Stars[static_cast<std::size_t>(i)];
        if (!star) continue;
        const bool lit = i < reached;
        // This runs for every step of the count, so only a star that is still off pops. A star
        // switched off by a lower score can pop again.
        if (lit && !star->activeSelf()) lightStar(i);
        else if (!lit) star->setActive(false);
    }
    starsLit_ = std::min(reached, static_cast<int>(Stars.size()));
}

// A star earned during play: it pops in with a burst of rays behind it.
void HUDController::lightStar(int index) {
    GameObject* star = Stars[static_cast<std::size_t>(index)];
    star->setActive(true);
    play(star, "StarPop");
    AudioHelper::PlayStar(engine(), index);
    HapticFeedback::Pulse(engine(), HapticPulse::StarEarned);
    // Bursts are optional: the list may be shorter than Stars or hold null entries.
    if (static_cast<std::size_t>(index) < StarBursts.size()) {
        if (GameObject* burst = StarBursts[static_cast<std::size_t>(index)]) {
            burst->setActive(true);
            play(burst, "StarBurst");
        }
    }
}

// Each star stands where its threshold lies along the bar, the third at the bar's right end.
void HUDController::layoutStarBar() {
    const GameStat* stat = GameStat::Instance;
    const int full = stat ? stat->GetStarReq(3) : 0;
    for (std::size_t i = 0; i < StarHolders.size(); ++i) {
        GameObject* holder = StarHolders[i];
        if (!holder) continue;
        const int rank = static_cast<int>(i) + 1;
        // Without a third-star requirement the holders are spread evenly, three of them at 1/3,
        // 2/3 and 1. A positive requirement implies that stat is not null, so it can be used here.
        const float share =
            full > 0 ? std::clamp(static_cast<float>(stat->GetStarReq(rank)) / static_cast<float>(full), 0.0f, 1.0f)
                     : static_cast<float>(rank) / static_cast<float>(StarHolders.size());
        Vector3 at = holder->transform().localPosition();
        at.x = StarBarLeft + StarBarWidth * share;
        holder->transform().setLocalPosition(at);
    }
}

// Truncating division keeps a negative count's sign on both parts; the sign goes before the digits.
std::string HUDController::ConvertCountToTime(int count) { return twoDigits(count / 60) + ":" + twoDigits(count % 60); }

Vector3 HUDController::GetObjectiveCollectPos(int id) {
    // With no objective controller the caller gets this marker value, not a real place.
    if (!objectiveController) return ObjectiveController::kNoCellCollectPos;
    return objectiveController->GetObjectiveCollectPos(id);
}

void HUDController::ObjectiveReached(int id) {
    if (objectiveController) objectiveController->BounceCell(id);
}

void HUDController::showLimitCount() {
    if (!LimitCounter || !GameStat::Instance) return;
    const int count = GameStat::Instance->GetLimitCount();
    if (limitType == TimeLimit) {
        // 75 becomes "01:15".
        LimitCounter->text = ConvertCountToTime(count);
        beatLastSeconds(count);
    } else if (limitType == MoveLimit) {
        LimitCounter->text = std::to_string(count);
    }
}

// Over the last seconds of a time limit the counter is red and beats each time it changes.
void HUDController::beatLastSeconds(int count) {
    const bool last = count <= LAST_SECONDS;
    // Uses LimitCounter unchecked; showLimitCount has already ruled out null.
    LimitCounter->color = last ? LastSecondsColour : CounterColour;
    // Among the last seconds, going from 4 to 3 beats, while a refresh that finds 3 again does
    // not.
    if (last && lastLimitCount_ != -1 && count != lastLimitCount_) play(&LimitCounter->gameObject(), "CounterPulse");
    lastLimitCount_ = count;
}

int HUDController::starRankOfScore() {
    const GameStat* stat = GameStat::Instance;
    if (!stat) return 0;
    return stat->StarRank(stat->GetResource(SCORE));
}
