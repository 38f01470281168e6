/*
 * Collects raw input in a queue and offers it as a state that holds still for a frame. The inject
 * calls only append; the getters see nothing of an event until beginFrame has drained the queue,
 * so readers within one frame agree. Mouse and touch are kept apart, and neither sets the other's
 * state.
 */
#pragma once

#include <deque>
#include <vector>

#include "platform/Vector3.h"

// Pointer and back-key input, read once per frame. Backends, tests and the simulator inject raw
// events; beginFrame turns the queued events into this frame's state.
class Input {
public:
    enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
    struct Touch {
        int fingerId = 0;
        Vector3 position;  // screen pixels, origin bottom-left
        TouchPhase phase = TouchPhase::Began;
    };

    void injectMouseDown(const Vector3& screen) { queue_.push_back({Kind::MouseDown, screen, {}}); }
    void injectMouseMove(const Vector3& screen) { queue_.push_back({Kind::MouseMove, screen, {}}); }
    void injectMouseUp(const Vector3& screen) { queue_.push_back({Kind::MouseUp, screen, {}}); }
    void injectTouch(const Touch& touch) { queue_.push_back({Kind::Touch, touch.position, touch}); }
    void injectBackKey() { queue_.push_back({Kind::BackKey, {}, {}}); }

    void beginFrame();

    // Only button 0 is tracked; another number reads as not pressed.
    bool getMouseButtonDown(int button) const { return button == 0 && mouseDown_; }
    bool getMouseButton(int button) const { return button == 0 && mouseHeld_; }
    bool getMouseButtonUp(int button) const { return button == 0 && mouseUp_; }
    const Vector3& mousePosition() const { return mousePosition_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // An index outside 0 to touchCount() - 1 throws std::out_of_range. The reference is good only
    // until the next beginFrame, which may erase or move entries.
    const Touch& getTouch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
    bool backKeyDown() const { return backKey_; }
    bool hasPendingEvents() const { return !queue_.empty(); }

private:
    enum class Kind { MouseDown, MouseMove, MouseUp, Touch, BackKey };
    struct Event {
        Kind kind;
        Vector3 position;
        Touch touch;
    };
    void apply(const Event& e);

    std::deque<Event> queue_;
    bool mouseDown_ = false;
    // Unlike the flags around it, this one carries over from frame to frame.
    bool mouseHeld_ = false;
    bool mouseUp_ = false;
    bool backKey_ = false;
    Vector3 mousePosition_;
    std::vector<Touch> touches_;
};
