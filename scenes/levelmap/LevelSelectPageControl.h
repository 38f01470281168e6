#pragma once

#include "platform/Script.h"
#include "platform/Vector3.h"

class HorizontalScrollView;

// Turns a horizontal scroll view into a paged one with five pages: after each drag it picks the
// nearest page, a quick flick moving one page further, and glides the view there.
class LevelSelectPageControl : public Script {
public:
    static constexpr int MAX_PAGE = 5;
    static constexpr float SWIPE_MAX_TIME = 0.2f;
    static constexpr float SWIPE_MIN_RANGE = 0.008f;

    HorizontalScrollView* ScrollMap = nullptr;
    Vector3 DragPosition;
    bool IsDragging = false;
    float dragStartX = 0.0f;
    float dragStartTime = 0.0f;
    int currentPage = 0;
    float targetPos = 0.0f;

    // The scroll view's events.
    void DragSaver(Vector3 position) { DragPosition = position; }
    void StartDrag();
    void FinishDrag();
    // Glides to a page without a drag, as the page buttons do.
    void GoToPage(int page);

    void update() override;

private:
    float ViewPosition() const;
};
