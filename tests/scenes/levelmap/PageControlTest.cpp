/*
 * Checks how a paged scroll view picks a page when a drag ends and how it then glides there.
 * PagedView links the view's drag events to the page control, so pointer moves go through the same
 * path as in a scene. Five pages lie at positions 0, 0.25, 0.5, 0.75 and 1. A release chooses the
 * page at once, and the frames after it move the view there.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "scenes/levelmap/HorizontalScrollView.h"
#include "scenes/levelmap/LevelSelectPageControl.h"

namespace {

// A paged view of five pages wired as a scene would wire it.
struct PagedView {
    Engine engine;
    // Both components belong to the engine; these are borrowed pointers, good while this struct
    // lives.
    HorizontalScrollView* view = nullptr;
    LevelSelectPageControl* control = nullptr;

    PagedView() {
        GameObject& obj = engine.createObject("PagedView");
        GameObject& content = engine.createObject("Content", &obj.transform());
        view = &obj.addComponent<HorizontalScrollView>();
        view->content = &content;
        control = &obj.addComponent<LevelSelectPageControl>();
        control->ScrollMap = view;
        // The callbacks hold this struct's address, so a PagedView must stay where it was built
        // and not be copied or moved.
        view->onValueChanged = [this](Vector3 p) { control->DragSaver(p); };
        view->onBeginDrag = [this] { control->StartDrag(); };
        view->onEndDrag = [this] { control->FinishDrag(); };
        engine.runFrame();
    }

    // A drag from one view position to another over some frames, released at the end.
    void drag(float from, float to, int frames) {
        view->setHorizontalNormalizedPosition(from);
        // The target is set to the start as well, so that the glide does not pull the view
        // elsewhere before the drag.
        control->targetPos = from;
        const float travel = view->contentWidth - view->viewportWidth;
        view->PointerDown({0.0f, 0.0f, 0.0f});
        for (int f = 1; f <= frames; ++f) {
            // The pointer moves against the position: to raise it, the content is pulled to the
            // left, hence the minus sign. A change of 1 equals the content width beyond the
            // viewport.
            view->PointerMove({-(to - from) * travel * static_cast<float>(f) / static_cast<float>(frames), 0.0f, 0.0f});
            engine.runFrame();
        }
        view->PointerUp();
    }
    float settle() {
        engine.runSeconds(3.0);
        return view->horizontalNormalizedPosition();
    }
};

// The border between two pages is halfway, so from 0.5 a slow drag to 0.6 stays on page 2 and one
// to 0.63 passes 0.625 and gives page 3. A flick adds one page in its direction to the nearest:
// 0.3 is nearest to page 1 and ends on 2. The result is held between 0 and 4.
TEST(PageControl, ADragSettlesOnTheNearestPageAndAFlickGoesOneFurther) {
    struct Case {
        const char* name;
        float from;
        float to;
        int frames;  // 6 frames is a flick (0.1 s), 30 a slow drag
        int page;
    };
    const Case cases[] = {
        {"slow to 0.6", 0.5f, 0.6f, 30, 2},
        {"slow to 0.63", 0.5f, 0.63f, 30, 3},
        {"flick up to 0.3", 0.2f, 0.3f, 6, 2},
        {"flick past the middle", 0.5f, 0.64f, 6, 4},
        {"flick up on the last page", 0.95f, 1.0f, 6, 4},
        {"flick down on the first page", 0.05f, 0.0f, 6, 0},
        {"flick down", 0.5f, 0.45f, 6, 1},
        {"slow past the last page", 0.9f, 1.2f, 30, 4},
        {"slow past the first page", 0.1f, -0.4f, 30, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PagedView paged;
        paged.drag(c.from, c.to, c.frames);
        EXPECT_EQ(paged.control->currentPage, c.page);
        EXPECT_NEAR(paged.settle(), c.page * 0.25f, 1e-3);
    }
}

TEST(PageControl, AFlickOfNoMoreThanTheMinimumRangeCountsAsASlowDrag) {
    PagedView paged;
    paged.view->setHorizontalNormalizedPosition(0.5f);
    paged.control->StartDrag();
    // No frame runs between start and finish, so the drag could not be quicker. Only its short
    // distance keeps it from being a flick, which would have gone on to page 3.
    paged.view->setHorizontalNormalizedPosition(0.5f + 0.0079f);
    paged.control->FinishDrag();
    EXPECT_EQ(paged.control->currentPage, 2);
}

TEST(PageControl, BeforeAnyDragTheViewGlidesToTheFirstPageWithoutOvershoot) {
    PagedView paged;
    paged.view->setHorizontalNormalizedPosition(0.4f);
    float last = 0.4f;
    for (int f = 0; f < 120; ++f) {
        paged.engine.runFrame();
        const float p = paged.view->horizontalNormalizedPosition();
        // Each frame is compared with the one before, so any step back up fails, as does going
        // below the first page.
        EXPECT_LE(p, last);
        EXPECT_GE(p, 0.0f);
        last = p;
    }
    EXPECT_NEAR(last, 0.0f, 1e-3);
}

}  // namespace
