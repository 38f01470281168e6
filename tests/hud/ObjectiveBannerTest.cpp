/*
 * Checks the HUD's objective banner: where it stands after the first frame, and how its sentence
 * and the asked amounts reach its text and its own objective controller. The amounts must be in
 * the statistics before InitObjectives builds the cells.
 */
#include <gtest/gtest.h>

#include "HudFixture.h"

using ObjectiveBannerTest = HudFixture;

TEST_F(ObjectiveBannerTest, ParksAboveTheViewWhenItStarts) {
    ObjectiveBanner& banner = *parts.banner;
    engine.runFrame();
    const Vector3 pos = banner.transform().position();
    EXPECT_FLOAT_EQ(pos.x, 0.0f);
    EXPECT_FLOAT_EQ(pos.y, 5.5f);
    EXPECT_FLOAT_EQ(pos.z, -5.0f);
}

TEST_F(ObjectiveBannerTest, ShowsItsSentenceAndTheAmountsAsked) {
    ObjectiveBanner& banner = *parts.banner;
    ask(RED, 20);
    ask(SCORE, 800);
    banner.SetText("Earn the required score in 25 moves.");
    banner.InitObjectives();
    EXPECT_EQ(banner.ObjectiveText->text, "Earn the required score in 25 moves.");
    const auto& cells = banner.objectiveController->ObjectiveCells;
    ASSERT_EQ(idsOf(cells), (std::vector<int>{RED, SCORE}));
    // Without a RefreshObjective call the cells show the bare amounts, so the score reads 800 and
    // not 0/800.
    EXPECT_EQ(number(*cells[0]), "20");
    EXPECT_EQ(number(*cells[1]), "800");
}
