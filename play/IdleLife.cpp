/*
 * Runs the small animations that show while the board waits for the player. Each frame update()
 * asks BoardIsIdle(); a busy board leads to calmDown(), which undoes what is showing and restarts
 * the wait. On an idle board the running blinks and shivers advance first, and once idleSeconds_
 * reaches nextStirAt_ a new batch is picked from the monsters at rest. The running effects hold
 * bare pointers to pieces and lids, so both lists must be emptied before those objects go.
 */
#include "play/IdleLife.h"

#include <algorithm>

#include "board/MapController.h"
#include "level/GlobalData.h"
#include "level/ObjectKind.h"
#include "pieces/MonsterController.h"
#include "pieces/MovingQueue.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "play/GameplayController.h"

namespace {

// Its own sequence of choices, the same for a level each time; the game's generator is not drawn.
constexpr std::uint64_t kLifeSeed = 0x1d1e11feULL;

}  // namespace

void IdleLife::start() {
    // The level number shifts the seed, so two levels do not start from the same one.
    random_.reseed(kLifeSeed + static_cast<std::uint64_t>(GlobalData::GetCurrentLevel()));
    // The lids stand on the board, under its clip, and go where a monster blinks.
    Transform* parent = board && board->BoardRoot ? board->BoardRoot : &transform();
    for (int k = 0; k < kMostAtOnce; ++k) {
        GameObject& lid = engine().createObject("BlinkLid", parent);
        auto& sprite = lid.addComponent<SpriteRenderer>();
        sprite.sortingLayer = "Pieces";
        sprite.sortingOrder = 1;
        // An inactive lid is a free lid: startBlink() takes the first one it finds.
        lid.setActive(false);
        lids_.push_back(&lid);
    }
    blinks_.reserve(kMostAtOnce);
    shivers_.reserve(kMostAtOnce);
    resting_.reserve(BoardModel::kCells);
}

bool IdleLife::BoardIsIdle() const {
    if (!play || !board || !play->isStarted || play->isPaused || play->isEnded || play->isOnProcess) return false;
    if (!play->SelectedMonsterList.empty()) return false;
    const Input& input = engine().input();
    // The frame of the release counts as busy too, although the button is no longer down by then.
    return !input.getMouseButton(0) && !input.getMouseButtonUp(0) && input.touchCount() == 0 &&
           engine().time().timeScale() > 0.0f;
}

void IdleLife::update() {
    if (!BoardIsIdle()) {
        calmDown();
        return;
    }
    const float dt = engine().time().deltaTime();
    // Running effects step before new ones are added, so a blink started this frame keeps its full
    // time until the next.
    stepBlinks(dt);
    stepShivers(dt);
    idleSeconds_ += dt;
    if (idleSeconds_ < nextStirAt_) return;
    stirSomeMonsters();
    // The gap counts from now: a stir at 2.0 idle seconds with a drawn gap of 1.5 sets the next
    // for 3.5.
    nextStirAt_ = idleSeconds_ + random_.rangeFloat(kShortestGapSeconds, kLongestGapSeconds);
}

// The scene is going: its pieces and lids go with it, so they are left alone.
void IdleLife::onDisable() {
    blinks_.clear();
    shivers_.clear();
}

void IdleLife::stirSomeMonsters() {
    findRestingMonsters();
    // The upper end is exclusive, so this draws 1, 2 or 3.
    const int count = random_.range(1, kMostAtOnce + 1);
    for (int k = 0; k < count && !resting_.empty(); ++k) {
        const auto pick = static_cast<std::size_t>(random_.range(0, static_cast<int>(resting_.size())));
        MonsterController& piece = *resting_[pick];
        resting_.erase(resting_.begin() + static_cast<std::ptrdiff_t>(pick));
        // Draws of 0 and 1 blink and 2 shivers, so two picks in three are blinks. A pick that
        // finds no free lid, or three shivers already running, is dropped without a replacement.
        if (random_.range(0, 3) < 2) startBlink(piece);
        else if (shivers_.size() < static_cast<std::size_t>(kMostAtOnce)) shivers_.push_back({&piece});
    }
}

// Plain monsters at rest in their cells, not already stirring.
void IdleLife::findRestingMonsters() {
    resting_.clear();
    for (int row = 0; row < MapController::MAP_HEIGHT; ++row)
        for (int col = 0; col < MapController::MAP_WIDTH; ++col) {
            MonsterController* piece = board->GetMonsterAtPosition(row, col);
            if (!piece || piece->ObjectID() != Monster || !piece->mainSprite) continue;
            if (board->Model().at(row, col).MarkedToKill) continue;
            if (piece->_movingQueue && piece->_movingQueue->isMoving()) continue;
            if (piece->mainSpriteAnimation && piece->mainSpriteAnimation->isPlaying()) continue;
            if (!isStirring(piece)) resting_.push_back(piece);
        }
}

bool IdleLife::isStirring(const MonsterController* piece) const {
    return std::any_of(blinks_.begin(), blinks_.end(), [piece](const Blink& b) { return b.piece == piece; }) ||
           std::any_of(shivers_.begin(), shivers_.end(), [piece](const Shiver& s) { return s.piece == piece; });
}

void IdleLife::startBlink(MonsterController& piece) {
    const auto colour = static_cast<std::size_t>(piece.ObjectColor());
    // A negative colour turns into a huge index in the cast and is turned away here with the other
    // colours that have no picture.
    if (colour >= BlinkSprites.size() || !BlinkSprites[colour]) return;
    const auto free = std::find_if(lids_.begin(), lids_.end(), [](const GameObject* l) { return !l->activeSelf(); });
    if (free == lids_.end()) return;
    GameObject& lid = **free;
    // The position is taken once; the lid does not follow the piece afterwards.
    lid.transform().setPosition(piece.mainSprite->transform().position());
    lid.getComponent<SpriteRenderer>()->sprite = BlinkSprites[colour];
    lid.setActive(true);
    blinks_.push_back({&lid, &piece, kBlinkSeconds});
}

void IdleLife::stepBlinks(float dt) {
    for (Blink& blink : blinks_) {
        blink.secondsLeft -= dt;
        if (blink.secondsLeft <= 0.0f) blink.lid->setActive(false);
    }
    // Switching the lid off both marks the blink as finished and frees the lid for another.
    std::erase_if(blinks_, [](const Blink& b) { return !b.lid->activeSelf(); });
}

void IdleLife::stepShivers(float dt) {
    for (Shiver& shiver : shivers_) {
        shiver.seconds += dt;
        // At 0.17 seconds this gives step 2, a turn of -5 degrees. A long frame may skip steps,
        // since the step comes from the total time.
        const int step = static_cast<int>(shiver.seconds / kShiverStepSeconds);
        if (step == shiver.step) continue;
        shiver.step = step;
        // Past the last step the turn is 0, so the piece is upright before its entry is erased
        // below.
        const float degrees = step < static_cast<int>(kShiverDegrees.size()) ? kShiverDegrees[step] : 0.0f;
        shiver.piece->mainSprite->transform().setLocalEulerAngles({0.0f, 0.0f, degrees});
    }
    std::erase_if(shivers_, [](const Shiver& s) { return s.step >= static_cast<int>(kShiverDegrees.size()); });
}

// Everything back as the board drew it, and a fresh wait before the next sign of life.
void IdleLife::calmDown() {
    for (Blink& blink : blinks_) blink.lid->setActive(false);
    blinks_.clear();
    for (Shiver& shiver : shivers_) shiver.piece->mainSprite->transform().setLocalEulerAngles({0.0f, 0.0f, 0.0f});
    shivers_.clear();
    idleSeconds_ = 0.0f;
    nextStirAt_ = kFirstWaitSeconds;
}

std::vector<const MonsterController*> IdleLife::Blinking() const {
    std::vector<const MonsterController*> pieces;
    for (const Blink& b : blinks_) pieces.push_back(b.piece);
    return pieces;
}

std::vector<const MonsterController*> IdleLife::Wiggling() const {
    std::vector<const MonsterController*> pieces;
    for (const Shiver& s : shivers_) pieces.push_back(s.piece);
    return pieces;
}
