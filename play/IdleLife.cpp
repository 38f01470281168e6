#include "play/IdleLife.h"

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

void IdleLife::awake() { random_.reseed(kLifeSeed + static_cast<std::uint64_t>(GlobalData::GetCurrentLevel())); }

bool IdleLife::BoardIsIdle() const {
    if (!play || !board || !play->isStarted || play->isPaused || play->isEnded || play->isOnProcess) return false;
    if (!play->SelectedMonsterList.empty()) return false;
    const Input& input = engine().input();
    return !input.getMouseButton(0) && !input.getMouseButtonUp(0) && input.touchCount() == 0 &&
           engine().time().timeScale() > 0.0f;
}

void IdleLife::update() {
    if (!BoardIsIdle()) {
        calmDown();
        return;
    }
    const float dt = engine().time().deltaTime();
    stepBlinks(dt);
    // A wiggle ends with its clip, upright again.
    std::erase_if(wiggling_, [](MonsterController* piece) {
        return !piece->mainSpriteAnimation || !piece->mainSpriteAnimation->isPlaying() ||
               piece->mainSpriteAnimation->currentState() != kWiggleState;
    });
    idleSeconds_ += dt;
    if (idleSeconds_ < nextStirAt_) return;
    stirSomeMonsters();
    nextStirAt_ = idleSeconds_ + random_.rangeFloat(kShortestGapSeconds, kLongestGapSeconds);
}

void IdleLife::onDisable() { calmDown(); }

void IdleLife::stirSomeMonsters() {
    std::vector<MonsterController*> resting = restingMonsters();
    const int count = random_.range(1, kMostAtOnce + 1);
    for (int k = 0; k < count && !resting.empty(); ++k) {
        const auto pick = static_cast<std::size_t>(random_.range(0, static_cast<int>(resting.size())));
        MonsterController& piece = *resting[pick];
        resting.erase(resting.begin() + static_cast<std::ptrdiff_t>(pick));
        if (random_.range(0, 3) < 2) startBlink(piece);
        else startWiggle(piece);
    }
}

// Plain monsters at rest in their cells, not already stirring.
std::vector<MonsterController*> IdleLife::restingMonsters() const {
    std::vector<MonsterController*> resting;
    for (int row = 0; row < MapController::MAP_HEIGHT; ++row)
        for (int col = 0; col < MapController::MAP_WIDTH; ++col) {
            MonsterController* piece = board->GetMonsterAtPosition(row, col);
            if (!piece || piece->ObjectID() != Monster || piece->MarkedToKill || !piece->mainSprite) continue;
            if (piece->_movingQueue && piece->_movingQueue->isMoving()) continue;
            if (piece->mainSpriteAnimation && piece->mainSpriteAnimation->isPlaying()) continue;
            bool busy = false;
            for (const Blink& b : blinks_) busy = busy || b.piece == piece;
            if (!busy) resting.push_back(piece);
        }
    return resting;
}

void IdleLife::startBlink(MonsterController& piece) {
    const auto colour = static_cast<std::size_t>(piece.ObjectColor());
    if (colour >= BlinkSprites.size() || !BlinkSprites[colour]) return;
    GameObject& shut = lid();
    shut.transform().setParent(&piece.mainSprite->transform(), false);
    shut.transform().setLocalPosition({0.0f, 0.0f, 0.0f});
    auto* sprite = shut.getComponent<SpriteRenderer>();
    sprite->sprite = BlinkSprites[colour];
    sprite->sortingOrder = piece.mainSprite->sortingOrder + 1;
    shut.setActive(true);
    blinks_.push_back({&shut, &piece, kBlinkSeconds});
}

void IdleLife::startWiggle(MonsterController& piece) {
    if (!piece.mainSpriteAnimation) return;
    piece.mainSpriteAnimation->play(kWiggleState);
    wiggling_.push_back(&piece);
}

void IdleLife::stepBlinks(float dt) {
    for (Blink& blink : blinks_) {
        blink.secondsLeft -= dt;
        if (blink.secondsLeft <= 0.0f) endBlink(blink);
    }
    std::erase_if(blinks_, [](const Blink& b) { return b.lid == nullptr; });
}

void IdleLife::endBlink(Blink& blink) {
    if (!blink.lid) return;
    blink.lid->setActive(false);
    blink.lid->transform().setParent(&transform(), false);
    spareLids_.push_back(blink.lid);
    blink.lid = nullptr;
}

// Everything back as the board drew it, and a fresh wait before the next sign of life.
void IdleLife::calmDown() {
    for (Blink& blink : blinks_) endBlink(blink);
    blinks_.clear();
    for (MonsterController* piece : wiggling_) {
        if (!piece->mainSpriteAnimation || piece->mainSpriteAnimation->currentState() != kWiggleState) continue;
        piece->mainSpriteAnimation->stop();
        piece->mainSprite->transform().setLocalEulerAngles({0.0f, 0.0f, 0.0f});
    }
    wiggling_.clear();
    idleSeconds_ = 0.0f;
    nextStirAt_ = kFirstWaitSeconds;
}

GameObject& IdleLife::lid() {
    if (!spareLids_.empty()) {
        GameObject* spare = spareLids_.back();
        spareLids_.pop_back();
        return *spare;
    }
    GameObject& made = engine().createObject("BlinkLid", &transform());
    auto& sprite = made.addComponent<SpriteRenderer>();
    sprite.sortingLayer = "Pieces";
    made.setActive(false);
    return made;
}

std::vector<const MonsterController*> IdleLife::Blinking() const {
    std::vector<const MonsterController*> pieces;
    for (const Blink& b : blinks_) pieces.push_back(b.piece);
    return pieces;
}

std::vector<const MonsterController*> IdleLife::Wiggling() const { return {wiggling_.begin(), wiggling_.end()}; }
