/*
 * Slides an object to a destination in world or parent coordinates. Both public moves go through
 * startMove, which stops what this script is running and starts tweenTo; that places the object
 * once a frame, snaps it to the destination and starts the follow-on. The follow-on runs on this
 * script too, so a later move also stops a follow-on still under way.
 */
#include "pieces/MovingQueue.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace {

// A triangle wave: 0 at v = 0, up to length at v = length, back to 0 at 2 * length, repeating.
float pingPong(float v, float length) {
    const float period = length * 2.0f;
    float phase = std::fmod(v, period);
    // fmod keeps the sign of v, so a negative phase is shifted into the first period. With length
    // 2, v = 3 gives 2 - |3 - 2| = 1.
    if (phase < 0.0f) phase += period;
    return length - std::fabs(phase - length);
}

}  // namespace

void MovingQueue::moveTo(Vector3 destination, float duration, Vector3 manipulate, Sequence nextAction) {
    startMove(destination, duration, manipulate, std::move(nextAction), false);
}

void MovingQueue::moveToLocal(Vector3 destination, float duration, Vector3 manipulate, Sequence nextAction) {
    startMove(destination, duration, manipulate, std::move(nextAction), true);
}

void MovingQueue::startMove(Vector3 destination, float duration, Vector3 manipulate, Sequence nextAction, bool local) {
    stopAllSequences();
    // Set before the tween starts, so that a tween which ends in its first step can still clear
    // it. An inactive object is not marked as moving.
    moving_ = gameObject().activeInHierarchy();
    startSequence(tweenTo(destination, duration, manipulate, std::move(nextAction), local));
}

Vector3 MovingQueue::currentPosition(bool local) const {
    return local ? transform().localPosition() : transform().position();
}

void MovingQueue::placeAt(const Vector3& position, bool local) {
    if (local) transform().setLocalPosition(position);
    else transform().setPosition(position);
}

Sequence MovingQueue::tweenTo(Vector3 destination, float duration, Vector3 manipulate, Sequence nextAction,
                              bool local) {
    float timeThrough = 0.0f;
    const Vector3 initialPosition = currentPosition(local);
    // The arrival test comes before the time step, so the snap lands one frame after the last move.
    while (Vector3::distance(currentPosition(local), destination) >= kArrivalDistance && timeThrough < duration) {
        timeThrough += engine().time().deltaTime();
        // A duration of 0 never reaches this division, because the loop test fails at once and the
        // object goes straight to the destination.
        const float t = std::clamp(timeThrough / duration, 0.0f, 1.0f);
        // Worked out from the starting point each frame, so the bend and rounding of earlier
        // frames do not add up.
        const Vector3 straight = initialPosition + (destination - initialPosition) * t;
        // The wave peaks at half the duration, in seconds, and is cut off at 1. A 1-second move
        // reaches only 0.5 of manipulate; a 4-second move holds all of it from second 1 to second
        // 3.
        const float bend = std::clamp(pingPong(timeThrough, duration * 0.5f), 0.0f, 1.0f);
        placeAt(straight + manipulate * bend, local);
        co_await nextFrame();
    }
    placeAt(destination, local);
    // Cleared before the follow-on starts, so the follow-on already finds the move finished.
    moving_ = false;
    if (nextAction) startSequence(std::move(nextAction));
}
