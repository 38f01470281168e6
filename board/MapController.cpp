#include "board/MapController.h"

#include <algorithm>
#include <string>

#include "audio/AudioHelper.h"
#include "audio/AudioManager.h"
#include "board/BoardSettled.h"
#include "board/WaterCell.h"
#include "effects/ObjectPool.h"
#include "hud/HUDController.h"
#include "level/GameStat.h"
#include "level/GlobalData.h"
#include "level/LevelGrid.h"
#include "level/MonsterType.h"
#include "level/MyUtilities.h"
#include "level/ObjectKind.h"
#include "pieces/MonsterController.h"
#include "pieces/MovingQueue.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace {

constexpr int kBlockedCode = 1;
constexpr int kWaterCode = 2;
constexpr int kIceCode = 5;
constexpr int kIceLayers = 3;

bool IsFixedPieceKind(int kind) { return kind == Crystal || kind == Shovel || kind == Ice; }

// The codes of fixed starting pieces: 61-65 monster, 71-75 bomb, 81-85 horizontal and 91-95
// vertical blitz, the last digit being the colour plus one. Zero when the code is none of them.
int FixedPieceKindForCode(int code) {
    const int lastDigit = code % 10;
    if (code < 61 || code > 95 || lastDigit < 1 || lastDigit > 5) return 0;
    switch (code / 10) {
    case 6:
        return Monster;
    case 7:
        return Bomb;
    case 8:
        return HBlitz;
    case 9:
        return VBlitz;
    default:
        return 0;
    }
}

}  // namespace

void MapController::onEnable() {
    gameplayController = gameObject().getComponent<BoardSettled>();
    hudController = gameObject().getComponent<HUDController>();
}

Vector3 MapController::CellCenter(int row, int col) {
    return {col * GRID_SIZE + GRID_SIZE * 0.5f, -(row * GRID_SIZE + GRID_SIZE * 0.5f), 0.0f};
}

// ---------------------------------------------------------------- set-up

void MapController::LoadData(int level) {
    OriginData = LevelGrid::Load(engine(), level, MAP_HEIGHT, MAP_WIDTH);
    if (static_cast<int>(OriginData.size()) > MAP_HEIGHT) {
        engine().log().write("Level grid " + std::to_string(level) + " has " + std::to_string(OriginData.size()) +
                             " rows; the rows after row " + std::to_string(MAP_HEIGHT) + " are ignored");
        OriginData.resize(MAP_HEIGHT);
    }
    ObstacleData = {};
    for (std::size_t i = 0; i < OriginData.size(); ++i)
        for (int j = 0; j < MAP_WIDTH; ++j) {
            const int code = OriginData[i][static_cast<std::size_t>(j)];
            ObstacleData[i][static_cast<std::size_t>(j)] = code == kBlockedCode || code == kWaterCode;
        }
    const auto settings = GlobalData::LevelSetting1.find(GlobalData::GetCurrentLevel());
    if (settings != GlobalData::LevelSetting1.end() && settings->second.size() > 5) ColorNumber = settings->second[5];
}

void MapController::PrepareEgpool(int n) {
    eggPool = n;
    currentEggCount = 0;
    NeedCheckEgg = true;
}

int MapController::CodeAt(int row, int col) const {
    if (row < 0 || row >= static_cast<int>(OriginData.size()) || col < 0 || col >= MAP_WIDTH) return kBlockedCode;
    return OriginData[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

void MapController::PlaceWaterTiles() {
    for (int i = 0; i < static_cast<int>(OriginData.size()); ++i)
        for (int j = 0; j < MAP_WIDTH; ++j) {
            if (CodeAt(i, j) != kWaterCode || !waterTileTemplate) continue;
            GameObject& tile = engine().instantiate(waterTileTemplate);
            tile.transform().setParent(BoardRoot, false);
            tile.transform().setLocalPosition(CellCenter(i, j));
            // Outside the board counts as another kind of cell, so the tile is outlined there.
            if (auto* cell = tile.getComponent<WaterCell>())
                cell->SetupCell(kWaterCode, CodeAt(i - 1, j), CodeAt(i, j - 1), CodeAt(i, j + 1), CodeAt(i + 1, j));
        }
}

MonsterController& MapController::TakePiece(int row, int col, const Vector3& localPosition) {
    GameObject& obj = objectPool->GetMonster();
    obj.transform().setParent(BoardRoot, false);
    obj.transform().setLocalPosition(localPosition);
    auto& piece = *obj.getComponent<MonsterController>();
    piece._positionX = row;
    piece._positionY = col;
    return piece;
}

void MapController::SetUpPieceForCode(MonsterController& piece, int code, int row, int col) {
    if (code == 0) {
        piece.InitObject(Monster, engine().random().range(0, ColorNumber));
        piece.SetIsSelectable(true);
    } else if (code == kIceCode) {
        piece.InitObject(Ice, kIceLayers);
        piece.SetIsSelectable(false);
    } else if (code >= 30 && code <= 39) {
        piece.InitObject(Crystal, code % 10 - 1);
        piece.SetIsSelectable(true);
    } else if (code >= 40 && code <= 49) {
        piece.InitObject(Shovel, code % 10 - 1);
        piece.SetIsSelectable(true);
    } else if (const int kind = FixedPieceKindForCode(code)) {
        piece.InitObject(kind, code % 10 - 1);
        piece.SetIsSelectable(true);
    } else {
        // A code we do not know still gets a proper piece, never one left as the pool had it.
        engine().log().write("Unknown cell code " + std::to_string(code) + " at row " + std::to_string(row) +
                             ", column " + std::to_string(col) + ": placed a random monster");
        piece.InitObject(Monster, engine().random().range(0, ColorNumber));
        piece.SetIsSelectable(true);
    }
}

void MapController::PlaceInitialObjects() {
    PlaceWaterTiles();
    MonsterArray = {};
    for (int i = 0; i < static_cast<int>(OriginData.size()); ++i)
        for (int j = 0; j < MAP_WIDTH; ++j) {
            const int code = CodeAt(i, j);
            if (code == kBlockedCode || code == kWaterCode) continue;
            MonsterController& piece = TakePiece(i, j, CellCenter(i, j));
            SetUpPieceForCode(piece, code, i, j);
            MonsterArray[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = &piece;
        }
}

bool MapController::CanPlaceObject(int row, int col) const {
    return !ObstacleData[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

MonsterController* MapController::GetMonsterAtPosition(int row, int col) const {
    if (!OnBoard(row, col)) return nullptr;
    return MonsterArray[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

// ---------------------------------------------------------------- removal

void MapController::CollectArea(MonsterController& P, std::vector<MonsterController*>& L) {
    auto addOnce = [&L](MonsterController* q) {
        if (std::find(L.begin(), L.end(), q) == L.end()) L.push_back(q);
    };
    // A special's area doubles the worth of what it reaches, from its own current worth.
    auto reach = [&](int r, int c) {
        MonsterController* q = GetMonsterAtPosition(r, c);
        if (q == nullptr || q->MarkedToKill) return;
        q->PointSeed = 2 * P.PointSeed;
        addOnce(q);
    };
    const int row = P._positionX;
    const int col = P._positionY;
    switch (P.ObjectID()) {
    case Bomb:
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc)
                if (dr != 0 || dc != 0) reach(row + dr, col + dc);
        objectPool->CreateBomEffect(P.transform().position());
        AudioHelper::PlayOneShot(engine(), &AudioManager::sfxBomb);
        break;
    case HBlitz:
    case VBlitz: {
        const bool horizontal = P.ObjectID() == HBlitz;
        const int span = horizontal ? MAP_WIDTH : MAP_HEIGHT;
        for (int k = 0; k < span; ++k) horizontal ? reach(row, k) : reach(k, col);
        const Vector3 at = P.transform().position();
        GameObject& holder = objectPool->GetEffectHolder();
        holder.transform().setPosition(horizontal ? Vector3{0.0f, at.y, 0.0f} : Vector3{at.x, 0.0f, 0.0f});
        holder.setActive(true);
        if (auto* animator = holder.getComponent<Animator>()) animator->play(horizontal ? "BlitzHExecute" : "BlitzVExecute");
        AudioHelper::PlayOneShot(engine(), &AudioManager::sfxBlitz);
        break;
    }
    case Ice:
        break;
    default: {
        const int offsets[4][2] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};
        for (const auto& o : offsets) {
            MonsterController* q = GetMonsterAtPosition(row + o[0], col + o[1]);
            if (q != nullptr && !q->MarkedToKill && q->ObjectID() == Ice) addOnce(q);
        }
        break;
    }
    }
}

void MapController::HitIce(MonsterController& ice) {
    ice.SetObjectColor(ice.ObjectColor() - 1);
    if (ice.ObjectColor() >= 0) ice.InitObject(-1, -1);
    ice.MarkedToKill = true;
    const int layersLeft = ice.ObjectColor();
    const Vector3 at = ice.transform().position();
    if (layersLeft <= 0) KillMonsterAt(ice._positionX, ice._positionY, -1);
    if (layersLeft == 2) objectPool->CreateIceBreak1(at);
    else if (layersLeft == 1) objectPool->CreateIceBreak2(at);
    AudioHelper::PlayOneShot(engine(), &AudioManager::sfxIce);
}

bool MapController::IsCollected(const MonsterController& P, int& resource) const {
    const GameStat* stat = GameStat::Instance;
    switch (P.ObjectID()) {
    case Monster:
        resource = P.ObjectColor();
        break;
    case Crystal:
        resource = CRYSTAL;
        break;
    case Ice:
        resource = CANDY;
        break;
    case Egg:
        resource = EGG;
        break;
    default:
        return false;
    }
    return stat != nullptr && resource >= 0 && resource < 9 && stat->DoNeedResource(resource);
}

void MapController::KillMonsterAt(int row, int col, int forcePointSeed) {
    MonsterController* P = GetMonsterAtPosition(row, col);
    if (P == nullptr) return;
    if (forcePointSeed != -1) P->PointSeed = forcePointSeed;

    std::vector<MonsterController*> L;
    CollectArea(*P, L);
    for (MonsterController* Q : L) {
        const int kind = Q->ObjectID();
        if (kind == Crystal || kind == Shovel || kind == Egg) continue;
        if (kind == Ice) {
            HitIce(*Q);
        } else {
            Q->MarkedToKill = true;
            KillMonsterAt(Q->_positionX, Q->_positionY, -1);
        }
    }

    if (GameStat::Instance) GameStat::Instance->AddResource(SCORE, P->PointSeed);
    if (HUDController::Instance) HUDController::Instance->RefreshObjective();

    int resource = -1;
    const bool collect = IsCollected(*P, resource);
    if (MonsterArray[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] == nullptr) return;
    const Vector3 collectPos =
        collect && hudController ? hudController->GetObjectiveCollectPos(resource) : Vector3{0.0f, 4.0f, -5.0f};
    P->OnKilled(collect, collectPos);
    MonsterArray[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = nullptr;
}

// ---------------------------------------------------------------- gravity, refill and eggs

Sequence MapController::DropObjectsToBottom() {
    for (int c = 0; c < MAP_WIDTH; ++c)
        for (int r = MAP_HEIGHT - 1; r >= 0; --r) {
            MonsterController* P = GetMonsterAtPosition(r, c);
            if (P == nullptr || IsFixedPieceKind(P->ObjectID())) continue;
            int target = -1;
            for (int t = r + 1; t < MAP_HEIGHT; ++t)
                if (GetMonsterAtPosition(t, c) == nullptr && CanPlaceObject(t, c)) target = t;
            if (target < 0) continue;
            P->_movingQueue->moveToLocal(CellCenter(target, c), DROP_SPEED * static_cast<float>(target - r), {},
                                         P->OnFinishMoving());
            MonsterArray[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = nullptr;
            MonsterArray[static_cast<std::size_t>(target)][static_cast<std::size_t>(c)] = P;
            P->_positionX = target;
            P->_positionY = c;
        }
    startSequence(FillObjects());
    co_await nextFrame();
}

int MapController::RollRefillKind() {
    Random& random = engine().random();
    const int bombRoll = random.range(0, BOMB_RATE);
    const int hBlitzRoll = random.range(0, H_BLITZ_RATE);
    const int vBlitzRoll = random.range(0, V_BLITZ_RATE);
    if (vBlitzRoll == 0) return VBlitz;
    if (hBlitzRoll == 0) return HBlitz;
    if (bombRoll == 0) return Bomb;
    return Monster;
}

void MapController::FillCell(int r, int c) {
    MonsterController& piece = TakePiece(r, c, CellCenter(r - MAP_HEIGHT, c));
    const int kind = RollRefillKind();
    bool becameEgg = false;
    if (currentEggCount <= 3 && eggPool >= 1 && engine().random().range(0, 10) == 0) {
        --eggPool;
        ++currentEggCount;
        piece.InitObject(Egg, -1);
        piece.SetIsSelectable(false);
        becameEgg = true;
    }
    if (!becameEgg) {
        piece.InitObject(kind, engine().random().range(0, ColorNumber));
        piece.SetIsSelectable(true);
    }
    MonsterArray[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = &piece;
    piece._movingQueue->moveToLocal(CellCenter(r, c), DROP_SPEED * 6.0f, {}, piece.OnFinishMoving());
}

Sequence MapController::FillObjects() {
    for (int c = 0; c < MAP_WIDTH; ++c)
        for (int r = 0; r < MAP_HEIGHT; ++r) {
            if (!CanPlaceObject(r, c)) continue;
            if (MonsterController* piece = GetMonsterAtPosition(r, c)) piece->MarkedToKill = false;
            else FillCell(r, c);
        }
    if (!HasAvailableMove()) {
        co_await waitSeconds(1.0);
        RerollMap();
        co_await waitSeconds(1.0);
    } else {
        co_await waitSeconds(1.0);
    }
    if (KillEggInBottom()) {
        startSequence(DropObjectsToBottom());
        co_return;
    }
    // An earlier pass of this settle may have found no move, and a collected egg or the refill
    // after it may have opened one again: the flag tells of the board as play reopens.
    NoMovePossible = !HasAvailableMove();
    if (gameplayController) gameplayController->FinishProcessing();
}

bool MapController::KillEggInBottom() {
    if (!NeedCheckEgg) return false;
    bool collected = false;
    for (int c = 0; c < MAP_WIDTH; ++c)
        for (int r = MAP_HEIGHT - 1; r >= 0; --r) {
            MonsterController* piece = GetMonsterAtPosition(r, c);
            if (!CanPlaceObject(r, c) || piece == nullptr) continue;
            if (piece->ObjectID() == Egg) {
                KillMonsterAt(r, c, -1);
                --currentEggCount;
                collected = true;
            }
            break;
        }
    return collected;
}

// ---------------------------------------------------------------- moves and reshuffle

bool MapController::HasAvailableMove() {
    for (int c = 0; c < MAP_WIDTH; ++c)
        for (int r = 0; r < MAP_HEIGHT; ++r) {
            MonsterController* P = GetMonsterAtPosition(r, c);
            if (P == nullptr || !P->IsSelectable()) continue;
            theList.clear();
            theList.push_back(P);
            CollectLinkedColor(r, c, P->ObjectColor(), theList, -1);
            if (theList.size() > 2) return true;
        }
    return false;
}

void MapController::CollectLinkedColor(int px, int py, int color, std::vector<MonsterController*>& list, int time) {
    if (time == 0) return;
    MonsterController* here = GetMonsterAtPosition(px, py);
    if (here == nullptr || !here->IsSelectable()) return;
    for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc) {
            if (dr == 0 && dc == 0) continue;
            MonsterController* q = GetMonsterAtPosition(px + dr, py + dc);
            if (q == nullptr || q->ObjectColor() != color || !q->IsSelectable()) continue;
            if (std::find(list.begin(), list.end(), q) != list.end()) continue;
            list.push_back(q);
            CollectLinkedColor(px + dr, py + dc, color, list, time - 1);
        }
}

std::vector<MonsterController*> MapController::MovablePieces() const {
    std::vector<MonsterController*> movable;
    for (int c = 0; c < MAP_WIDTH; ++c)
        for (int r = 0; r < MAP_HEIGHT; ++r) {
            MonsterController* P = GetMonsterAtPosition(r, c);
            if (P != nullptr && P->IsSelectable() && P->ObjectID() >= Monster && P->ObjectID() <= VBlitz)
                movable.push_back(P);
        }
    return movable;
}

bool MapController::SwapUntilMove(std::vector<MonsterController*>& movable) {
    const int count = static_cast<int>(movable.size());
    for (int batch = 0; batch < MAX_SWAP_BATCHES; ++batch) {
        for (int s = 0; s < 10; ++s) {
            MonsterController* a = movable[static_cast<std::size_t>(engine().random().range(0, count))];
            MonsterController* b = movable[static_cast<std::size_t>(engine().random().range(0, count))];
            std::swap(MonsterArray[static_cast<std::size_t>(a->_positionX)][static_cast<std::size_t>(a->_positionY)],
                      MonsterArray[static_cast<std::size_t>(b->_positionX)][static_cast<std::size_t>(b->_positionY)]);
            std::swap(a->_positionX, b->_positionX);
            std::swap(a->_positionY, b->_positionY);
        }
        if (HasAvailableMove()) return true;
    }
    return false;
}

// The fallback when no arrangement of these colours gives a move: new colours for the movable
// pieces, so play can go on rather than the board reshuffling for ever.
bool MapController::RecolourUntilMove(std::vector<MonsterController*>& movable) {
    for (int attempt = 0; attempt < MAX_RECOLOURINGS; ++attempt) {
        for (MonsterController* piece : movable) piece->InitObject(-1, engine().random().range(0, ColorNumber));
        if (HasAvailableMove()) return true;
    }
    return false;
}

void MapController::MoveEveryPieceHome() {
    for (int c = 0; c < MAP_WIDTH; ++c)
        for (int r = 0; r < MAP_HEIGHT; ++r)
            if (MonsterController* P = GetMonsterAtPosition(r, c))
                P->_movingQueue->moveToLocal(CellCenter(r, c), DROP_SPEED * 4.0f, {}, P->OnFinishMoving());
}

void MapController::RerollMap() {
    std::vector<MonsterController*> movable = MovablePieces();
    bool found = !movable.empty() && SwapUntilMove(movable);
    if (!found && !movable.empty()) {
        engine().log().write("Reshuffle found no move; the movable pieces get new colours");
        found = RecolourUntilMove(movable);
    }
    NoMovePossible = !found;
    if (!found) engine().log().write("No move is possible on this board");
    AudioHelper::PlayOneShot(engine(), &AudioManager::sfxNoMoreMove);
    MoveEveryPieceHome();
}

// ---------------------------------------------------------------- bonus stars

Sequence MapController::SpawnFinishStar() {
    GameObject& star = engine().instantiate(bonusStarTemplate);
    star.transform().setParent(StarRoot, false);
    star.transform().setLocalPosition({0.0f, 0.0f, 0.0f});
    // Rows 2 to 5 and columns 2 to 3, both ends included: the blast never reaches the edge.
    const int x = engine().random().range(2, MAP_HEIGHT - 2);
    const int y = engine().random().range(2, MAP_WIDTH - 2);
    if (auto* queue = star.getComponent<MovingQueue>()) queue->moveToLocal(CellCenter(x, y), FINISH_STAR_SPEED, {}, {});
    co_await waitSeconds(FINISH_STAR_SPEED);
    if (auto* animator = star.getComponent<Animator>()) animator->play("FinishStarBlast");
    AudioHelper::PlayOneShot(engine(), &AudioManager::sfxBomb);
    for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc) KillMonsterAt(x + dr, y + dc, 300);
    co_await nextFrame();
}
