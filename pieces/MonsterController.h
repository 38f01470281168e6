#pragma once

#include <string>

#include "platform/Color.h"
#include "platform/Script.h"
#include "platform/Sequence.h"
#include "platform/Vector3.h"

class Animator;
class GameObject;
class MovingQueue;
class SpriteRenderer;

// One piece on the board's screen: the kind and colour it shows (the board's model holds the
// rest), its cell, the sprite and looping effect, and its removal, either on the spot or by a
// flight to the objective panel.
class MonsterController : public Script {
public:
    // Seconds of collect flight per world unit.
    static constexpr float kCollectFlightSecondsPerUnit = 0.15f;
    // The flight passes this far in front of the camera, over the board.
    static constexpr float kCollectFlightDepth = 4.0f;
    // A collected piece flies with the interface, placed by its depth: over the HUD it lands on,
    // under the counts it changes and under the popups, which stand nearer the camera.
    static constexpr const char* kCollectFlightLayer = "UI";
    static constexpr int kCollectFlightOrder = 0;
    // On its way it shrinks toward this share of its size, and it fades over the last part of
    // the way, so it lands small on the icon's middle and leaves the count in sight.
    static constexpr float kLandedScale = 0.5f;
    static constexpr float kFadeFrom = 0.75f;

    SpriteRenderer* mainSprite = nullptr;
    // Over the sprite while a special piece is selected: its picture with the selected look.
    SpriteRenderer* selectedLook = nullptr;
    Animator* mainSpriteAnimation = nullptr;
    GameObject* effectController = nullptr;
    GameObject* selectedEffectController = nullptr;
    int _mOID = 0;
    int _mOColor = 0;
    bool _isSelectable = true;
    int _positionX = 0;
    int _positionY = 0;
    MovingQueue* _movingQueue = nullptr;

    void awake() override;
    void onDisable() override;

    int ObjectID() const { return _mOID; }
    void SetObjectID(int id) { _mOID = id; }
    int ObjectColor() const { return _mOColor; }
    void SetObjectColor(int color) { _mOColor = color; }
    bool IsSelectable() const { return _isSelectable; }
    void SetIsSelectable(bool selectable) { _isSelectable = selectable; }

    // -1 for either argument keeps the current value.
    void InitObject(int oID, int oColor);
    void OnSelected();
    void OnDeselected();
    void OnKilled(bool collect, Vector3 collectPos);
    Sequence OnFinishMoving();
    Sequence OnFinishKilled();

private:
    void showSprite(bool selected);
    void attachEffectHolder();
    GameObject* takeEffectHolder(const Vector3& localPosition, bool active, const std::string& state);
    // The resource credited, or -1 for a kind that credits nothing.
    int creditCollected();
    void flyOverEverything(bool over);
    void endFlight();
    // Shrinks and fades the flying piece, each frame after its move, by how far along its way it is.
    Sequence PoseInFlight();
    void poseInFlight();

    bool inFlight_ = false;
    Vector3 flightFrom_;
    Vector3 flightTo_;

    Vector3 spriteScale_{1.0f, 1.0f, 1.0f};
    Color spriteColour_;
    std::string spriteLayer_;
    int spriteOrder_ = 0;
};
