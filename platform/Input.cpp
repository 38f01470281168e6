/*
 * Builds one frame's input state: the one-frame flags are reset and finished touches dropped, then
 * the queued events are applied in order of arrival.
 */
#include "platform/Input.h"

#include <algorithm>

void Input::beginFrame() {
    // mouseHeld_ is not reset here, as a press lasts until its MouseUp event.
    mouseDown_ = false;
    mouseUp_ = false;
    backKey_ = false;
    // Touches that ended last frame are gone; the others stand still unless an event moves them.
    touches_.erase(
        std::remove_if(touches_.begin(), touches_.end(),
                       [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }),
        touches_.end());
    // Must come before the queue is applied, or it would overwrite the phases that new events
    // bring.
    for (Touch& t : touches_) t.phase = TouchPhase::Stationary;
    while (!queue_.empty()) {
        apply(queue_.front());
        queue_.pop_front();
    }
}

void Input::apply(const Event& e) {
    switch (e.kind) {
    case Kind::MouseDown:
        mouseDown_ = true;
        mouseHeld_ = true;
        mousePosition_ = e.position;
        break;
    case Kind::MouseMove:
        mousePosition_ = e.position;
        break;
    case Kind::MouseUp:
        mouseUp_ = true;
        mouseHeld_ = false;
        mousePosition_ = e.position;
        break;
    case Kind::Touch: {
        // One entry per finger: if Began and Ended arrive in the same frame, only Ended is seen.
        auto it = std::find_if(touches_.begin(), touches_.end(),
                               [&](const Touch& t) { return t.fingerId == e.touch.fingerId; });
        if (it == touches_.end()) touches_.push_back(e.touch);
        else *it = e.touch;
        break;
    }
    case Kind::BackKey:
        backKey_ = true;
        break;
    }
}
