/*
 * Runs a level from its opening to its result. Each frame it advances the clock and turns the
 * pointer into a chain of cells; a release executes that chain as a coroutine that removes its
 * pieces and lets the board drop. isOnProcess shuts out clock and touch meanwhile, until
 * FinishProcessing has waited for pieces in flight and decided between win, loss and further play.
 * InitMap must come before StartTheGame, and once isEnded is set nothing here clears it.
 */
#include "play/GameplayController.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "audio/AudioHelper.h"
#include "audio/AudioManager.h"
#include "audio/HapticFeedback.h"
#include "board/MapController.h"
#include "effects/LighningEffect.h"
#include "effects/ObjectPool.h"
#include "hud/HUDController.h"
#include "level/GameStat.h"
#include "level/GlobalData.h"
#include "level/LevelSettings.h"
#include "level/MonsterType.h"
#include "pieces/MonsterController.h"
#include "platform/BoxCollider2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "play/ChainFeedback.h"
#include "play/PlayScreens.h"

// The HUD and the screens may be absent and are tested before use; InitMap and the chain code use
// mapController directly, so the object must carry one.
void GameplayController::awake() {
    mapController = gameObject().getComponent<MapController>();
    hudController = gameObject().getComponent<HUDController>();
    objectPool = gameObject().getComponent<ObjectPool>();
    gameSceneController = gameObject().getComponent<PlayScreens>();
}

// ---------------------------------------------------------------- level set-up and flow

void GameplayController::InitMap() {
    mapController->LoadData(GlobalData::GetCurrentLevel());
    // The egg pool is sized from the level's objective, or 0 without a GameStat, before the first
    // objects are placed.
    mapController->PrepareEgpool(GameStat::Instance ? GameStat::Instance->GetObjectiveResource(EGG) : 0);
    mapController->PlaceInitialObjects();
    if (hudController) {
        hudController->InitStatus();
        hudController->InitLimit();
        hudController->InitObjectives();
    }
}

void GameplayController::StartTheGame() {
    isOnProcess = false;
    isStarted = true;
    // A dealt board may hold no chain at all: it is shuffled as play opens, as after a move, so a
    // player never faces a board they cannot touch.
    if (mapController && !mapController->HasAvailableMove()) {
        mapController->RerollMap();
        if (mapController->NoMovePossible) {
            FinishGame(false);
            return;
        }
    }
    // No touch is handled before isStarted, so the chain is empty here: this run takes the
    // short-chain branch, silently reopens play and refreshes the HUD.
    startSequence(ExecuteMonsterList());
}

// The one place pause is flipped: the back key here and the scene's pause and resume buttons.
bool GameplayController::PauseGame() {
    if (!isStarted) return false;
    isPaused = !isPaused;
    return true;
}

void GameplayController::RefreshHud() {
    if (hudController) hudController->RefreshHUD();
}

void GameplayController::update() {
    GameStat* stat = GameStat::Instance;
    if (!isPaused && !isOnProcess && !isEnded && isStarted) {
        if (stat && stat->LimitType == TimeLimit) {
            // The level's clock counts frames: they must keep coming while it runs.
            engine().requestNextFrame();
            if (stat->ReduceLimit(false)) {
                RefreshHud();
                // Ticks at 5 down to 1; zero is left to the end of the level.
                if (stat->LimitCount > 0 && stat->LimitCount <= TICK_SECONDS)
                    AudioHelper::PlayOneShot(engine(), &AudioManager::sfxTick);
            }
            // Running out of time is judged by the goals, so a level whose goals are met still
            // counts as won.
            if (stat->LimitCount == 0) FinishGame(stat->IsCompleted());
        }
        // Must come before the touch handling, so that a press in this same frame starts from an
        // empty chain.
        DropChainIfReleaseWasMissed();
        UpdateTouchInput();
    }
    // Sits outside the block above because isEnded is already true during the bonus.
    if (inBonusPhase) HurryBonusOnTap();
    if (engine().input().backKeyDown() && !isEnded && isStarted) {
        // Read before the flip, since it decides which way the popup goes.
        const bool wasPaused = isPaused;
        PauseGame();
        if (gameSceneController) {
            if (wasPaused) gameSceneController->HidePausePopup();
            else gameSceneController->ShowPausePopup();
        }
    }
}

void GameplayController::FinishGame(bool complete) {
    // Set before the sequence starts, so that from here the clock and touches stop and a board
    // that settles later is not judged again.
    isEnded = true;
    startSequence(complete ? CompleteSequence() : FailedSequence());
}

// The same frames, only more of them to each frame shown: the stars, score and result are those
// of the unhurried game.
void GameplayController::HurryBonusOnTap() {
    const Input& input = engine().input();
    const bool touched = input.touchCount() > 0 && input.getTouch(0).phase == Input::TouchPhase::Began;
    // The speed stays up until CompleteSequence resets it, so one tap hurries the whole remaining
    // bonus.
    if (input.getMouseButtonDown(0) || touched) engine().setFastForward(BONUS_HURRY);
}

Sequence GameplayController::CompleteSequence() {
    result = Result::Won;
    inBonusPhase = true;
    if (gameSceneController) gameSceneController->ShowVictoryBanner();
    co_await waitSeconds(3.0);
    GameStat* stat = GameStat::Instance;
    // Turns what is left of the limit into stars, up to three a batch, and lets the board drop
    // after each batch. A limit of 7 that falls by one per star gives batches of 3, 3 and 1.
    while (stat && stat->LimitCount > 0) {
        int starsInBatch = 0;
        for (;;) {
            stat->ReduceLimit(true);
            RefreshHud();
            mapController->startSequence(mapController->SpawnFinishStar());
            if (stat->LimitCount < 1) {
                // The last star needs its full flight time before the board may drop.
                co_await waitSeconds(MapController::FINISH_STAR_SPEED + 0.05);
                break;
            }
            co_await waitSeconds(0.05);
            if (++starsInBatch == 3) {
                co_await waitSeconds(MapController::FINISH_STAR_SPEED + 0.05);
                break;
            }
        }
        mapController->startSequence(mapController->DropObjectsToBottom());
        // Leaves time for eight drop steps before the next batch is launched.
        co_await waitSeconds(MapController::DROP_SPEED * 8 + 0.05);
    }
    // Cleared before the speed is reset, so a later tap cannot raise it again over the popup.
    inBonusPhase = false;
    engine().setFastForward(1);
    AudioHelper::PlayOneShot(engine(), &AudioManager::sfxVictory);
    HapticFeedback::Pulse(engine(), HapticPulse::LevelWon);
    if (gameSceneController) gameSceneController->ShowVictoryPopup();
    co_await nextFrame();
}

Sequence GameplayController::FailedSequence() {
    result = Result::Lost;
    if (gameSceneController) gameSceneController->ShowFailPopup();
    AudioHelper::PlayOneShot(engine(), &AudioManager::sfxFailed);
    // The one suspension in this function, and what makes it a coroutine.
    co_await nextFrame();
}

// ---------------------------------------------------------------- touch selection

bool GameplayController::PointerIsDown() const {
    const Input& input = engine().input();
    // The release frame counts as down. Otherwise the chain would be dropped as missed just before
    // UpdateTouchInput could execute it.
    return input.getMouseButton(0) || input.getMouseButtonUp(0) || input.touchCount() > 0;
}

// A chain still selected while no pointer is down lost its release to a pause or to the board's
// processing: it is dropped, so a new touch never joins an old chain.
void GameplayController::DropChainIfReleaseWasMissed() {
    if (!SelectedMonsterList.empty() && !PointerIsDown()) DropChain();
}

void GameplayController::ReturnLinkEffects() {
    // Lines and targets are added in pairs, so one index serves both lists.
    for (std::size_t k = 0; k < SelectionLineList.size(); ++k) {
        objectPool->ReturnObjectToPool(*SelectionLineList[k]);
        if (k < SelectionTargetList.size()) objectPool->ReturnObjectToPool(*SelectionTargetList[k]);
    }
    SelectionTargetList.clear();
    SelectionLineList.clear();
}

void GameplayController::DropChain() {
    ReturnLinkEffects();
    // The list is the record of which pieces are lit, so they are unlit before it is cleared.
    for (const CellPos& cell : SelectedMonsterList) ShowSelected(cell, false);
    SelectedMonsterList.clear();
    LastSelectedMonster.reset();
}

void GameplayController::UpdateTouchInput() {
    const Input& input = engine().input();
    const Camera& camera = engine().camera();
    // The mouse is read ahead of touches and one branch runs per frame, so a press is not also
    // handled as a move.
    if (input.getMouseButtonDown(0)) {
        const Vector3 point = camera.screenToWorld(input.mousePosition());
        TouchBegan(point);
        MouseLastPosition = point;
    } else if (input.getMouseButton(0)) {
        const Vector3 point = camera.screenToWorld(input.mousePosition());
        // A pointer held still does no work; a move is reported when the world point differs from
        // the last one handled.
        if (!(point == MouseLastPosition)) {
            TouchMoved(point);
            MouseLastPosition = point;
        }
    } else if (input.getMouseButtonUp(0)) {
        TouchEnded(camera.screenToWorld(input.mousePosition()));
    } else if (input.touchCount() > 0) {
        const Input::Touch& touch = input.getTouch(0);
        const Vector3 point = camera.screenToWorld({touch.position.x, touch.position.y, 0.0f});
        switch (touch.phase) {
        case Input::TouchPhase::Began:
            TouchBegan(point);
            break;
        case Input::TouchPhase::Moved:
            TouchMoved(point);
            break;
        case Input::TouchPhase::Ended:
            TouchEnded(point);
            break;
        case Input::TouchPhase::Canceled:
            TouchCanceled(point);
            break;
        case Input::TouchPhase::Stationary:
            break;
        }
    }
}

std::optional<CellPos> GameplayController::MonsterAtWorldPoint(const Vector3& point) const {
    if (TouchArea == nullptr || engine().overlapPoint(point.x, point.y) != TouchArea) return std::nullopt;
    const Vector3 root = mapController->BoardRoot->position();
    const float dx = point.x - root.x;
    const float dy = point.y - root.y;
    // Columns run right and rows run down from the board root, so dy is negative on the board. A
    // point 2.5 cells right and 1.5 cells down truncates to c = 2, r = -1, which becomes row 1,
    // column 2.
    const auto c = static_cast<int>(dx / MapController::GRID_SIZE);
    const auto r = static_cast<int>(dy / MapController::GRID_SIZE);
    const float ex = std::fabs(dx - MapController::GRID_SIZE * static_cast<float>(c));
    // A touch close to a cell's edge selects nothing, so a diagonal drag that clips a neighbour's
    // corner does not pick that neighbour up.
    if (ex < MapController::GRID_NON_TOUCH_BORDER ||
        ex > MapController::GRID_SIZE - MapController::GRID_NON_TOUCH_BORDER)
        return std::nullopt;
    const float ey = std::fabs(dy - MapController::GRID_SIZE * static_cast<float>(r));
    if (ey < MapController::GRID_NON_TOUCH_BORDER ||
        ey > MapController::GRID_SIZE - MapController::GRID_NON_TOUCH_BORDER)
        return std::nullopt;
    const CellPos cell{-r, c};
    // The bounds test comes first, so the model is not asked about a cell off the board.
    if (!BoardModel::OnBoard(cell.first, cell.second) || !mapController->Model().holdsPiece(cell.first, cell.second))
        return std::nullopt;
    return cell;
}

MonsterController* GameplayController::PieceAt(CellPos cell) const {
    return mapController->GetMonsterAtPosition(cell.first, cell.second);
}

// Keeps one entry per cell, null where no piece stands; ShakeRefused skips those.
std::vector<MonsterController*> GameplayController::PiecesAt(const ChainPath& cells) const {
    std::vector<MonsterController*> pieces;
    pieces.reserve(cells.size());
    for (const CellPos& cell : cells) pieces.push_back(PieceAt(cell));
    return pieces;
}

// The pieces on screen show the chain; the model says what each cell holds.
void GameplayController::ShowSelected(CellPos cell, bool selected) {
    MonsterController* piece = PieceAt(cell);
    if (piece == nullptr) return;
    if (selected) piece->OnSelected();
    else piece->OnDeselected();
}

Vector3 GameplayController::PiecePosition(CellPos cell) const {
    const MonsterController* piece = PieceAt(cell);
    return piece ? piece->transform().position() : Vector3{};
}

void GameplayController::SelectFirst(CellPos cell) {
    // The first piece fixes the colour that every later link must match. Callers have already
    // checked that the cell is selectable.
    SelectingColor = mapController->Model().at(cell.first, cell.second).colour;
    ShowSelected(cell, true);
    LastSelectedMonster = cell;
    SelectedMonsterList.push_back(cell);
}

void GameplayController::TouchBegan(Vector3 point) {
    if (!SelectedMonsterList.empty()) DropChain();
    const std::optional<CellPos> cell = MonsterAtWorldPoint(point);
    if (cell && mapController->Model().at(cell->first, cell->second).selectable) SelectFirst(*cell);
}

void GameplayController::TouchMoved(Vector3 point) {
    const std::optional<CellPos> cell = MonsterAtWorldPoint(point);
    if (!cell) return;
    const BoardModel::Cell& held = mapController->Model().at(cell->first, cell->second);
    // A press that began on a gap or an unselectable piece starts its chain at the first
    // selectable piece the drag reaches.
    if (!LastSelectedMonster) {
        if (held.selectable) SelectFirst(*cell);
        return;
    }
    // LastSelectedMonster is set together with the first list entry and cleared with the list, so
    // past this point the chain has at least one cell.
    if (*cell == *LastSelectedMonster) return;
    if (held.colour == SelectingColor && held.selectable) AddMonsterToSelectList(*cell);
    // Updated even for a piece that did not join. Adjacency is measured from the end of the chain,
    // not from this cell, so straying over another colour does not break the chain.
    LastSelectedMonster = cell;
}

void GameplayController::TouchEnded(Vector3 /*point*/) {
    // Where the release happens does not matter: lifting outside the board still executes the
    // chain.
    if (!SelectedMonsterList.empty()) startSequence(ExecuteMonsterList());
}

// A cancelled touch (the system took the screen away) ends the chain without executing it.
void GameplayController::TouchCanceled(Vector3 /*point*/) { DropChain(); }

void GameplayController::AddMonsterToSelectList(CellPos m) {
    auto found = std::find(SelectedMonsterList.begin(), SelectedMonsterList.end(), m);
    // Dragging back onto a chain cell unwinds to it: with A B C D, returning to B unlinks D, then
    // C. Returning to the last cell removes nothing.
    if (found != SelectedMonsterList.end()) {
        while (SelectedMonsterList.back() != m) {
            AudioHelper::PlayOneShot(engine(), &AudioManager::sfxUnlink);
            ShowSelected(SelectedMonsterList.back(), false);
            if (MonsterController* piece = PieceAt(SelectedMonsterList.back())) ChainFeedback::ShowUnlinked(*piece);
            SelectedMonsterList.pop_back();
            if (!SelectionLineList.empty()) {
                objectPool->ReturnObjectToPool(*SelectionLineList.back());
                SelectionLineList.pop_back();
            }
            if (!SelectionTargetList.empty()) {
                objectPool->ReturnObjectToPool(*SelectionTargetList.back());
                SelectionTargetList.pop_back();
            }
        }
        return;
    }
    // A copy, because the push_back below may reallocate the list and this cell is still needed
    // afterwards.
    const CellPos L = SelectedMonsterList.back();
    const int dRow = m.first - L.first;
    const int dCol = m.second - L.second;
    const bool sideBySide = dRow == 0 && std::abs(dCol) == 1;
    const bool aboveBelow = dCol == 0 && std::abs(dRow) == 1;
    // From (2,3), the cell (3,4) has |1| + |1| = 2 and links; (3,5) sums to 3 and is refused, so
    // together the three tests accept the eight neighbours.
    const bool diagonal = dRow != 0 && dCol != 0 && std::abs(dRow) + std::abs(dCol) == 2;
    if (!sideBySide && !aboveBelow && !diagonal) return;
    SelectedMonsterList.push_back(m);
    ShowSelected(m, true);
    startSequence(ShowConnectLine(PiecePosition(L), PiecePosition(m)));
    AudioHelper::PlayOneShot(engine(), &AudioManager::sfxConnect);
}

Sequence GameplayController::ShowConnectLine(Vector3 StartPoint, Vector3 TargetPoint) {
    GameObject& target = objectPool->GetTargetObject();
    target.transform().setPosition(StartPoint);
    GameObject& beam = objectPool->GetLighningLine();
    if (auto* effect = beam.getComponent<LighningEffect>()) {
        // The beam is tied to the target object, which starts on the old piece and glides to the
        // new one, so the link appears to stretch across.
        effect->target = &target.transform();
        effect->SetStartPosition({StartPoint.x, StartPoint.y, 0.0f});
    }
    engine().tweens().moveWorld(target, TargetPoint, 0.5f, Ease::OutQuart);
    co_await endOfFrame();
    beam.setActive(true);
    // Both objects are listed at the same moment, which keeps the two lists paired for unlinking
    // and for ReturnLinkEffects.
    SelectionLineList.push_back(&beam);
    SelectionTargetList.push_back(&target);
}

// ---------------------------------------------------------------- chain execution

Sequence GameplayController::ExecuteMonsterList() {
    // Raised before the first wait, so no touch can alter the chain and the clock stands still
    // while it executes.
    isOnProcess = true;
    ReturnLinkEffects();
    // The removals below span many frames and work from this copy.
    const ChainPath chain = SelectedMonsterList;
    for (const CellPos& cell : chain) ShowSelected(cell, false);
    const int length = static_cast<int>(chain.size());
    if (length >= BoardModel::kMinChain) {
        // Read before marking, so everything the chain goes on to earn falls into the difference
        // shown later.
        const int scoreBefore = GameStat::Instance ? GameStat::Instance->GetResource(SCORE) : 0;
        // Decided once for the whole chain and handed to each removal.
        const bool mineralsGo = mapController->MarkChain(chain);
        for (std::size_t i = 0; i < chain.size(); ++i) {
            mapController->RemoveChainPiece(chain, i, mineralsGo);
            // Shown with the last piece, when every removal has been made. A score of 1200 before
            // and 1260 now shows 60.
            if (i + 1 == chain.size()) ShowChainPoints(chain, scoreBefore);
            // Pieces go one after another: six of them take 0.3 seconds.
            co_await waitSeconds(EXECUTION_SPEED);
        }
        // Started but not awaited. isOnProcess stays true when this coroutine ends and is cleared
        // in DecideAfterChain.
        mapController->startSequence(mapController->DropObjectsToBottom());
        GameStat* stat = GameStat::Instance;
        // A move is spent on an executed chain alone; refused chains are free, and timed levels
        // count down in update.
        if (stat && stat->LimitType == MoveLimit) {
            stat->ReduceLimit(false);
            RefreshHud();
        }
    } else {
        if (!chain.empty()) AudioHelper::PlayOneShot(engine(), &AudioManager::sfxInvalidChain);
        // Nothing was removed, so no settling will follow to reopen play; it has to be done here.
        isOnProcess = false;
        // A chain exactly one piece short shakes; a shorter one gets just the sound.
        if (length == BoardModel::kMinChain - 1) ChainFeedback::ShakeRefused(PiecesAt(chain));
    }
    SelectedMonsterList.clear();
    LastSelectedMonster.reset();
    RefreshHud();
    co_await nextFrame();
}

// What the whole chain scored, specials it set off included, rises from the middle of the chain,
// where the eye already is.
void GameplayController::ShowChainPoints(const ChainPath& cells, int scoreBefore) {
    if (!objectPool || !GameStat::Instance || cells.empty()) return;
    Vector3 middle;
    // The centres are averaged in the board's own space, then taken to world space in one step.
    for (const auto& [row, col] : cells) middle += MapController::CellCenter(row, col);
    middle = middle / static_cast<float>(cells.size());
    const Vector3 at = mapController->BoardRoot->transformPoint(middle);
    objectPool->ShowPoints(at, GameStat::Instance->GetResource(SCORE) - scoreBefore);
}

// Pieces collected by the last chain may still be on their way to the panel (a flight from the
// bottom row outlasts the board's settling); the level is judged once their credit is in.
void GameplayController::FinishProcessing() {
    // A board that settles after the end must not start a second end sequence.
    if (isEnded) return;
    const GameStat* stat = GameStat::Instance;
    if (stat && stat->PendingCollects > 0) startSequence(DecideWhenFlightsHaveLanded());
    else DecideAfterChain();
}

Sequence GameplayController::DecideWhenFlightsHaveLanded() {
    // The deadline keeps a credit that does not arrive from holding the level forever. Play stays
    // locked during the wait.
    const double giveUpAt = engine().time().time() + MAX_FLIGHT_WAIT;
    while (GameStat::Instance && GameStat::Instance->PendingCollects > 0 && engine().time().time() < giveUpAt)
        co_await nextFrame();
    // Checked again because the level may have ended while this was waiting.
    if (!isEnded) DecideAfterChain();
}

void GameplayController::DecideAfterChain() {
    isOnProcess = false;
    GameStat* stat = GameStat::Instance;
    if (stat == nullptr) return;
    // Goals are tested before the limit, so a last move that completes them wins.
    if (stat->IsCompleted()) {
        isEnded = true;
        startSequence(CompleteSequence());
    } else if (stat->LimitType == MoveLimit && stat->LimitCount == 0) {
        FinishGame(stat->IsCompleted());
    } else if (mapController->NoMovePossible) {
        // No arrangement of this board gives a chain: the level cannot be played on.
        FinishGame(false);
    }
}
