#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/CurrentInstance.h"
#include "platform/Script.h"
#include "platform/Sequence.h"
#include "platform/Template.h"
#include "platform/Vector3.h"

class GameObject;
class Transform;

// Keeps the objects that play reuses (pieces, effect holders, lightning beams and their target
// points) and shows the short effects. A pooled object's kind is its name.
class ObjectPool : public Script {
public:
    static constexpr const char* kTargetName = "target";
    static constexpr float kExplosionSeconds = 1.0f;
    static constexpr float kBombBlastSeconds = 2.0f;
    static constexpr float kIceBreakSeconds = 1.0f;

    static inline CurrentInstance<ObjectPool> Instance;

    std::vector<GameObject*> MonsterPoolList;
    std::vector<GameObject*> AnimEffectList;
    std::vector<GameObject*> LighningLineList;
    std::vector<GameObject*> TargetList;
    std::vector<GameObject*> explosionList;
    std::vector<GameObject*> bomList;
    std::vector<GameObject*> iceBreak1List;
    std::vector<GameObject*> iceBreak2List;

    Template monsterTemplate;
    Template effectHolderTemplate;
    Template lighningLine;
    Template explosionTemplate;
    Template bombBlastTemplate;
    Template iceBreak1Template;
    Template iceBreak2Template;
    Template startEff;

    Transform* Holder = nullptr;
    // The canvas in the world on which scored points rise from the board.
    Transform* PointsCanvas = nullptr;

    void awake() override { Instance = this; }
    void onDestroy() override;

    // Active, whether new or reused.
    GameObject& GetMonster();
    GameObject& GetEffectHolder();
    // Inactive: the caller activates it once its start and target are set.
    GameObject& GetLighningLine();
    GameObject& GetTargetObject();
    // Files the object by its name; an object of no pooled kind is destroyed.
    void ReturnObjectToPool(GameObject& obj);

    void CreateExplosionEffect(Vector3 pos);
    void CreateBomEffect(Vector3 pos);
    void CreateIceBreak1(Vector3 pos);
    void CreateIceBreak2(Vector3 pos);
    void ShowPoints(Vector3 pos, std::int64_t points);
    Sequence HideObject(GameObject* obj, float delay);

private:
    GameObject* takeIdle(std::vector<GameObject*>& idle);
    GameObject& copyOf(const Template& recipe);
    void showEffect(std::vector<GameObject*>& instances, const Template& recipe, Vector3 pos, float hideDelay);
    GameObject& freeEffectInstance(std::vector<GameObject*>& instances, const Template& recipe);
};
