#pragma once

#include <optional>
#include <vector>

#include "board/BoardModel.h"
#include "board/BoardSettled.h"
#include "platform/Script.h"
#include "platform/Vector3.h"

class BoxCollider2D;
class GameObject;
class HUDController;
class MapController;
class MonsterController;
class ObjectPool;
class PlayScreens;

// The per-frame driver of one level: the time limit, touch input and the chain being built, the
// chain's execution, and the end of the level.
class GameplayController : public Script, public BoardSettled {
public:
    static constexpr float EXECUTION_SPEED = 0.05f;
    // A tap during the bonus stars plays the rest of the victory this many times as fast.
    static constexpr int BONUS_HURRY = 4;
    // The clock ticks aloud through the last seconds of a time level.
    static constexpr int TICK_SECONDS = 5;
    enum class Result { Playing, Won, Lost };

    bool isPaused = false;  // flipped by PauseGame alone
    bool isStarted = false;
    bool isEnded = false;
    bool isOnProcess = false;
    // The chain as the cells it passes, in drag order; the pieces on them show it selected.
    ChainPath SelectedMonsterList;
    std::vector<GameObject*> SelectionLineList;
    std::vector<GameObject*> SelectionTargetList;
    // The cell the pointer was last over that held a piece, none before the chain has started.
    std::optional<CellPos> LastSelectedMonster;
    int SelectingColor = 0;
    BoxCollider2D* TouchArea = nullptr;
    MapController* mapController = nullptr;
    HUDController* hudController = nullptr;
    ObjectPool* objectPool = nullptr;
    PlayScreens* gameSceneController = nullptr;
    Vector3 MouseLastPosition;
    // Which end sequence began, for the tools that report on a level.
    Result result = Result::Playing;
    // From the victory banner until the victory popup: the bonus stars, which a tap hurries.
    bool inBonusPhase = false;

    void awake() override;
    void update() override;

    void InitMap();
    void StartTheGame();
    bool PauseGame();
    bool IsOnProcess() const { return isOnProcess; }
    void SetIsOnProcess(bool value) { isOnProcess = value; }
    void FinishGame(bool complete);
    Sequence CompleteSequence();
    Sequence FailedSequence();

    // Touch selection.
    void UpdateTouchInput();
    void TouchBegan(Vector3 point);
    void TouchMoved(Vector3 point);
    void TouchEnded(Vector3 point);
    void TouchCanceled(Vector3 point);
    void AddMonsterToSelectList(CellPos m);
    Sequence ShowConnectLine(Vector3 StartPoint, Vector3 TargetPoint);
    // The cell under a world point when it holds a piece; none outside the touch area, off the
    // board, in a cell's dead band or over an empty cell.
    std::optional<CellPos> MonsterAtWorldPoint(const Vector3& point) const;

    // Chain execution.
    Sequence ExecuteMonsterList();
    void FinishProcessing() override;
    // The longest the end-of-chain decision waits for collected pieces still in flight.
    static constexpr double MAX_FLIGHT_WAIT = 5.0;

private:
    MonsterController* PieceAt(CellPos cell) const;
    std::vector<MonsterController*> PiecesAt(const ChainPath& cells) const;
    void SelectFirst(CellPos cell);
    void ShowSelected(CellPos cell, bool selected);
    Vector3 PiecePosition(CellPos cell) const;
    void DropChain();
    void DropChainIfReleaseWasMissed();
    void ReturnLinkEffects();
    void RefreshHud();
    bool PointerIsDown() const;
    Sequence DecideWhenFlightsHaveLanded();
    void DecideAfterChain();
    void HurryBonusOnTap();
    void ShowChainPoints(const ChainPath& cells, int scoreBefore);
};
