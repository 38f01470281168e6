/*
 * Snaps a scroll view to pages by easing it towards targetPos in each frame without a drag.
 * StartDrag records place and time, and FinishDrag uses them to choose the page. Each step of the
 * glide goes through the view's setter, so its listeners hear of it too.
 */
#include "scenes/levelmap/LevelSelectPageControl.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "scenes/levelmap/HorizontalScrollView.h"

float LevelSelectPageControl::ViewPosition() const {
    return ScrollMap ? ScrollMap->horizontalNormalizedPosition() : 0.0f;
}

void LevelSelectPageControl::StartDrag() {
    IsDragging = true;
    dragStartX = ViewPosition();
    dragStartTime = static_cast<float>(engine().time().time());
}

void LevelSelectPageControl::FinishDrag() {
    const float step = 1.0f / (MAX_PAGE - 1);
    // Pages lie 0.25 apart: 0.40 gives 0.525 / 0.25 = 2.1, page 2. The clamp covers pulls past
    // either end.
    currentPage = std::clamp(static_cast<int>((DragPosition.x + step * 0.5f) / step), 0, MAX_PAGE - 1);
    const float now = ViewPosition();
    const float lasted = static_cast<float>(engine().time().time()) - dragStartTime;
    if (lasted < SWIPE_MAX_TIME && std::fabs(dragStartX - now) > SWIPE_MIN_RANGE) {
        if (dragStartX < now && currentPage <= MAX_PAGE - 2) ++currentPage;
        else if (dragStartX > now && currentPage >= 1) --currentPage;
    }
    IsDragging = false;
    targetPos = static_cast<float>(currentPage) * step;
}

void LevelSelectPageControl::GoToPage(int page) {
    currentPage = std::clamp(page, 0, MAX_PAGE - 1);
    targetPos = static_cast<float>(currentPage) / (MAX_PAGE - 1);
}

void LevelSelectPageControl::update() {
    if (IsDragging || !ScrollMap) return;
    const float p = ViewPosition();
    if (p == targetPos) return;
    // Covers a twelfth of the gap at 60 frames a second; the cap stops long frames overshooting.
    const float k = std::min(engine().time().deltaTime() * 5.0f, 1.0f);
    ScrollMap->setHorizontalNormalizedPosition(p + (targetPos - p) * k);
}
