/*
 * Drives objective panels through building, refreshing, finalizing and rebuilding, and checks the
 * cells they list with their texts, marks and positions. Amounts go into the shared statistics
 * first, InitObjectives then picks and places the cells, and RefreshObjective writes the numbers
 * from what was collected. Passing true gives the view used during play, which hides the number of
 * a met objective; passing false gives the failure view, which FinalizeAllObjective completes with
 * marks.
 */
#include <gtest/gtest.h>

#include <vector>

#include "HudFixture.h"

// Fixes the stretch at 400 units, from -200 to 200, so that the expected positions are round. Two
// cells get 200 each and stand in the middle of their shares, at -100 and 100; a single spread
// cell stands at 0.
class ObjectivePanel : public HudFixture {
protected:
    ObjectivePanel() {
        hudPanel().startRegion = -200.0f;
        hudPanel().endRegion = 200.0f;
    }

    ObjectiveController& panel() { return hudPanel(); }
    std::vector<ObjectiveCell*>& cells() { return panel().ObjectiveCells; }

    // The first call makes the list of cells, and the second, which needs that list, writes the
    // progress texts such as 0/800.
    void build() {
        panel().InitObjectives();
        panel().RefreshObjective(true);
    }
};

// YELLOW is asked first but listed last, so the order comes from the resource ids and not from the
// order of asking.
TEST_F(ObjectivePanel, TemplateCellsAreListedInResourceOrderAndSpread) {
    ask(YELLOW, 15);
    ask(RED, 20);
    build();
    ASSERT_EQ(idsOf(cells()), (std::vector<int>{RED, YELLOW}));
    EXPECT_FLOAT_EQ(anchoredX(*cells()[0]), -100.0f);
    EXPECT_FLOAT_EQ(anchoredX(*cells()[1]), 100.0f);
    EXPECT_EQ(number(*cells()[0]), "20");
    EXPECT_EQ(number(*cells()[1]), "15");
    EXPECT_EQ(cells()[0]->image->sprite->name, "Objective-3");
    EXPECT_EQ(cells()[0]->gameObject().name(), "ObjectiveCell");
    EXPECT_EQ(cells()[0]->transform().parent(), &panel().ObjectiveCellParent->transform());
}

TEST_F(ObjectivePanel, EggCellEndsTheListAndIsSpreadWithTheOthers) {
    ask(BLUE, 10);
    ask(EGG, 3);
    ask(CANDY, 4);  // past the egg cell: not shown
    // Read before building, to show that the spread changes x and leaves the height alone.
    const float eggY = panel().EggObjective->transform().localPosition().y;
    build();
    ASSERT_EQ(cells().size(), 2u);
    EXPECT_EQ(cells()[0]->ObjectiveID, BLUE);
    EXPECT_EQ(cells()[1], panel().EggObjective);
    EXPECT_TRUE(panel().EggObjective->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(anchoredX(*cells()[0]), -100.0f);
    EXPECT_FLOAT_EQ(anchoredX(*cells()[1]), 100.0f);
    EXPECT_FLOAT_EQ(panel().EggObjective->transform().localPosition().y, eggY);
    EXPECT_EQ(number(*cells()[1]), "3");
}

TEST_F(ObjectivePanel, ScoreAloneKeepsItsPlaceAndCountsUp) {
    // A place the spread would not give: a single spread cell would land at x 0.
    panel().ScoreObjective->transform().setLocalPosition({37.0f, 5.0f, 0.0f});
    ask(SCORE, 800);
    build();
    ASSERT_EQ(cells().size(), 1u);
    EXPECT_EQ(cells()[0], panel().ScoreObjective);
    EXPECT_EQ(panel().ScoreObjective->transform().localPosition(), Vector3(37.0f, 5.0f, 0.0f));
    EXPECT_EQ(number(*cells()[0]), "0/800");

    // The score counts up as collected/asked and is not capped at 800, while the other cells show
    // what is left.
    collect(SCORE, 900);
    panel().RefreshObjective(true);
    EXPECT_EQ(number(*cells()[0]), "900/800");
    EXPECT_FALSE(cells()[0]->Finalized);  // the score cell is never finalized during play
    EXPECT_TRUE(numberShown(*cells()[0]));
}

TEST_F(ObjectivePanel, ScoreCellEndsTheList) {
    ask(GREEN, 12);
    ask(SCORE, 800);
    // Asked for, yet it gets no cell, because the score cell closes the list.
    ask(CRYSTAL, 5);
    build();
    EXPECT_EQ(idsOf(cells()), (std::vector<int>{GREEN, SCORE}));
    EXPECT_EQ(idsOf(shownCells(panel())), (std::vector<int>{GREEN, SCORE}));
    EXPECT_FALSE(panel().EggObjective->gameObject().activeSelf());
    EXPECT_EQ(number(*cells()[0]), "12");
    EXPECT_EQ(number(*cells()[1]), "0/800");
}

TEST_F(ObjectivePanel, NoObjectivesGivesAnEmptyPanel) {
    // A fixed cell that is not asked for is switched off but not moved.
    panel().ScoreObjective->transform().setLocalPosition({12.0f, 0.0f, 0.0f});
    build();
    EXPECT_TRUE(cells().empty());
    EXPECT_TRUE(shownCells(panel()).empty());
    EXPECT_FLOAT_EQ(anchoredX(*panel().ScoreObjective), 12.0f);
}

TEST_F(ObjectivePanel, MetObjectiveIsFinalizedOnceAndLeftAlone) {
    ask(GREEN, 12);
    build();
    ObjectiveCell& cell = *cells()[0];

    // Cells other than the score count down: 12 asked less 9 collected leaves 3.
    collect(GREEN, 9);
    panel().RefreshObjective(true);
    EXPECT_EQ(number(cell), "3");
    EXPECT_TRUE(numberShown(cell));
    EXPECT_FALSE(markShown(cell));

    collect(GREEN, 12);
    panel().RefreshObjective(true);
    EXPECT_TRUE(cell.Finalized);
    EXPECT_FALSE(numberShown(cell));
    EXPECT_TRUE(markShown(cell));
    EXPECT_EQ(markName(cell), "Passed");

    // 12 less 15 would be -3, but the text stops at 0, and the number stays hidden on later
    // refreshes.
    collect(GREEN, 15);
    panel().RefreshObjective(true);
    EXPECT_EQ(number(cell), "0");
    EXPECT_FALSE(numberShown(cell));
}

TEST_F(ObjectivePanel, FailureViewShowsCollectedAgainstAskedWithMarks) {
    ObjectiveController& failure = *parts.failurePanel;
    ask(GREEN, 12);
    ask(SCORE, 800);
    collect(GREEN, 9);
    collect(SCORE, 850);
    // The order matters: the cells must exist before they are refreshed, and FinalizeAllObjective
    // then marks each of them, met or not. Here 9 of 12 fails and 850 of 800 passes.
    failure.InitObjectives();
    failure.RefreshObjective(false);
    failure.FinalizeAllObjective();

    ASSERT_EQ(idsOf(failure.ObjectiveCells), (std::vector<int>{GREEN, SCORE}));
    const ObjectiveCell& green = *failure.ObjectiveCells[0];
    const ObjectiveCell& score = *failure.ObjectiveCells[1];
    EXPECT_EQ(number(green), "9/12");
    EXPECT_EQ(markName(green), "Failed");
    EXPECT_EQ(number(score), "850/800");
    EXPECT_EQ(markName(score), "Passed");
    for (const ObjectiveCell* cell : {&green, &score}) {
        EXPECT_TRUE(cell->Finalized);
        EXPECT_TRUE(numberShown(*cell));
        EXPECT_TRUE(markShown(*cell));
    }
}

TEST_F(ObjectivePanel, FailureViewShowsMetObjectivesWithTheirNumbers) {
    // The popup refreshes without hiding, so a met objective still shows collected/asked.
    ObjectiveController& failure = *parts.failurePanel;
    ask(RED, 10);
    collect(RED, 11);
    failure.InitObjectives();
    failure.RefreshObjective(false);
    failure.FinalizeAllObjective();
    EXPECT_EQ(number(*failure.ObjectiveCells[0]), "11/10");
    EXPECT_TRUE(numberShown(*failure.ObjectiveCells[0]));
    EXPECT_EQ(markName(*failure.ObjectiveCells[0]), "Passed");
}

// The cells are made while the popup is switched off, so their visibility must come from their
// ancestors: it turns on with the popup, without another build.
TEST_F(ObjectivePanel, FailurePanelFollowsThePopupItIsMovedInto) {
    GameObject& popup = engine.createObject("LosePopup", &canvas.transform());
    popup.setActive(false);
    GameObject& panelObject = parts.failurePanel->gameObject();
    panelObject.transform().setParent(&popup.transform(), false);
    ask(RED, 10);
    parts.failurePanel->InitObjectives();
    EXPECT_FALSE(parts.failurePanel->ObjectiveCells[0]->gameObject().activeInHierarchy());
    popup.setActive(true);
    EXPECT_TRUE(parts.failurePanel->ObjectiveCells[0]->gameObject().activeInHierarchy());
}

TEST_F(ObjectivePanel, CollectPosOfAMissingIdIsTheDefault) {
    ask(RED, 20);
    build();
    // SCORE was not asked for, so no listed cell has that id and the fixed default comes back.
    EXPECT_EQ(panel().GetObjectiveCollectPos(SCORE), Vector3(0.0f, 4.0f, -5.0f));
    EXPECT_EQ(panel().GetObjectiveCollectPos(RED), cells()[0]->image->transform().position());
}

TEST_F(ObjectivePanel, CollectPosFallsBackToTheCellWithoutAPicture) {
    ask(RED, 20);
    build();
    // The cell stays in the list without its picture, so its own position is used before the
    // default is considered.
    cells()[0]->image = nullptr;
    EXPECT_EQ(panel().GetObjectiveCollectPos(RED), cells()[0]->transform().position());
}

TEST_F(ObjectivePanel, RebuildInTheSameFrameShowsOnlyTheNewCells) {
    ask(RED, 20);
    ask(YELLOW, 15);
    build();
    // A copy, because cells() returns the panel's own list and the rebuild replaces its contents.
    const std::vector<ObjectiveCell*> old = cells();

    stat.ObjectiveCount = std::vector<int>(9, 0);
    ask(BLUE, 7);
    ask(EGG, 2);
    build();
    EXPECT_EQ(idsOf(cells()), (std::vector<int>{BLUE, EGG}));
    EXPECT_EQ(idsOf(shownCells(panel())), (std::vector<int>{BLUE, EGG}));
    // The old cells have the same name and still exist at this point, but a search by name must
    // already find the new one.
    EXPECT_EQ(engine.find("ObjectiveCell"), &cells()[0]->gameObject());
    // Must come before runFrame, which removes the marked objects; the pointers in old may not be
    // used after that.
    for (const ObjectiveCell* dying : old) EXPECT_TRUE(dying->gameObject().isMarkedForDestroy());

    engine.runFrame();
    EXPECT_EQ(panel().ObjectiveCellParent->transform().children().size(), 3u);  // score, egg, blue
    EXPECT_FLOAT_EQ(anchoredX(*cells()[0]), -100.0f);
    EXPECT_FLOAT_EQ(anchoredX(*cells()[1]), 100.0f);
}

TEST_F(ObjectivePanel, RebuildReusesTheFixedCells) {
    ask(SCORE, 500);
    build();
    // ask sets a single id, so the earlier amounts are wiped here; otherwise SCORE would still be
    // asked for.
    stat.ObjectiveCount = std::vector<int>(9, 0);
    ask(PURPLE, 3);
    build();
    EXPECT_FALSE(panel().ScoreObjective->gameObject().activeSelf());
    EXPECT_EQ(idsOf(shownCells(panel())), (std::vector<int>{PURPLE}));
    EXPECT_FLOAT_EQ(anchoredX(*cells()[0]), 0.0f);  // one cell spread over the whole stretch
}

TEST_F(ObjectivePanel, CellsOutsideTheCellParentAreSpreadInItsCoordinates) {
    // A fixed cell laid out elsewhere still lands at the anchored position of the cell parent.
    GameObject& elsewhere = engine.createObject("Elsewhere", &panel().gameObject().transform());
    elsewhere.transform().setLocalPosition({50.0f, 30.0f, 0.0f});
    panel().EggObjective->transform().setParent(&elsewhere.transform(), false);
    ask(BLUE, 10);
    ask(EGG, 3);
    build();
    const Transform& cellParent = panel().ObjectiveCellParent->transform();
    // Goes through the world position because the egg cell has a different parent, and the
    // conversions can round, hence EXPECT_NEAR. Only x follows the spread, to the second place at
    // 100, while y keeps the height of the other parent.
    const Vector3 anchored = cellParent.inverseTransformPoint(panel().EggObjective->transform().position());
    EXPECT_NEAR(anchored.x, 100.0f, 1e-3f);
    EXPECT_NEAR(anchored.y, 30.0f, 1e-3f);
}
