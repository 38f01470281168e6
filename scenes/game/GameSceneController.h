#pragma once

#include <array>
#include <string>

#include "platform/Script.h"
#include "play/PlayScreens.h"

class GameObject;
class GameplayController;
class ObjectiveBanner;
class ObjectiveController;
class Text;

// The game scene around play: its start and start sequence, pause, the exits with their
// interstitial offer, the end screens, the saved results and the rating prompt.
class GameSceneController : public Script, public PlayScreens {
public:
    static constexpr int RATE_EVERY_WINS = 15;
    static constexpr float POPUP_SECONDS = 0.5f;
    // The victory banner rests this long, then flies off before the bonus stars come.
    static constexpr double VICTORY_BANNER_SECONDS = 2.1;
    static int WinStreak;

    ObjectiveBanner* objectiveBanner = nullptr;
    GameplayController* gameplayController = nullptr;
    GameObject* PausePopup = nullptr;
    GameObject* BlackScreen = nullptr;
    GameObject* VictoryBanner = nullptr;
    GameObject* WinPopup = nullptr;
    Text* VictoryScoreText = nullptr;
    std::array<GameObject*, 3> VictoryStars{};
    GameObject* LosePopup = nullptr;
    Text* FailureText = nullptr;
    ObjectiveController* FailureCellController = nullptr;
    GameObject* RatePopup = nullptr;
    // Put on the victory popup after its stars when the score beats the level's saved best.
    GameObject* NewBestMark = nullptr;

    void start() override;

    // Scene flow.
    Sequence StartGameSequence();
    std::string GetObjectiveBannerString() const;
    void PauseGame();
    void UnPauseGame();
    void ShowPausePopup() override;
    void HidePausePopup() override;
    void RestartGame();
    void NextLevel();
    void BackToMenu();
    void GotoHome();

    // Results.
    void ShowVictoryBanner() override;
    void ShowVictoryPopup() override;
    void SaveLevelData(int score);
    Sequence VictoryPopupShowing();
    void ShowRatePopup();
    void HideRatePopup();
    void RateAction();
    void ShowFailPopup() override;

    static int StarRank(int score);
    // The stars the victory popup shows for a score: its rank, and one at least.
    static int PopupStars(int score);
    static constexpr const char* SAVE_NOTICE_TEXT = "Progress could not be saved";

private:
    void SwitchToGameMusic();
    void OfferInterstitial();
    std::string FailureReason() const;
    void OpenPopup(GameObject* popup);
    void ClosePopup(GameObject* popup, bool withShade);
    void ShowSaveNotice();
    void ShowNewBest();
    Sequence VictoryBannerLeaves();

    bool newBest_ = false;
};
