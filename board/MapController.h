#pragma once

#include <array>
#include <functional>
#include <vector>

#include "board/BoardModel.h"
#include "platform/Script.h"
#include "platform/Template.h"
#include "platform/Vector3.h"

class BoardSettled;
class HUDController;
class MonsterController;
class ObjectPool;
class Transform;

// The board in the scene: one BoardModel is the state (set up once, then changed only by its
// rules), and MonsterArray indexes the pieces that show it. Each rule runs on the model and
// returns events, which this class plays: pieces taken from and given back to the pool, effects,
// sounds, score and timed moves. The model holds the outcome at once; the pieces on screen catch
// up through their movement queues.
class MapController : public Script {
public:
    static constexpr float GRID_SIZE = 0.74f;
    static constexpr float GRID_NON_TOUCH_BORDER = 0.1f;
    static constexpr int MAP_WIDTH = BoardModel::kCols;
    static constexpr int MAP_HEIGHT = BoardModel::kRows;
    static constexpr float DROP_SPEED = 0.1f;
    static constexpr float FINISH_STAR_SPEED = 0.25f;
    static constexpr int BOMB_RATE = BoardModel::kBombRate;
    static constexpr int H_BLITZ_RATE = BoardModel::kHBlitzRate;
    static constexpr int V_BLITZ_RATE = BoardModel::kVBlitzRate;
    static constexpr int MAX_SWAP_BATCHES = BoardModel::kMaxSwapBatches;
    static constexpr int MAX_RECOLOURINGS = BoardModel::kMaxRecolourings;

    Template waterTileTemplate;
    Template pieceTemplate;
    Template bonusStarTemplate;
    Transform* BoardRoot = nullptr;
    Transform* StarRoot = nullptr;
    ObjectPool* objectPool = nullptr;
    // The piece showing each cell of the model; none for an empty or blocked cell.
    std::array<std::array<MonsterController*, MAP_WIDTH>, MAP_HEIGHT> MonsterArray{};
    std::vector<std::vector<int>> OriginData;
    BoardSettled* gameplayController = nullptr;
    HUDController* hudController = nullptr;
    // Set when a reshuffle could find no arrangement with a move: the level cannot go on.
    bool NoMovePossible = false;
    // Called with the model after every rule has run and its events have played (the soak
    // compares the pieces on screen against it).
    std::function<void(const BoardModel&)> AfterEveryRule;

    void onEnable() override;

    // The board as the rules see it: the cells, the colour count, the egg state and what the
    // level's objectives collect.
    const BoardModel& Model() const { return board_; }

    // Set-up.
    void LoadData(int level);
    void PrepareEgpool(int n);
    void PlaceInitialObjects();
    // Set-up from a board given whole (tests and tools) instead of the level's grid: its cells,
    // water and pieces; the colour count and the egg pool stay the level's.
    void PlaceInitialObjects(const BoardModel& layout);
    bool CanPlaceObject(int row, int col) const;
    MonsterController* GetMonsterAtPosition(int row, int col) const;
    static Vector3 CellCenter(int row, int col);

    // Removal.
    void KillMonsterAt(int row, int col, int forcePointSeed);
    // A chain being executed: MarkChain marks its pieces and says whether its crystals and
    // shovels go; each piece is then removed in turn with its long-chain bonus.
    bool MarkChain(const ChainPath& chain);
    void RemoveChainPiece(const ChainPath& chain, std::size_t index, bool mineralsGo);

    // Gravity, refill and eggs.
    Sequence DropObjectsToBottom();
    Sequence FillObjects();
    bool KillEggInBottom();

    // Moves and reshuffle.
    bool HasAvailableMove() const;
    void CollectLinkedColor(int px, int py, int color, std::vector<CellPos>& list, int time) const;
    void RerollMap();

    // End-of-level bonus stars.
    Sequence SpawnFinishStar();

private:
    static bool OnBoard(int row, int col) { return BoardModel::OnBoard(row, col); }
    void ReadNeeds();
    void PlaceWaterTiles();
    MonsterController& TakePiece(int row, int col, const Vector3& localPosition);
    MonsterController*& Slot(int row, int col);
    // Runs one rule on the model and plays what it did.
    template <typename Rule>
    auto Apply(Rule rule);
    void Play(const BoardEvents& events);
    void PlayEvent(const BoardEvent& event);
    void ShowSpecial(const BoardEvent& event);
    void ShowIceCrack(const BoardEvent& event);
    void ShowRemoval(const BoardEvent& event);
    void ShowFall(const BoardEvent& event);
    void ShowDropIn(const BoardEvent& event);
    void ShowSwap(const BoardEvent& event);
    void ShowReshuffleEnd(const BoardEvent& event);
    void MoveEveryPieceHome();
    void ShowBlastPoints(int row, int col, int scoreBefore);

    BoardModel board_;
};
