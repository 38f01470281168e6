#pragma once

#include "platform/Script.h"
#include "platform/Sequence.h"
#include "platform/Vector3.h"

// Moves its object to a destination over a time, frame by frame at constant speed, then runs an
// optional follow-on sequence. Moves do not queue: a new one replaces the running one and its
// follow-on.
class MovingQueue : public Script {
public:
    static constexpr float kArrivalDistance = 0.05f;

    // In world coordinates.
    void moveTo(Vector3 destination, float duration, Vector3 manipulate, Sequence nextAction = {});
    // In the parent's coordinates.
    void moveToLocal(Vector3 destination, float duration, Vector3 manipulate, Sequence nextAction = {});
    bool isMoving() const { return moving_; }

    void onDisable() override { moving_ = false; }

private:
    void startMove(Vector3 destination, float duration, Vector3 manipulate, Sequence nextAction, bool local);
    Sequence tweenTo(Vector3 destination, float duration, Vector3 manipulate, Sequence nextAction, bool local);
    Vector3 currentPosition(bool local) const;
    void placeAt(const Vector3& position, bool local);

    bool moving_ = false;
};
