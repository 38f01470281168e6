#pragma once

#include <array>
#include <vector>

#include "platform/Script.h"
#include "platform/Template.h"
#include "platform/Vector3.h"

class BoardSettled;
class HUDController;
class MonsterController;
class ObjectPool;
class Transform;

// The board: the 8 x 6 grid of pieces and the rules that change it. The rules read and write the
// grid at once; the pieces on screen catch up through their movement queues.
class MapController : public Script {
public:
    static constexpr float GRID_SIZE = 0.74f;
    static constexpr float GRID_NON_TOUCH_BORDER = 0.1f;
    static constexpr int MAP_WIDTH = 6;
    static constexpr int MAP_HEIGHT = 8;
    static constexpr float DROP_SPEED = 0.1f;
    static constexpr float FINISH_STAR_SPEED = 0.25f;
    static constexpr int BOMB_RATE = 100;
    static constexpr int H_BLITZ_RATE = 100;
    static constexpr int V_BLITZ_RATE = 100;
    // How many batches of ten swaps a reshuffle tries before it recolours the movable pieces,
    // and how many recolourings it tries before it gives the board up as without a move.
    static constexpr int MAX_SWAP_BATCHES = 100;
    static constexpr int MAX_RECOLOURINGS = 100;

    Template waterTileTemplate;
    Template pieceTemplate;
    Template bonusStarTemplate;
    Transform* BoardRoot = nullptr;
    Transform* StarRoot = nullptr;
    ObjectPool* objectPool = nullptr;
    std::array<std::array<MonsterController*, MAP_WIDTH>, MAP_HEIGHT> MonsterArray{};
    std::vector<std::vector<int>> OriginData;
    std::array<std::array<bool, MAP_WIDTH>, MAP_HEIGHT> ObstacleData{};
    int ColorNumber = 5;
    BoardSettled* gameplayController = nullptr;
    HUDController* hudController = nullptr;
    int eggPool = 0;
    int currentEggCount = 0;
    bool NeedCheckEgg = false;
    std::vector<MonsterController*> theList;
    // Set when a reshuffle could find no arrangement with a move: the level cannot go on.
    bool NoMovePossible = false;

    void onEnable() override;

    // Set-up.
    void LoadData(int level);
    void PrepareEgpool(int n);
    void PlaceInitialObjects();
    bool CanPlaceObject(int row, int col) const;
    MonsterController* GetMonsterAtPosition(int row, int col) const;
    static Vector3 CellCenter(int row, int col);

    // Removal.
    void KillMonsterAt(int row, int col, int forcePointSeed);

    // Gravity, refill and eggs.
    Sequence DropObjectsToBottom();
    Sequence FillObjects();
    bool KillEggInBottom();

    // Moves and reshuffle.
    bool HasAvailableMove();
    void CollectLinkedColor(int px, int py, int color, std::vector<MonsterController*>& list, int time);
    void RerollMap();

    // End-of-level bonus stars.
    Sequence SpawnFinishStar();

private:
    static bool OnBoard(int row, int col) { return row >= 0 && row < MAP_HEIGHT && col >= 0 && col < MAP_WIDTH; }
    int CodeAt(int row, int col) const;
    void PlaceWaterTiles();
    MonsterController& TakePiece(int row, int col, const Vector3& localPosition);
    void SetUpPieceForCode(MonsterController& piece, int code, int row, int col);
    void CollectArea(MonsterController& P, std::vector<MonsterController*>& L);
    void HitIce(MonsterController& ice);
    bool IsCollected(const MonsterController& P, int& resource) const;
    void FillCell(int row, int col);
    int RollRefillKind();
    std::vector<MonsterController*> MovablePieces() const;
    bool SwapUntilMove(std::vector<MonsterController*>& movable);
    bool RecolourUntilMove(std::vector<MonsterController*>& movable);
    void MoveEveryPieceHome();
};
