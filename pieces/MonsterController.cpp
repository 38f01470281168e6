/*
 * Runs one piece from its setup to its return to the pool. InitObject sets kind and colour, then
 * picks the sprite and takes an effect holder for the kinds that have one. OnKilled either pools
 * the piece at once with an explosion or starts a flight, in which MovingQueue moves it,
 * PoseInFlight shrinks and fades it, and OnFinishKilled pools it and credits the collection.
 * onDisable closes an open flight and restores the look that awake recorded, so awake must run
 * before either is needed.
 */
#include "pieces/MonsterController.h"

#include <algorithm>

#include "audio/AudioHelper.h"
#include "audio/AudioManager.h"
#include "effects/ObjectPool.h"
#include "hud/HUDController.h"
#include "level/GameStat.h"
#include "level/MonsterType.h"
#include "level/ObjectKind.h"
#include "pieces/MovingQueue.h"
#include "pieces/SpriteManager.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"

namespace {

void playState(GameObject& holder, const std::string& state) {
    if (auto* animator = holder.getComponent<Animator>()) animator->play(state);
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

void MonsterController::awake() {
    _movingQueue = gameObject().getComponent<MovingQueue>();
    if (mainSprite) {
        // The untouched look is recorded once; flights are posed relative to it and onDisable puts
        // it back.
        spriteScale_ = mainSprite->transform().localScale();
        spriteLayer_ = mainSprite->sortingLayer;
        spriteOrder_ = mainSprite->sortingOrder;
        spriteColour_ = mainSprite->color;
    }
}

// A pooled piece must not carry a crystal's spin or a half-played landing into its next use; the
// pool turns the sprite upright again.
void MonsterController::onDisable() {
    // Clears inFlight_ and settles the pending count, whichever way the piece leaves play.
    endFlight();
    if (mainSpriteAnimation) mainSpriteAnimation->stop();
    if (mainSprite) {
        // InitObject sets neither scale nor colour, so a piece reused after a flight would stay
        // small and faded without this.
        mainSprite->transform().setLocalScale(spriteScale_);
        mainSprite->color = spriteColour_;
    }
    flyOverEverything(false);
    if (selectedLook) selectedLook->gameObject().setActive(false);
}

// Started after the flight's move, so each frame it poses the piece where the move has put it;
// landing sends the piece to the pool, which stops it.
Sequence MonsterController::PoseInFlight() {
    while (inFlight_) {
        poseInFlight();
        co_await nextFrame();
    }
}

void MonsterController::poseInFlight() {
    if (!mainSprite) return;
    // A flight of no length counts as complete, which also avoids dividing by zero.
    const float way = Vector3::planarDistance(flightFrom_, flightTo_);
    const float along =
        way > 0.0f ? clamp01(1.0f - Vector3::planarDistance(transform().position(), flightTo_) / way) : 1.0f;
    // Most of the shrinking happens near the panel, where the piece meets its icon.
    const float size = 1.0f - (1.0f - kLandedScale) * along * along;
    // Scaled from the recorded size, not the current one, so the shrinking does not compound from
    // frame to frame. Three quarters along, the size is 1 - 0.5 * 0.5625, about 0.72; on landing
    // it is 0.5.
    mainSprite->transform().setLocalScale(spriteScale_ * size);
    // The quotient stays at 1 or more until three quarters of the way, so the piece keeps its full
    // alpha until then; at 0.9 it is 0.1 / 0.25 = 0.4, and on landing 0.
    mainSprite->color.a = spriteColour_.a * clamp01((1.0f - along) / (1.0f - kFadeFrom));
}

void MonsterController::flyOverEverything(bool over) {
    if (!mainSprite) return;
    mainSprite->sortingLayer = over ? kCollectFlightLayer : spriteLayer_;
    mainSprite->sortingOrder = over ? kCollectFlightOrder : spriteOrder_;
}

// The ids must be set first, since both the sprite and the effect holder are chosen from them.
void MonsterController::InitObject(int oID, int oColor) {
    if (oID != -1) _mOID = oID;
    if (oColor != -1) _mOColor = oColor;
    showSprite(false);
    attachEffectHolder();
}

void MonsterController::showSprite(bool selected) {
    if (mainSprite) mainSprite->sprite = SpriteManager::GetSprite(_mOID, _mOColor, selected);
    if (!selectedLook) return;
    selectedLook->sprite = selected ? SpriteManager::GetSelectedLook(_mOID, _mOColor) : nullptr;
    // With no picture to show, because the piece is deselected or its kind has none, the overlay
    // is switched off.
    selectedLook->gameObject().setActive(selectedLook->sprite != nullptr);
}

void MonsterController::attachEffectHolder() {
    switch (_mOID) {
    case Bomb:
        effectController = takeEffectHolder({0.228f, 0.262f, -0.1f}, true, "BombBurn");
        break;
    case HBlitz:
        effectController = takeEffectHolder({0.0f, -0.05f, -0.1f}, true, "BlitzH");
        break;
    case VBlitz:
        effectController = takeEffectHolder({0.0f, 0.0f, -0.1f}, true, "BlitzV");
        break;
    case Crystal:
        // Created inactive and kept in its own field: OnSelected and OnDeselected switch it on and
        // off.
        selectedEffectController = takeEffectHolder({0.0f, 0.0f, 0.1f}, false, "Selected");
        break;
    default:
        break;
    }
}

GameObject* MonsterController::takeEffectHolder(const Vector3& localPosition, bool active, const std::string& state) {
    if (!ObjectPool::Instance || !mainSprite) return nullptr;
    GameObject& holder = ObjectPool::Instance->GetEffectHolder();
    // Parented to the sprite, so the effect follows it; the position set next is relative to that
    // parent.
    holder.transform().setParent(&mainSprite->transform(), false);
    holder.transform().setLocalPosition(localPosition);
    holder.setActive(active);
    playState(holder, state);
    return &holder;
}

void MonsterController::OnSelected() {
    showSprite(true);
    if (_mOID == Crystal && selectedEffectController) {
        selectedEffectController->setActive(true);
        // Played again at each selection, because the holder is inactive between selections.
        playState(*selectedEffectController, "Selected");
    }
}

void MonsterController::OnDeselected() {
    showSprite(false);
    if (_mOID == Crystal && selectedEffectController) selectedEffectController->setActive(false);
}

void MonsterController::OnKilled(bool collect, Vector3 collectPos) {
    ObjectPool* pool = ObjectPool::Instance;
    // The holder goes back separately from the piece, and the pointer is cleared so that it cannot
    // be returned twice.
    if (effectController) {
        if (pool) pool->ReturnObjectToPool(*effectController);
        effectController = nullptr;
    }
    if (!collect) {
        // Read before the piece goes back to the pool, because the explosion is placed afterwards.
        const Vector3 position = transform().position();
        if (pool) {
            pool->ReturnObjectToPool(gameObject());
            pool->CreateExplosionEffect(position);
        }
        AudioHelper::PlayOneShot(engine(), &AudioManager::sfxBlast);
        return;
    }
    // The flight leaves the board, and with it the board's clip.
    if (pool && pool->Holder) transform().setParent(pool->Holder, true);
    // Start and destination share this depth, so the whole flight stays in one plane: with the
    // camera at z = -10 it runs at -6.
    const float z = engine().camera().position().z + kCollectFlightDepth;
    const Vector3 start = transform().position();
    transform().setPosition({start.x, start.y, z});
    const Vector3 destination{collectPos.x, collectPos.y, z};
    // Time grows with distance, so all flights have the same speed: 4 units take 0.6 seconds.
    const float duration = kCollectFlightSecondsPerUnit * Vector3::planarDistance(start, destination);
    // Counted back down by endFlight, which acts only while inFlight_ is set; the two must be
    // changed together.
    if (GameStat::Instance) ++GameStat::Instance->PendingCollects;
    inFlight_ = true;
    flightFrom_ = start;
    flightTo_ = destination;
    flyOverEverything(true);
    // The zero vector means no bend, and OnFinishKilled is the follow-on that runs on arrival.
    if (_movingQueue) _movingQueue->moveTo(destination, duration, {0.0f, 0.0f, 0.0f}, OnFinishKilled());
    // Should the move end inside moveTo, as one of no length might, the flag is already cleared
    // and a pooled piece is not posed.
    if (inFlight_) startSequence(PoseInFlight());
    AudioHelper::PlayOneShot(engine(), &AudioManager::sfxBlast);
    if (_mOID == Crystal && mainSpriteAnimation) mainSpriteAnimation->play("MonsterSpin");
}

Sequence MonsterController::OnFinishKilled() {
    // Going back to the pool deactivates the piece, which stops this sequence at its next wait;
    // the credit below still runs in this step.
    if (ObjectPool::Instance) ObjectPool::Instance->ReturnObjectToPool(gameObject());
    // Credited before the HUD is refreshed, so that the refresh can show the new count.
    const int credited = creditCollected();
    if (HUDController::Instance) {
        HUDController::Instance->RefreshObjective();
        if (credited >= 0) HUDController::Instance->ObjectiveReached(credited);
    }
    co_await nextFrame();
}

// A flight ends when the piece lands, or when it leaves play some other way (the scene ends).
void MonsterController::endFlight() {
    // onDisable also runs for pieces that never flew; without this test they would take away the
    // count of another piece's flight.
    if (!inFlight_) return;
    inFlight_ = false;
    if (GameStat::Instance && GameStat::Instance->PendingCollects > 0) --GameStat::Instance->PendingCollects;
}

// For a Monster the colour number is itself the resource id, so a RED one credits resource 3. The
// other collectable kinds map to fixed ids, and Ice counts as CANDY.
int MonsterController::creditCollected() {
    int resource = -1;
    switch (_mOID) {
    case Monster:
        resource = _mOColor;
        break;
    case Crystal:
        resource = CRYSTAL;
        break;
    case Ice:
        resource = CANDY;
        break;
    case Egg:
        resource = EGG;
        // Heard on landing, in addition to the blast sound played when the flight began.
        AudioHelper::PlayOneShot(engine(), &AudioManager::sfxEggCollect);
        break;
    default:
        break;
    }
    if (resource >= 0 && GameStat::Instance) GameStat::Instance->AddResource(resource, 1);
    return resource;
}

Sequence MonsterController::OnFinishMoving() {
    if (mainSpriteAnimation) mainSpriteAnimation->play("MonsterDoneMoving");
    // This wait is what makes the function a coroutine, so that it can be handed over as a
    // Sequence.
    co_await nextFrame();
}
