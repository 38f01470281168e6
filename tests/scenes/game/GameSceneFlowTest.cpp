/*
 * Tests the course of one level scene: banner, start of play, pause, end popups and the ways out.
 * Each test builds a FlowGame from a small LevelSpec on a fixed board, plays it with gestures or
 * by waiting, and calls the GameSceneController's methods directly instead of pressing its
 * buttons. Effects are then read from the play and stat objects, the popups and the engine's
 * active scene. The controller's exits take effect on the next frame, while what they leave for
 * the map in LevelSelectScene's statics is there at once.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/MapController.h"
#include "game/FrontUi.h"
#include "hud/ObjectiveBanner.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "scenes/front/FakeLoadingController.h"
#include "sim/ButtonFinder.h"
#include "support/FlowGame.h"

namespace {

// Fixed pieces only, so every chain is known: the three blue monsters of the top row make
// the chain the tests play; green and purple alternate below them.
const std::vector<std::string> kBoard = {"61 61 61 63 63 63", "63 62 63 62 63 62", "62 63 62 63 62 63",
                                         "63 62 63 62 63 62", "62 63 62 63 62 63", "63 62 63 62 63 62",
                                         "62 63 62 63 62 63", "63 62 63 62 63 62"};
// Cells are row and column: the first three of the top row. Playing them scores 300 and takes one
// move.
const std::vector<std::pair<int, int>> kBlueChain = {{0, 0}, {0, 1}, {0, 2}};

// limitType 0 counts moves and 1 counts seconds. The game adds an allowance to limit, 5 moves or
// 15 seconds, so 20 moves become 25 and 30 seconds become 45. A negative limit is therefore useful
// here: -4 leaves one move and -14 one second.
LevelSpec level(int limitType, int limit, std::array<int, 9> objectives) {
    LevelSpec spec;
    spec.limitType = limitType;
    spec.limit = limit;
    spec.objectives = objectives;
    spec.grid = kBoard;
    return spec;
}

// Slot 0 is the blue count; the braces set the other eight to zero, so nothing else is asked for.
std::array<int, 9> blue(int n) {
    std::array<int, 9> objectives{};
    objectives[0] = n;
    return objectives;
}

// One move after the allowance; the blue chain wins the level with no move left.
LevelSpec oneMoveBlueLevel() { return level(0, -4, blue(3)); }
// One second after the allowance; nothing on this board meets the objective in time.
LevelSpec oneSecondLevel() { return level(1, -14, blue(30)); }

// The tests play at least one frame before they call this, so that the scene has started and the
// sentence is set.
std::string bannerText(FlowGame& game) { return game.scene().banner->ObjectiveText->text; }

}  // namespace

TEST(GameSceneFlow, TheBannerNamesTheMainObjectiveAndTheLimitThatTheHudStartsWith) {
    struct Case {
        const char* name;
        int limitType;
        int limit;
        std::array<int, 9> objectives;
        const char* sentence;
    };
    // The slot that is filled picks the sentence: 5 is the score, 6 the crystals, 7 the eggs. A
    // score goes before crystals when both are set, and colours and eggs share the general
    // wording.
    const Case cases[] = {
        {"score, 20 moves listed", 0, 20, {0, 0, 0, 0, 0, 1000, 0, 0, 0}, "Earn the required score in 25 moves."},
        {"crystals on a clock", 1, 30, {0, 0, 0, 0, 0, 0, 4, 0, 0}, "Collect all the crystals in 45 second."},
        {"score before crystals", 0, 20, {0, 0, 0, 0, 0, 1000, 4, 0, 0}, "Earn the required score in 25 moves."},
        {"colours and eggs", 0, 10, {3, 0, 0, 0, 0, 0, 0, 2, 0}, "Collect all the required in 15 moves."},
        {"colours on a clock", 1, 30, {3, 0, 0, 0, 0, 0, 0, 0, 0}, "Collect all the required in 45 second."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlowGame game(level(c.limitType, c.limit, c.objectives));
        game.frame();  // the scene starts
        EXPECT_EQ(bannerText(game), c.sentence);
    }
}

TEST(GameSceneFlow, TheStartSequenceShowsTheBannerAndOnlyThenStartsPlay) {
    FlowGame game(level(1, 60, blue(30)));
    game.frame();  // the scene starts: its start sequence begins
    GameObject& banner = game.scene().banner->gameObject();
    EXPECT_NEAR(banner.transform().position().y, 5.5f, 1e-4f);

    // One second falls inside the banner's rest, so its height must be that of the middle, 0.
    game.seconds(1.0);  // resting in the middle from 0.6 to 1.4 seconds
    EXPECT_NEAR(banner.transform().position().y, 0.0f, 1e-3f);

    // Before play starts, pausing does nothing and shows nothing, by button or by back key.
    game.flow().PauseGame();
    // The injected key is handled in the frame that follows, so the checks come after it.
    game.engine().input().injectBackKey();
    game.frame();
    EXPECT_FALSE(game.play().isPaused);
    EXPECT_FALSE(FlowGame::showing(game.flow().PausePopup));
    EXPECT_FALSE(FlowGame::showing(game.flow().BlackScreen));

    // Together with the next wait this brackets the start of play: not yet at about 1.77 s, but by
    // about 1.97 s.
    game.seconds(0.75);  // 1.77 s after the start
    EXPECT_FALSE(game.play().isStarted);
    EXPECT_EQ(game.stat().TimeLimitCounter, 1);  // as SetLimit left it: no frame counted yet
    game.seconds(0.2);
    EXPECT_TRUE(game.play().isStarted);
    EXPECT_FALSE(banner.activeSelf());
}

TEST(GameSceneFlow, PausingWhileAChainRunsLetsTheBoardFinishWithTheClockStopped) {
    FlowGame game(level(1, 60, blue(30)));
    game.runUntilStarted();
    GameSession& session = game.session();
    // The gesture is made step by step so that the test gets control back while the chain is still
    // being worked off; pausing at that moment is the point.
    session.pointerDown(session.cellCentre(0, 0));
    session.pointerMove(session.cellCentre(0, 1));
    session.pointerMove(session.cellCentre(0, 2));
    session.pointerUp();
    ASSERT_TRUE(game.play().isOnProcess);

    game.flow().PauseGame();
    EXPECT_TRUE(game.play().isPaused);
    EXPECT_TRUE(FlowGame::showing(game.flow().PausePopup));
    EXPECT_TRUE(FlowGame::showing(game.flow().BlackScreen));
    // Taken after the pause; from here until the resume it must not change by a single frame.
    const int framesLeft = game.framesLeft();
    // At most ten seconds of frames, so a board that never settles fails the check below instead
    // of hanging the test.
    for (int i = 0; i < 60 * 10 && game.play().isOnProcess; ++i) {
        game.frame();
        ASSERT_EQ(game.framesLeft(), framesLeft);
    }
    EXPECT_FALSE(game.play().isOnProcess);  // the execution and refill ran to their end
    EXPECT_EQ(game.stat().GetResource(5), 300);
    // A '.' in a row would be a cell that the refill left empty.
    for (const std::string& row : game.scene().board->Model().ToText())
        EXPECT_EQ(row.find('.'), std::string::npos) << row;
    game.seconds(2.0);
    EXPECT_EQ(game.framesLeft(), framesLeft);
    EXPECT_TRUE(game.play().isPaused);

    game.flow().UnPauseGame();
    EXPECT_FALSE(game.play().isPaused);
    game.frames(30);  // the popup closes over half a second; the clock runs again meanwhile
    // Exactly 30 fewer: the clock runs from the call to UnPauseGame, not from the moment the popup
    // has gone.
    EXPECT_EQ(game.framesLeft(), framesLeft - 30);
    EXPECT_FALSE(FlowGame::showing(game.flow().PausePopup));
    EXPECT_FALSE(FlowGame::showing(game.flow().BlackScreen));
}

// A restart or a next level offers the ad only once the level has ended, whereas going back to the
// map offers it at any time. Pausing makes no difference to either rule.
TEST(GameSceneFlow, ExitsOfferAnInterstitialAfterTheEndAndBackToTheMapAlways) {
    enum class Exit { Restart, NextLevel, BackToMenu };
    struct Case {
        const char* name;
        Exit exit;
        bool paused;
        bool ended;
        bool offers;
    };
    const Case cases[] = {
        {"restart while playing", Exit::Restart, false, false, false},
        {"restart while paused", Exit::Restart, true, false, false},
        {"restart after the end", Exit::Restart, false, true, true},
        {"next level while playing", Exit::NextLevel, false, false, false},
        {"next level after the end", Exit::NextLevel, false, true, true},
        {"back to the map while playing", Exit::BackToMenu, false, false, true},
        {"back to the map while paused", Exit::BackToMenu, true, false, true},
        {"back to the map after the end", Exit::BackToMenu, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With a single second on the clock and an objective out of reach, two seconds of waiting
        // are enough to lose.
        FlowGame game(oneSecondLevel());
        game.runUntilStarted();
        if (c.paused) game.flow().PauseGame();
        if (c.ended) {
            game.seconds(2.0);
            ASSERT_TRUE(FlowGame::showing(game.flow().LosePopup));
        }
        ASSERT_EQ(game.play().isEnded, c.ended);
        // Each case has to start from zero, or a count left by the case before would hide or fake
        // an offer.
        ASSERT_EQ(GlobalData::COUNT_NUMBER_SHOW_INTERSTITIAL, 0);  // the ads object's last request
        ASSERT_FALSE(game.ads().isInterstitialShowing());

        GameSceneController& flow = game.flow();
        switch (c.exit) {
        case Exit::Restart:
            flow.RestartGame();
            break;
        case Exit::NextLevel:
            flow.NextLevel();
            break;
        case Exit::BackToMenu:
            flow.BackToMenu();
            break;
        }
        game.frame();
        EXPECT_EQ(GlobalData::COUNT_NUMBER_SHOW_INTERSTITIAL, c.offers ? 1 : 0);
        EXPECT_EQ(game.ads().isInterstitialShowing(), c.offers);
        // A restart loads the level scene directly; the other two exits pass through the loading
        // screen, which is told to go on to the map.
        if (c.exit == Exit::Restart) {
            EXPECT_EQ(game.engine().activeScene(), "GameScene");
        } else {
            EXPECT_EQ(game.engine().activeScene(), "FakeLoading");
            EXPECT_EQ(FakeLoadingController::NextSceneName, "LevelSelect");
        }
        // Only NextLevel asks the map to open a dialog, and it does so while the level is still
        // being played too.
        EXPECT_EQ(LevelSelectScene::needShowPlayDialog, c.exit == Exit::NextLevel);
    }
}

TEST(GameSceneFlow, OnceTheLevelHasEndedPauseDoesNothing) {
    FlowGame game(oneSecondLevel());
    game.runUntilStarted();
    game.seconds(2.0);
    ASSERT_TRUE(FlowGame::showing(game.flow().LosePopup));
    game.flow().PauseGame();
    // A full second gives a popup that opens late the time to show up before the checks.
    game.seconds(1.0);
    EXPECT_FALSE(game.play().isPaused);
    EXPECT_FALSE(FlowGame::showing(game.flow().PausePopup));
    EXPECT_TRUE(FlowGame::showing(game.flow().LosePopup));
}

TEST(GameSceneFlow, RestartPlaysTheSameLevelAfreshInANewScene) {
    FlowGame game(level(0, 10, blue(30)), 4);
    game.runUntilStarted();
    game.chain(kBlueChain);
    ASSERT_EQ(game.stat().GetResource(5), 300);
    // 10 moves and the allowance of 5 make 15, and the chain used one.
    ASSERT_EQ(game.stat().LimitCount, 14);
    // Ids are never given out twice; the address of the old controller may be reused.
    const std::uint64_t before = game.play().gameObject().id();

    game.flow().RestartGame();
    // This frame changes the scene and the next one starts it, so the banner and the counters are
    // read only after both.
    game.frame();
    game.frame();  // the new scene starts
    EXPECT_EQ(game.engine().findById(before), nullptr);
    EXPECT_NE(game.play().gameObject().id(), before);
    EXPECT_EQ(GlobalData::GetCurrentLevel(), 4);
    EXPECT_FALSE(game.play().isStarted);
    EXPECT_EQ(game.stat().GetResource(5), 0);
    EXPECT_EQ(game.stat().LimitCount, 15);
    EXPECT_EQ(bannerText(game), "Collect all the required in 15 moves.");
    // The same top row as in the fixed grid, with blue written as M0 and purple as M2: the chain
    // played before the restart has left no trace.
    EXPECT_EQ(game.scene().board->Model().ToText().front(), "M0 M0 M0 M2 M2 M2");
    game.runUntilStarted();
    EXPECT_TRUE(game.play().isStarted);
}

// The queued level is the current one plus one, but at most 120: level 7 queues 8, and level 120
// queues itself.
TEST(GameSceneFlow, NextLevelQueuesTheFollowingLevelButNeverOneBeyondTheLast) {
    struct Case {
        int level;
        int queued;
    };
    for (const Case c : {Case{7, 8}, Case{120, 120}}) {
        SCOPED_TRACE(c.level);
        FlowGame game(oneMoveBlueLevel(), c.level);
        game.runUntilStarted();
        game.chain(kBlueChain);
        ASSERT_TRUE(FlowGame::showing(game.flow().WinPopup));
        // The stars are written before NextLevel runs, so QueuedStar can be 2 only if it is looked
        // up under the queued level.
        game.engine().store().setInt("LevelStar-" + std::to_string(c.queued), 2);

        // The queue is filled during the call itself; the frame further down is needed only for
        // the change of scene.
        game.flow().NextLevel();
        EXPECT_TRUE(LevelSelectScene::needShowPlayDialog);
        EXPECT_EQ(LevelSelectScene::QueuedLevel, c.queued);
        EXPECT_EQ(LevelSelectScene::QueuedStar, 2);
        game.frame();
        EXPECT_EQ(game.engine().activeScene(), "FakeLoading");
    }
}

// The shade behind a popup darkens over 0.2 s, each time it shows; from its first frame it is
// there, so the board and its pause button under it take no press.
TEST(GameSceneFlow, TheShadeBehindAPopupFadesInEachTimeItShows) {
    FlowGame game(level(0, 20, blue(30)));
    game.runUntilStarted();
    // Fetched once and used in both laps, as every pause shows the same shade object.
    const Image* shade = game.flow().BlackScreen->getComponent<Image>();
    for (int time = 0; time < 2; ++time) {
        SCOPED_TRACE(time == 0 ? "first pause" : "second pause");
        game.flow().PauseGame();
        // One frame is a twelfth of the 0.2 s fade, so the shade must be faintly visible. In the
        // second lap this also proves that it starts light again and does not keep its full
        // strength from the first.
        game.frame();
        EXPECT_GT(shade->color.a, 0.0f);
        EXPECT_LT(shade->color.a, 0.2f);
        // Only the popup's own buttons may be listed; the board's pause button lies under the
        // shade.
        EXPECT_EQ(ButtonFinder::reachableNames(game.engine()),
                  (std::vector<std::string>{"ResumeButton", "RestartButton", "MenuButton", "CloseButton"}));
        float before = shade->color.a;
        // Ten more frames bring the fade to eleven of its twelve, and the shade may never grow
        // lighter on the way.
        for (int f = 0; f < 10; ++f) {
            game.frame();
            EXPECT_GE(shade->color.a, before);
            before = shade->color.a;
        }
        EXPECT_GT(shade->color.a, 0.3f);
        // Runs well past the end of the fade, where the strength must rest at its final value.
        game.seconds(0.2);
        EXPECT_FLOAT_EQ(shade->color.a, kShadeStrength);
        game.flow().UnPauseGame();
        // The popup takes half a second to close and the shade goes with it, so the next lap
        // starts from a hidden one.
        game.seconds(0.6);
        EXPECT_FALSE(FlowGame::showing(game.flow().BlackScreen));
    }
}
