/*
 * Reuses scene objects in two ways. Pieces, effect holders, beams and targets leave their idle
 * list when taken and come back through ReturnObjectToPool, which sorts them by name. Explosions,
 * bomb blasts and ice breaks stay in their lists for good and count as free while inactive, with a
 * timed sequence switching them off. In both cases a new object is made only when no idle one is
 * found, so the lists grow to the largest number in use at once.
 */
#include "effects/ObjectPool.h"

#include "effects/FloatingPoints.h"
#include "pieces/MonsterController.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ObjectRef.h"
#include "platform/SpriteRenderer.h"

namespace {
// Where idle effect holders wait, far off the screen.
constexpr Vector3 kParkedHolderPosition{9999.0f, 9999.0f, 0.0f};
}  // namespace

void ObjectPool::onDestroy() { Instance.clear(this); }

// The object handed back longest ago comes first.
GameObject* ObjectPool::takeIdle(std::vector<GameObject*>& idle) {
    // Null tells the caller to make a new object.
    if (idle.empty()) return nullptr;
    GameObject* obj = idle.front();
    idle.erase(idle.begin());
    return obj;
}

GameObject& ObjectPool::copyOf(const Template& recipe) { return engine().instantiate(recipe); }

GameObject& ObjectPool::GetMonster() {
    GameObject* piece = takeIdle(MonsterPoolList);
    if (!piece) return copyOf(monsterTemplate);
    // A piece may come back with its sprite turned, so the rotation is reset before it shows
    // again. Other state is left as it was.
    if (auto* controller = piece->getComponent<MonsterController>(); controller && controller->mainSprite)
        controller->mainSprite->transform().setEulerAngles({0.0f, 0.0f, 0.0f});
    piece->setActive(true);
    return *piece;
}

GameObject& ObjectPool::GetEffectHolder() {
    GameObject* holder = takeIdle(AnimEffectList);
    if (!holder) return copyOf(effectHolderTemplate);
    holder->setActive(true);
    return *holder;
}

GameObject& ObjectPool::GetLighningLine() {
    if (GameObject* beam = takeIdle(LighningLineList)) return *beam;
    GameObject& beam = copyOf(lighningLine);
    // Beams are handed out inactive, whether new or reused, unlike the other pooled objects. The
    // caller switches them on.
    beam.setActive(false);
    return beam;
}

GameObject& ObjectPool::GetTargetObject() {
    GameObject* target = takeIdle(TargetList);
    // The name is what brings the object back to TargetList on return.
    if (!target) return engine().createObject(kTargetName);
    target->setActive(true);
    return *target;
}

// Objects are told apart by name alone, so one renamed while in use is destroyed here instead of
// kept. Each object must be handed back once per use: a second return would list it twice and give
// it to two callers.
void ObjectPool::ReturnObjectToPool(GameObject& obj) {
    const std::string& name = obj.name();
    if (name == effectHolderTemplate.name) {
        obj.transform().setPosition(kParkedHolderPosition);
        AnimEffectList.push_back(&obj);
        obj.setActive(false);
        obj.transform().setParent(Holder, false);
    } else if (name == monsterTemplate.name) {
        MonsterPoolList.push_back(&obj);
        obj.setActive(false);
        obj.transform().setParent(Holder, true);
    } else if (name == lighningLine.name) {
        LighningLineList.push_back(&obj);
        obj.setActive(false);
    } else if (name == kTargetName) {
        TargetList.push_back(&obj);
        obj.setActive(false);
    } else {
        engine().destroy(obj);
    }
}

void ObjectPool::CreateExplosionEffect(Vector3 pos) {
    showEffect(explosionList, explosionTemplate, pos, kExplosionSeconds);
}
void ObjectPool::CreateBomEffect(Vector3 pos) { showEffect(bomList, bombBlastTemplate, pos, kBombBlastSeconds); }
void ObjectPool::CreateIceBreak1(Vector3 pos) { showEffect(iceBreak1List, iceBreak1Template, pos, kIceBreakSeconds); }
void ObjectPool::CreateIceBreak2(Vector3 pos) { showEffect(iceBreak2List, iceBreak2Template, pos, kIceBreakSeconds); }

void ObjectPool::ShowPoints(Vector3 pos, std::int64_t points) {
    // A removal worth nothing shows no label.
    if (PointsCanvas && points > 0) FloatingPoints::Show(engine(), *PointsCanvas, pos, points);
}

// An instance is free once its hide has run; instances are never dropped from their list.
GameObject& ObjectPool::freeEffectInstance(std::vector<GameObject*>& instances, const Template& recipe) {
    for (GameObject* instance : instances)
        if (!instance->activeSelf()) {
            // Switched on at once, so that a second effect in the same frame does not take the
            // same instance.
            instance->setActive(true);
            return *instance;
        }
    GameObject& instance = copyOf(recipe);
    instance.transform().setPosition({0.0f, 0.0f, 0.0f});
    instance.transform().setEulerAngles({0.0f, 0.0f, 0.0f});
    instance.transform().setParent(Holder, true);
    instances.push_back(&instance);
    return instance;
}

void ObjectPool::showEffect(std::vector<GameObject*>& instances, const Template& recipe, Vector3 pos, float hideDelay) {
    GameObject& instance = freeEffectInstance(instances, recipe);
    instance.transform().setPosition(pos);
    // Our animator does not restart by itself when its object comes back on.
    if (auto* animator = instance.getComponent<Animator>()) animator->play();
    // The instance stays taken for the whole delay. Another effect of its kind in that time gets a
    // different one.
    startSequence(HideObject(&instance, hideDelay));
}

Sequence ObjectPool::HideObject(GameObject* obj, float delay) {
    // The object may be destroyed during the wait, so it is looked up again through the reference
    // instead of using the raw pointer.
    const ObjectRef ref(obj);
    co_await waitSeconds(delay);
    if (GameObject* alive = ref.get()) alive->setActive(false);
}
