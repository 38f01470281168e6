#pragma once

#include <array>
#include <memory>

#include "platform/ObjectRef.h"
#include "platform/Script.h"
#include "platform/Template.h"
#include "platform/Vector3.h"

struct AnimationClip;
class Engine;
class GameObject;
class ObjectiveController;
class SelectLevel;
class Text;

// The level map's controller. It sits on the map's camera, which carries the screen's interface:
// the vertical position of its own object is the view. It places the view and the marker on the right level, moves the
// marker to a level a win has just unlocked, opens and closes the play dialog and starts the chosen level. Its static
// state lives for the whole run; the buttons and the game scene write into it.
class LevelSelectScene : public Script {
public:
    static constexpr int MAXLEVEL = 120;
    static constexpr float MARKER_HEIGHT = 0.8f;
    static constexpr float MARKER_MOVE_SECONDS = 1.0f;
    static constexpr double MARKER_WAIT_SECONDS = 1.1;
    static constexpr int MARKER_STEPS = 4;
    static constexpr float POPUP_SECONDS = 0.5f;

    // Scene data.
    GameObject* BackgroundContainer = nullptr;
    float maxBg = 0.0f;
    float minBg = 0.0f;
    GameObject* ConfirmPlayMenu = nullptr;
    GameObject* ConfirmPlayPopup = nullptr;
    Text* LevelText = nullptr;
    Text* BestScoreText = nullptr;
    std::array<GameObject*, 3> HighestStars{};
    ObjectiveController* taskObjectiveController = nullptr;
    GameObject* MovingIcon = nullptr;
    Text* StarCounterDisplay = nullptr;
    // The interface layer of things that belong to the map (the level numbers): it is moved
    // against the view, so everything in it keeps its place in the world while the view scrolls.
    GameObject* MapContent = nullptr;
    // A level a win has just opened is celebrated as the marker reaches it: its lock breaks in
    // two halves, a burst shines behind its button, the button pops, and the marker's picture
    // (under the marker, which stays where it stands) hops.
    std::array<Template, 2> LockShardTemplates;
    Template OpenedBurstTemplate;
    std::shared_ptr<const AnimationClip> ButtonPopClip;
    GameObject* MarkerBody = nullptr;

    bool FinishedMoveSquirrelIcon = true;
    bool FinishedPositioning = false;

    // Run-wide map state.
    static float maxCam;
    static float minCam;
    static int StarCounter;
    static bool needUpdateStarCounterDisplay;
    static bool FinishedSetup;
    static int QueuedLevel;
    static int QueuedStar;
    static bool needShowPlayDialog;
    // Buttons of the current map; a reference to a map that has gone reads as absent.
    static ObjectRef NewButton;
    static ObjectRef LastButton;
    static ObjectRef HighestButton;
    static int NewUnlockedLevel;  // -1: none pending
    // The pending level was opened by that win, and celebrates as the marker reaches it; false
    // after a replay, whose next level was open already.
    static bool OpenedByLastWin;
    static bool needUpdateMoveSquirrelIcon;
    static int LastVisit;  // -1: none
    static Vector3 LastVisitLoc;

    void start() override;
    void update() override;
    void onDestroy() override;

    void GoToHomeScene();
    void PlayGame();
    void ShowPlayDialog();
    void ClosePlayDialog();
    static void AddStar(int s);
    // Queues the play dialog of a level, never beyond the last one.
    static void InitPlayDialog(Engine& engine, int level);
    void UpdateScroll(Vector3 /*position*/) {}

    // The view: its vertical position, kept within [minCam, maxCam], with the background placed
    // by the background rule and the camera following.
    float ViewY() const;
    void SetViewY(float y);
    bool PlayDialogShowing() const;
    // Back to the state at program start.
    static void Reset();

private:
    Sequence MoveSquirrelIcon();
    Sequence CelebrateOpenedLevel(ObjectRef button);
    void BreakLock(SelectLevel& button);
    void PlayOnce(const Template& effect, Transform& parent, const Vector3& at);
    void FinishPositioning();
    void ApplyBackgroundRule();
    void UpdateStarCounterDisplay();
    static SelectLevel* ButtonOf(const ObjectRef& ref);
};
