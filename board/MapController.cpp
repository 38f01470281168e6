/*
 * Keeps the scene in step with the board's rules. Apply runs a rule on the board model, which
 * records what happened as events, and Play then replays those events in order on the piece
 * objects, sounds and score. MonsterArray mirrors the model cell by cell, and the event handlers
 * keep it current, since later events look pieces up in it. Settling runs as sequences: a fall
 * starts a refill, which may reshuffle, and a collected egg starts the fall again. The pass that
 * finds no egg to collect reports that the board has settled.
 */
#include "board/MapController.h"

#include <algorithm>
#include <type_traits>
#include <utility>

#include "audio/AudioHelper.h"
#include "audio/AudioManager.h"
#include "audio/HapticFeedback.h"
#include "board/BoardSettled.h"
#include "board/WaterCell.h"
#include "effects/ObjectPool.h"
#include "hud/HUDController.h"
#include "level/CellCode.h"
#include "level/GameStat.h"
#include "level/GlobalData.h"
#include "level/LevelGrid.h"
#include "level/LevelSettings.h"
#include "level/MonsterType.h"
#include "pieces/MonsterController.h"
#include "pieces/MovingQueue.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace {

// New pieces start this many rows above their cell, off the board.
constexpr int kDropInRows = BoardModel::kRows;
// DROP_SPEED is the time for one row, so a new piece covers its eight rows in the time of a
// six-row fall.
constexpr float kDropInRowsOfFall = 6.0f;
// One duration for all pieces, however far a reshuffle took them, so they arrive together.
constexpr float kReshuffleRowsOfFall = 4.0f;

}  // namespace

// The rule has run to its end on the model before its first event is played. While Play runs,
// board_ therefore already holds the final state and only MonsterArray matches the moment of the
// event, so handlers look pieces up there. AfterEveryRule comes last, when both agree.
template <typename Rule>
auto MapController::Apply(Rule rule) {
    BoardEvents events;
    // A void result cannot be stored in a variable, so such rules take their own branch. The
    // decltype only inspects the call and does not run the rule.
    if constexpr (std::is_void_v<decltype(rule(board_, events))>) {
        rule(board_, events);
        Play(events);
        if (AfterEveryRule) AfterEveryRule(board_);
    } else {
        const auto result = rule(board_, events);
        Play(events);
        if (AfterEveryRule) AfterEveryRule(board_);
        return result;
    }
}

void MapController::onEnable() {
    gameplayController = gameObject().getComponent<BoardSettled>();
    hudController = gameObject().getComponent<HUDController>();
}

// Local to the board's root, with y falling as the row grows because row 0 is at the top. Row 2,
// column 3 gives x = 3.5 and y = -2.5 times GRID_SIZE.
Vector3 MapController::CellCenter(int row, int col) {
    return {static_cast<float>(col) * GRID_SIZE + GRID_SIZE * 0.5f,
            -(static_cast<float>(row) * GRID_SIZE + GRID_SIZE * 0.5f), 0.0f};
}

// ---------------------------------------------------------------- set-up

void MapController::LoadData(int level) {
    OriginData = LevelGrid::Load(engine(), level, MAP_HEIGHT, MAP_WIDTH);
    // Without settings the model keeps the colour count it already has.
    if (const auto settings = LevelSettings::Of(GlobalData::GetCurrentLevel()))
        board_.colourCount = settings->colourCount();
}

// The count of eggs out restarts at zero, so eggs standing on the board at the time of the call
// are no longer counted.
void MapController::PrepareEgpool(int n) {
    board_.eggPool = n;
    board_.eggsOnBoard = 0;
    board_.checkEggs = true;
}

// What the level's objectives ask for stays the same for the whole level.
void MapController::ReadNeeds() {
    if (const GameStat* stat = GameStat::Instance)
        for (int id = 0; id < kResourceCount; ++id)
            board_.needs[static_cast<std::size_t>(id)] = stat->DoNeedResource(id);
}

void MapController::PlaceWaterTiles() {
    if (!waterTileTemplate) return;
    // Outside the board counts as another kind of cell, so the tile is outlined there.
    auto codeAt = [this](int row, int col) {
        // The bounds test has to come first, because the model's at() does not check its
        // arguments.
        return OnBoard(row, col) && board_.at(row, col).water ? CellCode::WATER : CellCode::BLOCKED;
    };
    for (int i = 0; i < MAP_HEIGHT; ++i)
        for (int j = 0; j < MAP_WIDTH; ++j) {
            if (!board_.at(i, j).water) continue;
            GameObject& tile = engine().instantiate(waterTileTemplate);
            tile.transform().setParent(BoardRoot, false);
            tile.transform().setLocalPosition(CellCenter(i, j));
            // The neighbours are passed in the order above, left, right, below.
            if (auto* cell = tile.getComponent<WaterCell>())
                cell->SetupCell(CellCode::WATER, codeAt(i - 1, j), codeAt(i, j - 1), codeAt(i, j + 1),
                                codeAt(i + 1, j));
        }
}

// The caller still has to give the piece its look and put it into its slot; until then
// GetMonsterAtPosition does not find it.
MonsterController& MapController::TakePiece(int row, int col, const Vector3& localPosition) {
    GameObject& obj = objectPool->GetMonster();
    obj.transform().setParent(BoardRoot, false);
    obj.transform().setLocalPosition(localPosition);
    auto& piece = *obj.getComponent<MonsterController>();
    // _positionX holds the row and _positionY the column, not screen x and y.
    piece._positionX = row;
    piece._positionY = col;
    return piece;
}

// The water tiles come before the pieces, so they are drawn under them in scene order.
void MapController::PlaceInitialObjects() {
    ReadNeeds();
    BoardEvents events;
    board_.SetUp(OriginData, engine().random(), events);
    // The tiles read the water flags that SetUp has just written, and must exist before the
    // pieces. That step between rule and playback is why this method does not go through Apply.
    PlaceWaterTiles();
    // Emptied before playback, since the Placed events fill it; clearing it afterwards would lose
    // every new piece.
    MonsterArray = {};
    Play(events);
    if (AfterEveryRule) AfterEveryRule(board_);
}

void MapController::PlaceInitialObjects(const BoardModel& layout) {
    ReadNeeds();
    BoardEvents events;
    board_.Place(layout, events);
    PlaceWaterTiles();
    MonsterArray = {};
    Play(events);
    if (AfterEveryRule) AfterEveryRule(board_);
}

bool MapController::CanPlaceObject(int row, int col) const { return !board_.at(row, col).blocked; }

// Null means either off the board or an empty cell, so handlers can pass event cells without
// checking them first.
MonsterController* MapController::GetMonsterAtPosition(int row, int col) const {
    if (!OnBoard(row, col)) return nullptr;
    return MonsterArray[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

// Returns the slot itself so that callers can assign to it. Nothing is checked here: the cell must
// be on the board.
MonsterController*& MapController::Slot(int row, int col) {
    return MonsterArray[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

// ---------------------------------------------------------------- the events

void MapController::Play(const BoardEvents& events) {
    for (const BoardEvent& event : events) PlayEvent(event);
}

void MapController::PlayEvent(const BoardEvent& event) {
    using Type = BoardEvent::Type;
    switch (event.type) {
    case Type::Placed: {
        MonsterController& piece = TakePiece(event.row, event.col, CellCenter(event.row, event.col));
        piece.InitObject(event.kind, event.colour);
        piece.SetIsSelectable(event.selectable);
        Slot(event.row, event.col) = &piece;
        break;
    }
    case Type::SpecialFired:
        ShowSpecial(event);
        break;
    case Type::IceLayerLost:
        if (MonsterController* ice = GetMonsterAtPosition(event.row, event.col)) {
            ice->SetObjectColor(event.value);
            if (event.value >= 0) ice->InitObject(-1, -1);
        }
        break;
    case Type::IceCracked:
        ShowIceCrack(event);
        break;
    case Type::Scored:
        if (GameStat::Instance) GameStat::Instance->AddResource(SCORE, event.points);
        // Refreshed after the points are added, so the display can show the new total.
        if (HUDController::Instance) HUDController::Instance->RefreshObjective();
        break;
    case Type::Removed:
        ShowRemoval(event);
        break;
    case Type::Fell:
        ShowFall(event);
        break;
    case Type::DroppedIn:
        ShowDropIn(event);
        break;
    // The event itself changes nothing in the scene; in particular it does not clear the egg's
    // slot.
    case Type::EggCollected:
        break;
    case Type::Swapped:
        ShowSwap(event);
        break;
    case Type::RecolourBegan:
        engine().log().write("Reshuffle found no move; the movable pieces get new colours");
        break;
    case Type::Recoloured:
        if (MonsterController* piece = GetMonsterAtPosition(event.row, event.col)) piece->InitObject(-1, event.colour);
        break;
    case Type::Reshuffled:
        ShowReshuffleEnd(event);
        break;
    }
}

// ---------------------------------------------------------------- removal

void MapController::ShowSpecial(const BoardEvent& event) {
    // The effect is placed where the special stands, so this event must be played before the
    // piece's Removed event empties the slot; otherwise nothing is shown.
    const MonsterController* special = GetMonsterAtPosition(event.row, event.col);
    if (special == nullptr) return;
    const Vector3 at = special->transform().position();
    if (event.kind == Bomb) {
        objectPool->CreateBomEffect(at);
        AudioHelper::PlayOneShot(engine(), &AudioManager::sfxBomb);
        HapticFeedback::Pulse(engine(), HapticPulse::Blast);
        return;
    }
    const bool horizontal = event.kind == HBlitz;
    GameObject& holder = objectPool->GetEffectHolder();
    // The effect is centred on the board's line through the piece: a horizontal one keeps only the
    // piece's y, a vertical one only its x. Kinds other than Bomb and HBlitz are shown as
    // vertical.
    holder.transform().setPosition(horizontal ? Vector3{0.0f, at.y, 0.0f} : Vector3{at.x, 0.0f, 0.0f});
    holder.setActive(true);
    if (auto* animator = holder.getComponent<Animator>())
        animator->play(horizontal ? "BlitzHExecute" : "BlitzVExecute");
    AudioHelper::PlayOneShot(engine(), &AudioManager::sfxBlitz);
    HapticFeedback::Pulse(engine(), HapticPulse::Blast);
}

void MapController::ShowIceCrack(const BoardEvent& event) {
    if (const MonsterController* ice = GetMonsterAtPosition(event.row, event.col)) {
        const Vector3 at = ice->transform().position();
        // Only the values 2 and 1 have a break effect; with others just the sound is heard.
        if (event.value == 2) objectPool->CreateIceBreak1(at);
        else if (event.value == 1) objectPool->CreateIceBreak2(at);
    }
    AudioHelper::PlayOneShot(engine(), &AudioManager::sfxIce);
}

void MapController::ShowRemoval(const BoardEvent& event) {
    MonsterController* piece = GetMonsterAtPosition(event.row, event.col);
    if (piece == nullptr) return;
    const bool collect = event.resource >= 0;
    // A negative resource means the piece is not collected. The fixed position stands in then, and
    // also when there is no HUD to ask.
    const Vector3 collectPos =
        collect && hudController ? hudController->GetObjectiveCollectPos(event.resource) : Vector3{0.0f, 4.0f, -5.0f};
    piece->OnKilled(collect, collectPos);
    // From here on the cell counts as empty, so a second Removed event for it does nothing.
    Slot(event.row, event.col) = nullptr;
}

void MapController::KillMonsterAt(int row, int col, int forcePointSeed) {
    Apply([&](BoardModel& model, BoardEvents& events) { model.Kill(row, col, forcePointSeed, events); });
}

// Called once before the chain's pieces are removed; its result is what RemoveChainPiece expects
// as mineralsGo. Marking records no events, so nothing is played, but AfterEveryRule still runs.
bool MapController::MarkChain(const ChainPath& chain) {
    return Apply([&](BoardModel& model, BoardEvents&) { return model.MarkChain(chain); });
}

// Each piece is its own Apply, so the caller can spread a chain's removals over time. Whatever a
// piece sets off is played within the same call.
void MapController::RemoveChainPiece(const ChainPath& chain, std::size_t index, bool mineralsGo) {
    Apply([&](BoardModel& model, BoardEvents& events) { model.RemoveChainPiece(chain, index, mineralsGo, events); });
}

// ---------------------------------------------------------------- gravity, refill and eggs

void MapController::ShowFall(const BoardEvent& event) {
    MonsterController* piece = GetMonsterAtPosition(event.row, event.col);
    if (piece == nullptr) return;
    const int rows = event.toRow - event.row;
    // The time grows with the distance, so pieces fall at equal speed: from row 2 to row 5 takes
    // three times DROP_SPEED.
    piece->_movingQueue->moveToLocal(CellCenter(event.toRow, event.toCol), DROP_SPEED * static_cast<float>(rows), {},
                                     piece->OnFinishMoving());
    // The slots change at once while the object is still sliding, so later events find the piece
    // at its target cell.
    Slot(event.row, event.col) = nullptr;
    Slot(event.toRow, event.toCol) = piece;
    piece->_positionX = event.toRow;
    piece->_positionY = event.toCol;
}

void MapController::ShowDropIn(const BoardEvent& event) {
    // A piece for row 2 starts at row -6, which CellCenter places 5.5 times GRID_SIZE above the
    // board's top edge. All new pieces travel the same eight rows, so those of one column keep
    // their spacing.
    MonsterController& piece = TakePiece(event.row, event.col, CellCenter(event.row - kDropInRows, event.col));
    piece.InitObject(event.kind, event.colour);
    piece.SetIsSelectable(event.selectable);
    Slot(event.row, event.col) = &piece;
    piece._movingQueue->moveToLocal(CellCenter(event.row, event.col), DROP_SPEED * kDropInRowsOfFall, {},
                                    piece.OnFinishMoving());
}

Sequence MapController::DropObjectsToBottom() {
    Apply([](BoardModel& model, BoardEvents& events) { model.Fall(events); });
    // The refill runs as its own sequence and is not awaited. The end of this one does not mean
    // the board has settled; FinishProcessing tells that.
    startSequence(FillObjects());
    co_await nextFrame();
}

Sequence MapController::FillObjects() {
    Apply([this](BoardModel& model, BoardEvents& events) { model.Refill(engine().random(), events); });
    // The waits give the new pieces time to land. Without a move the board is reshuffled between
    // two of them, so that pass takes two seconds instead of one.
    if (!HasAvailableMove()) {
        co_await waitSeconds(1.0);
        RerollMap();
        co_await waitSeconds(1.0);
    } else {
        co_await waitSeconds(1.0);
    }
    // A collected egg leaves a gap, so the board falls and refills again. Returning here leaves
    // the report to the last pass, and FinishProcessing is called once per settle.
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
    return Apply([](BoardModel& model, BoardEvents& events) { return model.CollectEggsAtBottom(events); });
}

// ---------------------------------------------------------------- moves and reshuffle

bool MapController::HasAvailableMove() const { return board_.HasMove(); }

void MapController::CollectLinkedColor(int px, int py, int color, std::vector<CellPos>& list, int time) const {
    board_.CollectLinkedColor(px, py, color, list, time);
}

void MapController::ShowSwap(const BoardEvent& event) {
    MonsterController*& first = Slot(event.row, event.col);
    MonsterController*& second = Slot(event.toRow, event.toCol);
    // Either slot may be empty. After a swap of (1, 2) and (4, 0), the piece that stood at (4, 0)
    // is in the first slot and gets row 1, column 2. No object moves on screen yet: a piece may be
    // swapped many times, and MoveEveryPieceHome sends it to its last cell in one go.
    std::swap(first, second);
    if (first) {
        first->_positionX = event.row;
        first->_positionY = event.col;
    }
    if (second) {
        second->_positionX = event.toRow;
        second->_positionY = event.toCol;
    }
}

void MapController::ShowReshuffleEnd(const BoardEvent& event) {
    // A value of 0 means that even recolouring found no move.
    NoMovePossible = event.value == 0;
    if (NoMovePossible) engine().log().write("No move is possible on this board");
    AudioHelper::PlayOneShot(engine(), &AudioManager::sfxNoMoreMove);
    MoveEveryPieceHome();
}

// Works from the slots, so it must run after the last swap has been played. Pieces that kept their
// cell are sent there too.
void MapController::MoveEveryPieceHome() {
    for (int c = 0; c < MAP_WIDTH; ++c)
        for (int r = 0; r < MAP_HEIGHT; ++r)
            if (MonsterController* P = GetMonsterAtPosition(r, c))
                P->_movingQueue->moveToLocal(CellCenter(r, c), DROP_SPEED * kReshuffleRowsOfFall, {},
                                             P->OnFinishMoving());
}

void MapController::RerollMap() {
    Apply([this](BoardModel& model, BoardEvents& events) { model.Reshuffle(engine().random(), events); });
}

// ---------------------------------------------------------------- bonus stars

Sequence MapController::SpawnFinishStar() {
    GameObject& star = engine().instantiate(bonusStarTemplate);
    star.transform().setParent(StarRoot, false);
    star.transform().setLocalPosition({0.0f, 0.0f, 0.0f});
    // The pair is row and column, so x is the row here.
    const auto [x, y] = BoardModel::BonusStarTarget(engine().random());
    if (auto* queue = star.getComponent<MovingQueue>()) queue->moveToLocal(CellCenter(x, y), FINISH_STAR_SPEED, {}, {});
    // The same value is the flight time, so the blast starts as the star arrives.
    co_await waitSeconds(FINISH_STAR_SPEED);
    if (auto* animator = star.getComponent<Animator>()) animator->play("FinishStarBlast");
    AudioHelper::PlayOneShot(engine(), &AudioManager::sfxBomb);
    const int scoreBefore = GameStat::Instance ? GameStat::Instance->GetResource(SCORE) : 0;
    // The nine cells around and under the star are removed, each with its worth set to 300, three
    // times that of a fresh piece. No bounds test is needed because the target is never next to
    // the edge. For a cell outside, the model's index would run into another row: (3, -1) gives
    // 17, which is (2, 5).
    for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc) KillMonsterAt(x + dr, y + dc, 300);
    // Each removal has added its points by the time it returns, so the difference from the earlier
    // score is what the blast earned.
    ShowBlastPoints(x, y, scoreBefore);
    co_await nextFrame();
}

// What a bonus star's blast scored, specials it set off included, rises from where it fell.
void MapController::ShowBlastPoints(int row, int col, int scoreBefore) {
    if (!objectPool || !GameStat::Instance || !BoardRoot) return;
    // CellCenter is local to the board's root, while the points are placed in world space.
    objectPool->ShowPoints(BoardRoot->transformPoint(CellCenter(row, col)),
                           GameStat::Instance->GetResource(SCORE) - scoreBefore);
}
