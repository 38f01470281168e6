/*
 * Drives a whole level through FlowGame and checks what its end leaves behind: the victory or
 * failure popup, the saved keys, the level queued for the map and the rating prompt. Most wins
 * come from one three-monster chain worth 300 points, while the star cases set the score by hand
 * and open the popup directly. WinStreak, NewUnlockedLevel and needUpdateMoveSquirrelIcon are
 * static, so they belong to the process and not to one game. The steps follow a fixed order: run
 * until the level has started, play, then let time pass for the popups and their animations.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "board/MapController.h"
#include "hud/ObjectiveCell.h"
#include "hud/ObjectiveController.h"
#include "platform/Animator.h"
#include "platform/Image.h"
#include "platform/LinkOpener.h"
#include "platform/Text.h"
#include "support/FlowGame.h"

namespace {

// Fixed pieces only: the three blue monsters of the top row are the chain that wins (or, with
// more objectives, does not win) the level; green and purple alternate below them.
const std::vector<std::string> kBoard = {"61 61 61 63 63 63", "63 62 63 62 63 62", "62 63 62 63 62 63",
                                         "63 62 63 62 63 62", "62 63 62 63 62 63", "63 62 63 62 63 62",
                                         "62 63 62 63 62 63", "63 62 63 62 63 62"};
// Cells are given as row and column, so these are the first three of the top row.
const std::vector<std::pair<int, int>> kBlueChain = {{0, 0}, {0, 1}, {0, 2}};

// Stars at 800, 1600 and 2400 once the file's values are scaled. One move after the allowance:
// the blue chain wins with no move left, so no bonus star changes the score.
LevelSpec oneMoveLevel(std::array<int, 9> objectives = {3, 0, 0, 0, 0, 0, 0, 0, 0}) {
    // The star values and the score objective are scaled by 0.8 when loaded: 1000 becomes 800
    // here, and an objective of 100000 is later shown as 80000.
    LevelSpec spec;
    spec.limitType = 0;
    spec.limit = -4;
    spec.stars = {1000, 2000, 3000};
    spec.objectives = objectives;
    spec.grid = kBoard;
    return spec;
}

// Reads each star's animation history rather than its current state, so a star counts once it has
// played its entrance, and it counts once however often that was played.
int starsShown(GameSceneController& flow) {
    int shown = 0;
    for (GameObject* star : flow.VictoryStars) {
        const auto& played = star->getComponent<Animator>()->history();
        shown += std::count(played.begin(), played.end(), "LevelStarAppear") > 0;
    }
    return shown;
}

// Counts objects in the scene by exact name, whether they are active or not.
int objectsNamed(Engine& engine, const std::string& name) {
    int n = 0;
    for (GameObject* obj : engine.sceneOrder()) n += obj->name() == name;
    return n;
}

// Drops the values and keeps the keys, so a test can compare the whole set and notice a key that
// should not have been written.
std::set<std::string> storedKeys(Engine& engine) {
    std::set<std::string> keys;
    for (const auto& [key, value] : engine.store().all()) keys.insert(key);
    return keys;
}

// Wins the level of a fresh scene, up to the frame in which the end screen first shows.
void playToTheWin(FlowGame& game) {
    game.runUntilStarted();
    game.chain(kBlueChain);
    // A failed ASSERT leaves only this helper, and the calling test carries on with its own
    // checks.
    ASSERT_TRUE(game.play().isEnded);
}

}  // namespace

// The popup shows at least one star for a win, but the save keeps the stars really earned. A score
// of 500 is below the 800 needed, so one star appears while 0 is stored. Score and stars in the
// store only go up: 1600 after a saved 2500 shows two stars and leaves 2500 and 3 in place.
TEST(LevelResults, TheVictoryPopupShowsAtLeastOneStarAndSavesOnlyImprovements) {
    struct Case {
        const char* name;
        int score;
        int savedScore;  // 0 and 0: nothing saved before
        int savedStars;
        int shown;
        int bestScore;
        int bestStars;
        bool newBest;  // a better score than an earlier win gets its sticker
    };
    const Case cases[] = {
        {"above three stars", 2500, 0, 0, 3, 2500, 3, false},
        {"exactly three stars", 2400, 0, 0, 3, 2400, 3, false},
        {"exactly one star", 800, 0, 0, 1, 800, 1, false},
        {"just below two stars", 1599, 0, 0, 1, 1599, 1, false},
        {"a weaker win after a better one", 1600, 2500, 3, 2, 2500, 3, false},
        {"below one star, nothing saved before", 500, 0, 0, 1, 500, 0, false},
        {"below one star after a one-star win", 500, 1000, 1, 1, 1000, 1, false},
        {"a better win after a weaker one", 2000, 1000, 1, 2, 2000, 2, true},
        {"the same score again", 1000, 1000, 1, 1, 1000, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlowGame game(oneMoveLevel());
        game.runUntilStarted();
        KeyValueStore& store = game.engine().store();
        // The keys are written only for cases with an earlier win, so the others start with no
        // entry at all rather than with a stored zero.
        if (c.savedScore) {
            store.setInt("LevelHighScore-1", c.savedScore);
            store.setInt("LevelStar-1", c.savedStars);
        }
        // Slot 5 holds the score, the same index the score has among the objectives. Setting it
        // directly gives exact edge values such as 1599, which a chain could not easily hit.
        game.stat().VictimCount[5] = c.score;
        game.flow().ShowVictoryPopup();
        game.seconds(1.3);  // the popup opens, then the stars come 0.35 seconds apart, each with a sparkle

        EXPECT_TRUE(FlowGame::showing(game.flow().WinPopup));
        EXPECT_EQ(game.flow().VictoryScoreText->text, std::to_string(c.score));
        EXPECT_EQ(starsShown(game.flow()), c.shown);
        EXPECT_EQ(objectsNamed(game.engine(), "StarSparkle"), c.shown);
        // A first win sets a best score too but gets no sticker, and neither does an equal score.
        // Of these cases only 2000 over an earlier 1000 does.
        EXPECT_EQ(FlowGame::showing(game.flow().NewBestMark), c.newBest);
        EXPECT_EQ(store.getInt("LevelHighScore-1"), c.bestScore);
        // A win worth no star stores 0, so the key itself is checked to tell a saved zero from
        // nothing saved.
        EXPECT_TRUE(store.hasKey("LevelStar-1"));
        EXPECT_EQ(store.getInt("LevelStar-1"), c.bestStars);
    }
}

TEST(LevelResults, AWinUnlocksTheNextLevelAndTellsTheMapUnlessItWasTheLast) {
    {
        // Level 7 also keeps the stored keys simple, since a chain on level 1 would add the key of
        // the first hint.
        FlowGame game(oneMoveLevel(), 7);
        playToTheWin(game);
        // The banner showed, and flew off before the popup came.
        EXPECT_FALSE(FlowGame::showing(game.flow().VictoryBanner));
        const auto& banner = game.flow().VictoryBanner->getComponent<Animator>()->history();
        EXPECT_EQ(banner, (std::vector<std::string>{"Appear", "Leave"}));
        EXPECT_EQ(game.engine().store().getInt("LevelUnlocked-8"), 1);
        EXPECT_EQ(game.engine().store().getInt("LevelHighScore-7"), 300);
        // The whole set is compared, so an extra key fails the test as surely as a lacking one.
        EXPECT_EQ(storedKeys(game.engine()),
                  (std::set<std::string>{"LevelHighScore-7", "LevelStar-7", "LevelUnlocked-8"}));
        // The map learns of the new level through these statics, apart from the store: 8 is the
        // level to open after winning 7, and -1 means there is none.
        EXPECT_EQ(LevelSelectScene::NewUnlockedLevel, 8);
        EXPECT_TRUE(LevelSelectScene::needUpdateMoveSquirrelIcon);
    }
    {
        // Level 120 is the last, so the win still saves its score but queues no level 121 for the
        // map.
        FlowGame game(oneMoveLevel(), 120);
        playToTheWin(game);
        EXPECT_EQ(game.engine().store().getInt("LevelHighScore-120"), 300);
        EXPECT_EQ(LevelSelectScene::NewUnlockedLevel, -1);
        EXPECT_FALSE(LevelSelectScene::needUpdateMoveSquirrelIcon);
    }
}

// Counts wins across restarts of the same game. The first fourteen open the victory popup at once,
// the fifteenth puts the rating prompt in front of it and sets the count back to 0, and the win
// after that counts as 1 without a prompt.
TEST(LevelResults, TheFifteenthWinOfARunAsksForARatingBeforeTheVictoryPopup) {
    FlowGame game(oneMoveLevel());
    for (int win = 1; win <= 14; ++win) {
        SCOPED_TRACE(win);
        playToTheWin(game);
        EXPECT_FALSE(FlowGame::showing(game.flow().RatePopup));
        EXPECT_TRUE(FlowGame::showing(game.flow().WinPopup));
        // The restart takes effect over the next frame, so one frame is run before the next win is
        // played.
        game.flow().RestartGame();
        game.frame();
    }
    EXPECT_EQ(GameSceneController::WinStreak, 14);

    playToTheWin(game);
    // Taken only after the last restart of the loop. A restart brings a new scene, which is why
    // the checks after the next one ask the game for its controller again.
    GameSceneController& flow = game.flow();
    EXPECT_TRUE(FlowGame::showing(flow.RatePopup));
    EXPECT_EQ(GameSceneController::WinStreak, 0);
    // Far longer than the popup needs to open by itself, so its absence shows that it is held back
    // and not merely late.
    game.seconds(5.0);
    EXPECT_FALSE(FlowGame::showing(flow.WinPopup));  // it waits for the prompt

    flow.HideRatePopup();  // "Later"
    int frames = 0;
    // The prompt closes over several frames, and the victory popup must stay hidden in each of
    // them. The cap of 120 frames turns a prompt that never closes into a failed check below
    // instead of an endless loop.
    while (flow.RatePopup->activeSelf() && frames < 120) {
        EXPECT_FALSE(FlowGame::showing(flow.WinPopup));
        game.frame();
        ++frames;
    }
    ASSERT_FALSE(flow.RatePopup->activeSelf());
    EXPECT_TRUE(FlowGame::showing(flow.WinPopup)) << "the popup opens at the end of the frame the prompt closed in";
    game.seconds(2.0);
    // The chain's 300 points are below the first star at 800, so this is the one star that a win
    // is sure to show.
    EXPECT_EQ(starsShown(flow), 1);

    flow.RestartGame();
    game.frame();
    playToTheWin(game);
    EXPECT_FALSE(FlowGame::showing(game.flow().RatePopup));
    EXPECT_EQ(GameSceneController::WinStreak, 1);
}

TEST(LevelResults, AfterTheChoiceToRateThePromptNeverShowsAgain) {
    // The process id keeps test runs at the same time from sharing a file. A leftover file is
    // removed first, because a stored choice to rate would suppress the prompt this test waits
    // for.
    const auto storeFile =
        std::filesystem::temp_directory_path() / ("linklings-rated-" + std::to_string(::getpid()) + ".txt");
    std::filesystem::remove(storeFile);
    {
        FlowGame game(oneMoveLevel(), 1, 1, storeFile);
        // The count is a static and not among the keys a win stores, so it can be set by hand.
        // With 14 here the next win is the fifteenth.
        GameSceneController::WinStreak = 14;  // fourteen wins earlier in this run
        playToTheWin(game);
        ASSERT_TRUE(FlowGame::showing(game.flow().RatePopup));

        game.flow().RateAction();
        EXPECT_EQ(game.engine().store().getInt("Rated"), 1);
        // The cast to a reference throws if the engine holds another kind of link opener, so the
        // test cannot go on without the recorded list.
        auto& links = dynamic_cast<RecordingLinkOpener&>(game.engine().links());
        ASSERT_EQ(links.opened.size(), 1u);
        EXPECT_TRUE(links.opened[0].starts_with("https://")) << links.opened[0];
        game.seconds(1.0);
        EXPECT_FALSE(FlowGame::showing(game.flow().RatePopup));
        EXPECT_TRUE(FlowGame::showing(game.flow().WinPopup));

        GameSceneController::WinStreak = 14;
        game.flow().RestartGame();
        game.frame();
        playToTheWin(game);
        EXPECT_FALSE(FlowGame::showing(game.flow().RatePopup));
        EXPECT_TRUE(FlowGame::showing(game.flow().WinPopup));
        // With the prompt out of the way the count runs past fifteen: 14 plus this win is 15,
        // where a shown prompt would have set it to 0.
        EXPECT_EQ(GameSceneController::WinStreak, 15);  // still counted
    }
    // A later run of the game, with the progress the first one saved.
    FlowGame later(oneMoveLevel(), 1, 1, storeFile);
    GameSceneController::WinStreak = 14;
    playToTheWin(later);
    EXPECT_FALSE(FlowGame::showing(later.flow().RatePopup));
    EXPECT_TRUE(FlowGame::showing(later.flow().WinPopup));
    std::filesystem::remove(storeFile);
}

// The level has moves left and an objective of 50 that two monsters cannot meet, so the only
// reason to end is that no chain of three can be made. LimitCount above zero confirms that the
// limit did not cause the loss.
TEST(LevelResults, ABoardThatCanNeverMoveAgainSaysSoRatherThanBlameTheLimit) {
    LevelSpec spec = oneMoveLevel(std::array<int, 9>{50, 0, 0, 0, 0, 0, 0, 0, 0});
    spec.limit = 20;
    // Two monsters among ice: no chain, however they are shuffled or coloured.
    spec.grid = {"61 61 5 5 5 5", "5 5 5 5 5 5", "5 5 5 5 5 5", "5 5 5 5 5 5",
                 "5 5 5 5 5 5",   "5 5 5 5 5 5", "5 5 5 5 5 5", "5 5 5 5 5 5"};
    FlowGame game(spec);
    game.runUntilStarted();
    game.play().isOnProcess = true;  // as after a chain: the board falls, refills and checks
    MapController& board = *game.scene().board;
    // No chain is possible, so the test itself starts the falling step that would follow one. The
    // four seconds after it leave time for the refill, the check for moves and the popup.
    board.startSequence(board.DropObjectsToBottom());
    game.seconds(4.0);
    ASSERT_TRUE(game.play().isEnded);
    EXPECT_GT(game.stat().LimitCount, 0);
    EXPECT_TRUE(FlowGame::showing(game.flow().LosePopup));
    EXPECT_EQ(game.flow().FailureText->text, "No More Moves!");
}

// Only objectives above zero get a cell, and the cell's id is the objective's index, so the list
// here gives cells 0, 1 and 5. In the first case the chain fills objective 0 (3/3) and scores 300
// of 80000, but twelve of objective 1 are still wanted when the single move is spent. In the
// second nothing is played and time runs out with every count at 0.
TEST(LevelResults, TheFailurePopupGivesTheReasonAndEachObjectiveCollectedAgainstAsked) {
    struct CellShown {
        int id;
        std::string number;
        bool passed;
    };
    struct Case {
        const char* name;
        int limitType;
        int limit;
        bool playTheBlueChain;
        const char* reason;
        std::vector<CellShown> cells;
    };
    const std::array<int, 9> objectives{3, 12, 0, 0, 0, 100000, 0, 0, 0};  // score 80000 once scaled
    const Case cases[] = {
        {"out of moves", 0, -4, true, "Out Of Moves!", {{0, "3/3", true}, {1, "0/12", false}, {5, "300/80000", false}}},
        {"out of time", 1, -14, false, "Out Of Time!", {{0, "0/3", false}, {1, "0/12", false}, {5, "0/80000", false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelSpec spec = oneMoveLevel(objectives);
        spec.limitType = c.limitType;
        spec.limit = c.limit;
        FlowGame game(spec);
        // Any count other than 0 would do: a loss that reset or raised it would show in the check
        // at the end.
        GameSceneController::WinStreak = 5;
        game.runUntilStarted();
        if (c.playTheBlueChain) game.chain(kBlueChain);
        else game.seconds(2.0);
        ASSERT_TRUE(game.play().isEnded);
        game.seconds(1.0);

        GameSceneController& flow = game.flow();
        EXPECT_TRUE(FlowGame::showing(flow.LosePopup));
        EXPECT_TRUE(FlowGame::showing(flow.BlackScreen));
        EXPECT_FALSE(FlowGame::showing(flow.WinPopup));
        EXPECT_EQ(flow.FailureText->text, c.reason);
        const auto& shown = flow.FailureCellController->ObjectiveCells;
        // The sizes must match before the loop, which uses one index for both lists.
        ASSERT_EQ(shown.size(), c.cells.size());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const ObjectiveCell& cell = *shown[i];
            SCOPED_TRACE(cell.ObjectiveID);
            EXPECT_EQ(cell.ObjectiveID, c.cells[i].id);
            EXPECT_TRUE(FlowGame::showing(&cell.info->gameObject()));
            EXPECT_EQ(cell.info->text, c.cells[i].number);
            EXPECT_TRUE(FlowGame::showing(&cell.infoIcon->gameObject()));
            EXPECT_EQ(cell.infoIcon->sprite, c.cells[i].passed ? cell.SpritePassed : cell.SpriteFailed);
        }
        // A loss saves no result (a chain made on level 1 only finishes its first hint) and
        // leaves the win count alone.
        std::set<std::string> kept = storedKeys(game.engine());
        // Only the case that plays a chain has this key. Erasing a key that is not in the set does
        // nothing, so both cases can share the line.
        kept.erase("FirstHintShown");
        EXPECT_TRUE(kept.empty());
        EXPECT_EQ(GameSceneController::WinStreak, 5);
        EXPECT_EQ(LevelSelectScene::NewUnlockedLevel, -1);
    }
}
