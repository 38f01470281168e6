/*
 * Counts idle time while play is open and untouched, then asks the bot's search for the best chain
 * and lights its cells. The first-level lesson skips the wait and adds a hand that loops along the
 * chain with a beam behind it. Show sets searched_, so one idle spell runs one search, and Hide
 * clears it for the next spell. Glows and beams are created on demand, then switched off and
 * reused.
 */
#include "play/ChainHint.h"

#include <algorithm>
#include <cmath>

#include "board/MapController.h"
#include "bot/BotGoals.h"
#include "bot/ChainScorer.h"
#include "bot/ChainSearch.h"
#include "level/GameStat.h"
#include "level/GlobalData.h"
#include "level/SavedKeys.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/LineRenderer.h"
#include "platform/SpriteRenderer.h"
#include "play/GameplayController.h"

namespace {
constexpr float kHandLifted = 1.0f;
constexpr float kHandPressed = 0.85f;
// The beam's texture repeats this often per world unit and runs along it, as a chain's own does.
constexpr float kBeamRepeatsPerUnit = 0.4f;
constexpr float kBeamScrollPerSecond = -2.0f;

// Eases 0..1 with no slope at either end: 0.25 gives about 0.156, 0.5 gives 0.5.
float smooth(float t) { return t * t * (3.0f - 2.0f * t); }
}  // namespace

void ChainHint::start() {
    teaching_ =
        GlobalData::GetCurrentLevel() == FIRST_LEVEL && engine().store().getInt(SavedKeys::FIRST_HINT_SHOWN) == 0;
    if (Hand) Hand->setActive(false);
    if (Caption) Caption->setActive(false);
}

void ChainHint::update() {
    if (!play || !play->mapController) return;
    // A chain that is too short raises and clears isOnProcess without yielding in between, so a
    // refused chain leaves the lesson running.
    if (teaching_ && play->isOnProcess) FinishTeaching();
    if (!PlayIsOpen() || Touching()) {
        idle_ = 0.0;
        Hide();
        return;
    }
    idle_ += engine().time().deltaTime();
    // The tolerance lets a frame that arrives a hair before the full idle time still count.
    if (!searched_ && (teaching_ || idle_ + Time::kWaitTolerance >= IDLE_SECONDS)) Show();
    // A still board waits for input; the hint's time is what it must not sleep through.
    if (!searched_) engine().requestFrameIn(IDLE_SECONDS - idle_);
    if (teaching_ && !shown_.empty()) {
        MoveHand(engine().time().deltaTime());
        engine().requestNextFrame();  // the hand moves every frame, under a glow that holds still
    }
}

bool ChainHint::PlayIsOpen() const {
    return play->isStarted && !play->isPaused && !play->isOnProcess && !play->isEnded;
}

bool ChainHint::Touching() const {
    const Input& input = engine().input();
    return input.getMouseButton(0) || input.getMouseButtonDown(0) || input.touchCount() > 0 ||
           !play->SelectedMonsterList.empty();
}

// What the bot would play, without its noise: the chain that does most for what the level asks.
ChainPath ChainHint::Suggest() const {
    const GameStat* stat = GameStat::Instance;
    if (!stat) return {};
    const BoardModel board = play->mapController->Model();
    const std::vector<ChainPath> chains = ChainSearch().Find(board);
    const ChainScorer scorer(BotGoals::FromStat(*stat));
    const ChainPath* best = nullptr;
    double bestValue = 0.0;
    for (const ChainPath& chain : chains) {
        const double value = scorer.Value(board, chain);
        // The strict comparison keeps the first of equals: values 3, 5, 5 pick the second chain.
        if (best == nullptr || value > bestValue) {
            best = &chain;
            bestValue = value;
        }
    }
    return best ? *best : ChainPath{};
}

void ChainHint::Show() {
    // Set whatever the search finds, so a board with no suggestion is not searched again every
    // frame.
    searched_ = true;
    shown_ = Suggest();
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        GameObject& glow = GlowAt(i);
        glow.setActive(true);
        glow.transform().setLocalPosition(MapController::CellCenter(shown_[i].first, shown_[i].second));
        auto* animator = glow.getComponent<Animator>();
        // While the hand teaches, every piece of the chain stays lit: a pulse would fade the
        // pieces it has yet to reach.
        if (!teaching_ && animator) animator->play("HintPulse");
        if (teaching_) {
            if (animator) animator->stop();
            glow.transform().setLocalScale({1.0f, 1.0f, 1.0f});
            if (auto* sprite = glow.getComponent<SpriteRenderer>()) sprite->color.a = 1.0f;
        }
    }
    if (teaching_ && !shown_.empty()) {
        if (Caption) Caption->setActive(true);
        if (Hand) {
            Hand->setActive(true);
            handTime_ = 0.0f;
            // Poses the hand on the first cell at once. At time zero it is still lifted, so this
            // also switches off any beams.
            MoveHand(0.0f);
        }
    }
}

void ChainHint::Hide() {
    // update calls this on every frame that is touched or closed to play; with no hint up it costs
    // nothing.
    if (!searched_) return;
    searched_ = false;
    shown_.clear();
    for (GameObject* glow : glows_) glow->setActive(false);
    HideBeams();
    if (Hand) Hand->setActive(false);
    if (Caption) Caption->setActive(false);
}

void ChainHint::HideBeams() {
    for (GameObject* beam : beams_) beam->setActive(false);
}

GameObject& ChainHint::GlowAt(std::size_t index) {
    while (glows_.size() <= index) {
        GameObject& glow = engine().instantiate(glowTemplate);
        glow.transform().setParent(play->mapController->BoardRoot, false);
        glows_.push_back(&glow);
    }
    return *glows_[index];
}

GameObject& ChainHint::BeamAt(std::size_t index) {
    while (beams_.size() <= index) {
        GameObject& beam = engine().instantiate(beamTemplate);
        // Starts hidden, because the caller switches a beam on after its line has been given
        // points.
        beam.setActive(false);
        beams_.push_back(&beam);
    }
    return *beams_[index];
}

Vector3 ChainHint::CellPoint(const CellPos& cell) const {
    Vector3 at = play->mapController->BoardRoot->transformPoint(MapController::CellCenter(cell.first, cell.second));
    at.z = HAND_DEPTH;
    return at;
}

// Round and round: pressed on the first cell, drawn along the chain, lifted on the last.
void ChainHint::MoveHand(float dt) {
    if (!Hand || shown_.empty()) return;
    handTime_ += dt;
    const auto strokes = static_cast<float>(shown_.size() - 1);
    // Four cells make 3 strokes: 2 * 0.45 + 3 * 0.28 = 1.74 seconds a lap.
    const float lap = 2.0f * HAND_REST_SECONDS + strokes * HAND_SECONDS_PER_CELL;
    const float t = std::fmod(handTime_, lap);
    // Progress in links, held at 0 through the first rest and at the last cell through the second.
    // In the four-cell lap, t = 1.15 gives 0.7 / 0.28 = 2.5, halfway along the third link.
    const float drawn = std::clamp((t - HAND_REST_SECONDS) / HAND_SECONDS_PER_CELL, 0.0f, strokes);
    // Capped at the last link's start, so a finished stroke is that link at its full length rather
    // than an index past the end. A single cell gives from = to = 0.
    const auto from = static_cast<std::size_t>(std::min(std::floor(drawn), std::max(0.0f, strokes - 1.0f)));
    const std::size_t to = std::min(from + 1, shown_.size() - 1);
    const float along = smooth(std::clamp(drawn - static_cast<float>(from), 0.0f, 1.0f));
    const Vector3 a = CellPoint(shown_[from]);
    const Vector3 b = CellPoint(shown_[to]);
    const Vector3 hand = a + (b - a) * along;
    Hand->transform().setPosition(hand);
    // The press covers the second half of the first rest and the first half of the last: 0.225 to
    // 1.515 in the 1.74 second lap.
    const bool pressing = t > HAND_REST_SECONDS * 0.5f && t < lap - HAND_REST_SECONDS * 0.5f;
    const float size = pressing ? kHandPressed : kHandLifted;
    Hand->transform().setLocalScale({size, size, size});
    DrawBeamBehind(static_cast<float>(from) + along, pressing, hand);
}

void ChainHint::DrawBeamBehind(float drawn, bool pressing, const Vector3& hand) {
    for (std::size_t k = 0; k + 1 < shown_.size(); ++k) {
        // With drawn at 1.5, link 0 is whole, link 1 ends at the hand and link 2 stays off.
        const bool reached = pressing && drawn > static_cast<float>(k);
        if (!reached) {
            if (k < beams_.size()) beams_[k]->setActive(false);
            continue;
        }
        GameObject& beam = BeamAt(k);
        auto* line = beam.getComponent<LineRenderer>();
        if (!line) continue;
        const Vector3 start = CellPoint(shown_[k]);
        const Vector3 end = drawn >= static_cast<float>(k + 1) ? CellPoint(shown_[k + 1]) : hand;
        // CellPoint returns the hand's depth; the beam is laid at depth 0 instead.
        line->points = {Vector3{start.x, start.y, 0.0f}, Vector3{end.x, end.y, 0.0f}};
        line->textureScaleX = Vector3::planarDistance(start, end) * kBeamRepeatsPerUnit;
        // Uses the running time, not the time within the lap, so the texture does not jump when a
        // lap restarts.
        line->textureOffsetX = handTime_ * kBeamScrollPerSecond;
        beam.setActive(true);
    }
}

// The glows and the hand are left to Hide, which follows in the same update because processing has
// closed play.
void ChainHint::FinishTeaching() {
    teaching_ = false;
    HideBeams();
    if (Caption) Caption->setActive(false);
    engine().store().setInt(SavedKeys::FIRST_HINT_SHOWN, 1);
}
