/*
 * Drives a level's scene from its opening banner to its result. start() fills GameStat from the
 * level's settings, builds the map and starts a sequence that shows the banner and then begins
 * play. The popups go through shared opening and closing helpers. A win is saved first, then may
 * raise the rate prompt, and the victory popup waits until that prompt is gone. The win streak and
 * the values left for the map are static, so they outlive the scene.
 */
#include "scenes/game/GameSceneController.h"

#include <algorithm>
#include <string>

#include "ads/ThirdPartyLibs.h"
#include "audio/AudioHelper.h"
#include "audio/AudioManager.h"
#include "board/MapController.h"
#include "effects/ObjectPool.h"
#include "hud/ObjectiveBanner.h"
#include "hud/ObjectiveController.h"
#include "level/GameStat.h"
#include "level/GlobalData.h"
#include "level/LevelSettings.h"
#include "level/MonsterType.h"
#include "level/SavedKeys.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/RunWideStatics.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "play/GameplayController.h"
#include "scenes/front/FakeLoadingController.h"
#include "scenes/levelmap/LevelSelectScene.h"

int GameSceneController::WinStreak = 0;

namespace {
// What the game scene leaves for the rest of the run, its own streak and the map's queue.
const RunWideStatics::Registration kResetWithTheRun([] {
    // Static values survive a scene load, so without this a new run would begin with the old
    // streak.
    GameSceneController::WinStreak = 0;
    LevelSelectScene::Reset();
});
}  // namespace

// ---------------------------------------------------------------- scene start

void GameSceneController::start() {
    const int N = GlobalData::GetCurrentLevel();
    if (ThirdPartyLibs* ads = ThirdPartyLibs::instance) {
        ads->ShowBanner();
        ads->LogEvent("Level " + std::to_string(N) + " Started");
    }
    SwitchToGameMusic();
    gameplayController = gameObject().getComponent<GameplayController>();
    // The level tables must be loaded before this level's entries are read from them below.
    GlobalData::LoadLevelData(engine());
    GameStat& stat = *GameStat::Instance;
    stat.SetLimit(GlobalData::LevelSetting1[N]);
    stat.ObjectiveCount = GlobalData::LevelSetting2[N];
    if (objectiveBanner) {
        // The banner's text is built from GameStat, so the limit and the objectives are set before
        // this.
        objectiveBanner->SetText(GetObjectiveBannerString());
        objectiveBanner->InitObjectives();
    }
    gameplayController->InitMap();
    startSequence(StartGameSequence());
}

void GameSceneController::SwitchToGameMusic() {
    if (AudioManager::globalMenuMusic)
        startSequence(AudioHelper::FadeAudioObject(AudioManager::globalMenuMusic, -1.0f));
    AudioManager* clips = AudioManager::instance;
    // A game track that already exists, as after a restart, is kept and no second one is made.
    if (!AudioManager::globalGameMusic && clips) {
        GameObject& music =
            AudioHelper::CreateGetFadeAudioObject(engine(), clips->gameMusic, true, clips->fadeClip, "Audio-MenuMusic");
        AudioManager::globalGameMusic = ObjectRef(&music);
        startSequence(AudioHelper::FadeAudioObject(AudioManager::globalGameMusic, 0.5f));
    }
}

std::string GameSceneController::GetObjectiveBannerString() const {
    const GameStat& stat = *GameStat::Instance;
    // The first match wins: a level that needs both score and crystals is announced by its score.
    std::string text = stat.DoNeedResource(SCORE)     ? "Earn the required score "
                       : stat.DoNeedResource(CRYSTAL) ? "Collect all the crystals "
                                                      : "Collect all the required ";
    // A score level with 20 moves reads "Earn the required score in 20 moves."
    text += "in " + std::to_string(stat.LimitCount) + " ";
    text += stat.LimitType != MoveLimit ? "second." : "moves.";
    return text;
}

// Play starts about 0.1 + 1.3 + 0.5 = 1.9 seconds after the scene, with or without a banner.
Sequence GameSceneController::StartGameSequence() {
    co_await waitSeconds(0.1);
    GameObject* banner = objectiveBanner ? &objectiveBanner->gameObject() : nullptr;
    if (banner) {
        const float z = banner->transform().position().z;
        engine().tweens().moveWorld(*banner, {0.0f, 0.0f, z}, POPUP_SECONDS, Ease::OutBack);
    }
    // This wait runs alongside the slide in, so the banner rests for 1.3 seconds less
    // POPUP_SECONDS.
    co_await waitSeconds(1.3);
    if (banner) {
        const float z = banner->transform().position().z;
        engine().tweens().moveWorld(*banner, {0.0f, 5.5f, z}, POPUP_SECONDS, Ease::InBack);
    }
    co_await waitSeconds(0.5);
    if (banner) banner->setActive(false);
    gameplayController->StartTheGame();
    co_await nextFrame();
}

// ---------------------------------------------------------------- pause and exits

void GameSceneController::OpenPopup(GameObject* popup) {
    if (!popup) return;
    // Shrunk before it is switched on, so the popup does not show at full size before the tween
    // begins.
    popup->transform().setLocalScale({0.0f, 0.0f, 0.0f});
    popup->setActive(true);
    if (BlackScreen) BlackScreen->setActive(true);
    engine().tweens().scale(*popup, {1.0f, 1.0f, 1.0f}, POPUP_SECONDS, Ease::OutBack);
    AudioHelper::PlayOneShot(engine(), &AudioManager::sfxPopupOpen);
}

void GameSceneController::ClosePopup(GameObject* popup, bool withShade) {
    if (!popup) return;
    GameObject* shade = withShade ? BlackScreen : nullptr;
    AudioHelper::PlayOneShot(engine(), &AudioManager::sfxPopupClose);
    // The popup stays active until the tween ends. VictoryPopupShowing() relies on this to tell
    // when the rate prompt has really gone.
    engine().tweens().scale(*popup, {0.0f, 0.0f, 0.0f}, POPUP_SECONDS, Ease::InBack).setOnComplete([popup, shade] {
        popup->setActive(false);
        if (shade) shade->setActive(false);
    });
}

void GameSceneController::PauseGame() {
    // Over an end screen, or before the level is wired up, there is nothing to pause.
    if (!gameplayController || gameplayController->isEnded) return;
    if (gameplayController->PauseGame()) ShowPausePopup();
}

void GameSceneController::UnPauseGame() {
    // The same PauseGame() call serves pausing and resuming; the popup follows only when it
    // returns true.
    if (gameplayController && gameplayController->PauseGame()) HidePausePopup();
}

void GameSceneController::ShowPausePopup() { OpenPopup(PausePopup); }
void GameSceneController::HidePausePopup() { ClosePopup(PausePopup, true); }

void GameSceneController::OfferInterstitial() {
    // Counted before the comparison, so the very offer that reaches the threshold asks for the
    // interstitial.
    ++GlobalData::COUNT_NUMBER_SHOW_INTERSTITIAL;
    if (GlobalData::COUNT_NUMBER_SHOW_INTERSTITIAL >= ThirdPartyLibs::NUMBER_SHOW_INTERSTITIAL &&
        ThirdPartyLibs::instance)
        ThirdPartyLibs::instance->ShowInterstitial();
}

void GameSceneController::RestartGame() {
    // A restart from the pause popup, with the level still running, does not count as an offer.
    if (gameplayController && gameplayController->isEnded) OfferInterstitial();
    // A restart loads the scene directly, without the loading screen that GotoHome() passes
    // through.
    engine().loadScene("GameScene");
}

void GameSceneController::NextLevel() {
    if (gameplayController && gameplayController->isEnded) OfferInterstitial();
    LevelSelectScene::InitPlayDialog(engine(), GlobalData::GetCurrentLevel() + 1);
    GotoHome();
}

void GameSceneController::BackToMenu() {
    // Unlike a restart, leaving for the map counts as an offer even when the level has not ended.
    OfferInterstitial();
    GotoHome();
}

void GameSceneController::GotoHome() { FakeLoadingController::AsyncLoadScene(engine(), "LevelSelect"); }

// ---------------------------------------------------------------- results

int GameSceneController::StarRank(int score) { return GameStat::Instance ? GameStat::Instance->StarRank(score) : 0; }

// A win shows at least one star. SaveLevelData() stores the plain rank, so a rank of 0 shows one
// star and saves none.
int GameSceneController::PopupStars(int score) { return std::max(1, StarRank(score)); }

void GameSceneController::ShowVictoryBanner() {
    if (VictoryBanner) {
        VictoryBanner->setActive(true);
        if (auto* animator = VictoryBanner->getComponent<Animator>()) animator->play("Appear");
        startSequence(VictoryBannerLeaves());
    }
    if (AudioManager* clips = AudioManager::instance)
        AudioHelper::CreatePlayAudioObject(engine(), clips->sfxPass, 1.0f);
}

// Out of the way of the bonus stars, which the victory sends three seconds after the banner.
Sequence GameSceneController::VictoryBannerLeaves() {
    co_await waitSeconds(VICTORY_BANNER_SECONDS);
    // Checked again after the wait, as the banner may have been switched off meanwhile.
    if (VictoryBanner && VictoryBanner->activeSelf())
        if (auto* animator = VictoryBanner->getComponent<Animator>()) animator->play("Leave");
}

void GameSceneController::ShowVictoryPopup() {
    const int score = GameStat::Instance->GetResource(SCORE);
    if (VictoryScoreText) VictoryScoreText->text = std::to_string(score);
    // A first win is its own news; a better score than an earlier win is a new best.
    const int earlierBest = engine().store().getInt(SavedKeys::LevelHighScore(GlobalData::GetCurrentLevel()));
    // With an earlier best of 500, a score of 600 is a new best and 500 is not; with no earlier
    // best the mark stays away.
    newBest_ = earlierBest > 0 && score > earlierBest;
    // Saving raises the stored high score, so it must come after the comparison above.
    SaveLevelData(score);
    // The prompt has to be up before the sequence below looks for it, or both popups would open
    // together.
    ShowRatePopup();
    startSequence(VictoryPopupShowing());
    if (ThirdPartyLibs* ads = ThirdPartyLibs::instance)
        ads->LogEvent("Level " + std::to_string(GlobalData::GetCurrentLevel()) + " Win");
}

void GameSceneController::SaveLevelData(int score) {
    const int N = GlobalData::GetCurrentLevel();
    KeyValueStore& store = engine().store();
    const int stars = StarRank(score);
    const int bestScore = store.getInt(SavedKeys::LevelHighScore(N));
    const int bestStars = store.getInt(SavedKeys::LevelStar(N));
    // Read before the write below, which sets this same key to 1 and would hide that the level was
    // still locked.
    const bool opensNextLevel = store.getInt(SavedKeys::LevelUnlocked(N + 1)) != 1;
    // One write for the whole result, so a crash never leaves a half-saved win.
    const bool saved = store.setInts({{SavedKeys::LevelHighScore(N), std::max(bestScore, score)},
                                      {SavedKeys::LevelStar(N), std::max(bestStars, stars)},
                                      {SavedKeys::LevelUnlocked(N + 1), 1}});
    if (!saved) ShowSaveNotice();
    // Every win walks the map's marker on to the next level, a replay of an old level too.
    if (N + 1 <= LevelSelectScene::MAXLEVEL) {
        LevelSelectScene::NewUnlockedLevel = N + 1;
        LevelSelectScene::OpenedByLastWin = opensNextLevel;
        LevelSelectScene::needUpdateMoveSquirrelIcon = true;
    }
}

// A small line above the popups; the game goes on and keeps the results for this run.
void GameSceneController::ShowSaveNotice() {
    // The notice becomes a sibling of the win popup, so its local position is measured on the same
    // parent.
    Transform* canvas = WinPopup ? WinPopup->transform().parent() : nullptr;
    GameObject& notice = engine().createObject("SaveNotice", canvas);
    notice.transform().setLocalPosition({0.0f, 260.0f, -2.0f});  // under the HUD, above the popup
    Text& line = notice.addComponent<Text>();
    line.text = SAVE_NOTICE_TEXT;
    line.fontSize = 29;  // no letter under 11 pixels high on a small phone
}

void GameSceneController::ShowRatePopup() {
    ++WinStreak;
    // Wins go on being counted for a player who has rated, but the prompt no longer opens.
    if (engine().store().getInt(SavedKeys::RATED) != 0 || WinStreak < RATE_EVERY_WINS) return;
    if (RatePopup) {
        RatePopup->transform().setLocalScale({0.0f, 0.0f, 0.0f});
        RatePopup->setActive(true);
        engine().tweens().scale(*RatePopup, {1.0f, 1.0f, 1.0f}, POPUP_SECONDS, Ease::OutBack);
        AudioHelper::PlayOneShot(engine(), &AudioManager::sfxPopupOpen);
    }
    // The count starts over once the prompt is due, so the next one takes another RATE_EVERY_WINS
    // wins.
    WinStreak = 0;
}

// The prompt opens without touching the shade, so closing it leaves the shade alone too.
void GameSceneController::HideRatePopup() { ClosePopup(RatePopup, false); }

void GameSceneController::RateAction() {
    // Stored before the prompt closes, so later wins do not ask again.
    engine().store().setInt(SavedKeys::RATED, 1);
    HideRatePopup();
    if (ThirdPartyLibs* ads = ThirdPartyLibs::instance) ads->Rate();
}

Sequence GameSceneController::VictoryPopupShowing() {
    // The prompt closes from its tween, which steps after the frame's sequences: looking at the
    // end of each frame opens the popup in the very frame the prompt went away.
    co_await endOfFrame();
    while (RatePopup && RatePopup->activeSelf()) co_await endOfFrame();
    OpenPopup(WinPopup);
    // The stars wait until the popup has grown to full size.
    co_await waitSeconds(POPUP_SECONDS);
    const int score = GameStat::Instance->GetResource(SCORE);
    const int shown = PopupStars(score);
    for (int i = 0; i < shown; ++i) {
        GameObject* star = VictoryStars[static_cast<std::size_t>(i)];
        if (star) {
            if (auto* animator = star->getComponent<Animator>()) animator->play("LevelStarAppear");
            AudioHelper::PlayStar(engine(), i);
            if (ObjectPool::Instance && ObjectPool::Instance->startEff) {
                GameObject& sparkle = engine().instantiate(ObjectPool::Instance->startEff);
                sparkle.transform().setPosition(star->transform().position());
            }
        }
        // The pause follows each star, a missing one included: three stars take 3 × 0.35 = 1.05
        // seconds before the new best mark.
        co_await waitSeconds(0.35);
    }
    if (newBest_) ShowNewBest();
    co_await nextFrame();
}

void GameSceneController::ShowNewBest() {
    if (!NewBestMark) return;
    // The mark is switched on before its animation is asked to play.
    NewBestMark->setActive(true);
    if (auto* animator = NewBestMark->getComponent<Animator>()) animator->play("NewBestPop");
}

// A board that no reshuffle can give a move ends the level with limit left: say so, rather than
// blame the limit.
std::string GameSceneController::FailureReason() const {
    const MapController* board = gameplayController ? gameplayController->mapController : nullptr;
    const GameStat* stat = GameStat::Instance;
    // When the limit has reached 0 as well, the limit is named as the reason.
    if (board && board->NoMovePossible && stat->LimitCount > 0) return "No More Moves!";
    return stat->LimitType != MoveLimit ? "Out Of Time!" : "Out Of Moves!";
}

void GameSceneController::ShowFailPopup() {
    if (FailureCellController) {
        // The cells are brought to their final state before the popup opens, so it grows with the
        // result already in place.
        FailureCellController->InitObjectives();
        FailureCellController->RefreshObjective(false);
        FailureCellController->FinalizeAllObjective();
    }
    if (FailureText) FailureText->text = FailureReason();
    OpenPopup(LosePopup);
    if (ThirdPartyLibs* ads = ThirdPartyLibs::instance)
        ads->LogEvent("Level " + std::to_string(GlobalData::GetCurrentLevel()) + " Lose");
}
