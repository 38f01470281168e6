/*
 * Plays the game headless through its screens and checks which interface sounds are heard, in what
 * order and how often. The audio log is shared by everything the engine plays, so a test first
 * drains or clears it, then acts, lets game time pass and reads what is new, keeping only the
 * names in a fixed set. The first part drives the front-end game through buttons, a won level and
 * the map marker's walk; the second drives a single level for chains let go and for the clock. The
 * order drain, act, wait, read matters, since sounds left over from reaching a screen would
 * otherwise count as part of the result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/HeadlessAudio.h"
#include "support/FrontGame.h"
#include "support/GameFixture.h"

namespace {

// Clips outside this set are dropped before any comparison, so music and the pops of pieces can't
// upset the exact lists below. A new interface clip has to be added here, or the tests will not
// notice it.
const std::set<std::string> kInterfaceSounds = {"sfxButton",     "sfxPopupOpen", "sfxPopupClose",   "sfxStar",
                                                "sfxStar-1",     "sfxStar-2",    "sfxObjectiveMet", "sfxUnlock",
                                                "sfxMarkerStep", "sfxUnlink",    "sfxInvalidChain", "sfxTick"};

// The interface's sounds among those played since the last call, in order.
std::vector<std::string> interfaceSoundsSince(Engine& engine) {
    std::vector<std::string> names;
    // Taking the new entries also uses them up, so a call whose result is thrown away works as a
    // reset of the log.
    for (const auto& played : engine.headlessAudio()->takeNew())
        if (kInterfaceSounds.count(played.clip)) names.push_back(played.clip);
    return names;
}

using Sounds = std::vector<std::string>;

// One press: toScreen brings the game to where the button can be tapped, and heard is the full
// list expected from the tap, in order, so an extra sound fails as much as a missing one.
struct PressCase {
    const char* label;
    std::function<void(FrontGame&)> toScreen;
    const char* button;
    Sounds heard;
};

// Makes a failing case print its label in place of the raw bytes of the struct.
void PrintTo(const PressCase& c, std::ostream* os) { *os << c.label; }

class AButtonPress : public ::testing::TestWithParam<PressCase> {};

// Every press is heard, and a popup is heard as it opens and as it closes.
TEST_P(AButtonPress, IsHeardWithThePopupItOpensOrCloses) {
    const PressCase& c = GetParam();
    FrontData data;
    FrontGame game(data);
    c.toScreen(game);
    // The wait comes before the drain so that sounds from reaching the screen, such as a popup
    // opening, land in the log in time to be thrown away.
    game.seconds(0.6);
    interfaceSoundsSince(game.engine());
    // A tap that finds nothing to press ends the test here, as the list of sounds would then say
    // nothing about the button.
    ASSERT_TRUE(game.tap(c.button));
    // The popup's sound has to start within this tenth of a second to be counted with the press.
    game.seconds(0.1);
    EXPECT_EQ(interfaceSoundsSince(game.engine()), c.heard);
}

const std::function<void(FrontGame&)> kHome = [](FrontGame& g) { g.toHome(); };
const std::function<void(FrontGame&)> kMap = [](FrontGame& g) { g.toMap(); };
const std::function<void(FrontGame&)> kLevel = [](FrontGame& g) {
    g.toMap();
    g.playFromMap(1);
};

// Cases that close a popup or turn its page open it in toScreen, so the opening is already drained
// when the tested tap comes. Turning a tutorial page gives the button alone, because the popup
// neither opens nor closes.
INSTANTIATE_TEST_SUITE_P(Screens, AButtonPress,
                         ::testing::Values(PressCase{"PlayOnTheHomeScreen", kHome, "PlayButton", {"sfxButton"}},
                                           PressCase{
                                               "Tutorial", kHome, "TutorialButton", {"sfxButton", "sfxPopupOpen"}},
                                           PressCase{"TutorialPage",
                                                     [](FrontGame& g) {
                                                         g.toHome();
                                                         g.tap("TutorialButton");
                                                     },
                                                     "TutorialNext",
                                                     {"sfxButton"}},
                                           PressCase{"TutorialClose",
                                                     [](FrontGame& g) {
                                                         g.toHome();
                                                         g.tap("TutorialButton");
                                                     },
                                                     "TutorialClose",
                                                     {"sfxButton", "sfxPopupClose"}},
                                           PressCase{"LevelOnTheMap", kMap, "Level-1", {"sfxButton", "sfxPopupOpen"}},
                                           PressCase{"PlayDialogClose",
                                                     [](FrontGame& g) {
                                                         g.toMap();
                                                         g.tap("Level-1");
                                                     },
                                                     "CloseButton",
                                                     {"sfxButton", "sfxPopupClose"}},
                                           PressCase{"Pause", kLevel, "PauseButton", {"sfxButton", "sfxPopupOpen"}},
                                           PressCase{"Resume",
                                                     [](FrontGame& g) {
                                                         kLevel(g);
                                                         g.tap("PauseButton");
                                                     },
                                                     "ResumeButton",
                                                     {"sfxButton", "sfxPopupClose"}}),
                         [](const auto& info) { return std::string(info.param.label); });

// Level 1 of the front data is won by one chain of three blue monsters, for two stars.
TEST(WinningSounds, TheObjectiveTicksAndEachStarRingsHigherThanTheOneBefore) {
    FrontData data;
    FrontGame game(data);
    game.toMap();
    game.playFromMap(1);
    // Drops the button and popup sounds made on the way into the level, leaving only those of the
    // win.
    interfaceSoundsSince(game.engine());
    game.winTheLevel();
    const Sounds heard = interfaceSoundsSince(game.engine());
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "sfxObjectiveMet"), 1);
    // The HUD's star row lights as the score climbs, then the results' stars land one by one.
    Sounds stars;
    // The prefix matches the plain star clip and its numbered variants, and leaves out the other
    // interface sounds while keeping the order.
    std::copy_if(heard.begin(), heard.end(), std::back_inserter(stars),
                 [](const std::string& s) { return s.starts_with("sfxStar"); });
    ASSERT_GE(stars.size(), 2u);
    // If the stars heard are sfxStar, sfxStar-1, sfxStar, sfxStar-1, the last two are the results'
    // pair and the ones before them are the HUD's.
    EXPECT_EQ(Sounds(stars.end() - 2, stars.end()), (Sounds{"sfxStar", "sfxStar-1"})) << "the results' two stars";
    EXPECT_EQ(stars[stars.size() - 3], "sfxStar-1") << "the HUD's second star, the last it lit";
    EXPECT_EQ(std::count(stars.begin(), stars.end(), "sfxStar-2"), 0) << "two stars only";
}

TEST(WinningSounds, TheMapMarkerWalksToTheOpenedLevelAndItOpensAsItArrives) {
    FrontData data;
    FrontGame game(data);
    game.toMap();
    game.playFromMap(1);
    game.winTheLevel();
    game.menuToMap();
    // The win and the trip through the menu make interface sounds of their own, so the log is
    // emptied just before the walk is timed.
    interfaceSoundsSince(game.engine());
    game.seconds(2.5);
    EXPECT_EQ(interfaceSoundsSince(game.engine()),
              (Sounds{"sfxMarkerStep", "sfxMarkerStep", "sfxMarkerStep", "sfxMarkerStep", "sfxUnlock"}));
}

// ---------------------------------------------------------------- in play

// The top row starts with three blue monsters; below it purple and green alternate, so purple
// runs in a zigzag from (1,0) through (2,1), (1,2) and (2,3).
const std::vector<std::string> kBoard = {"61 61 61 63 63 63", "63 62 63 62 63 62", "62 63 62 63 62 63",
                                         "63 62 63 62 63 62", "62 63 62 63 62 63", "63 62 63 62 63 62",
                                         "62 63 62 63 62 63", "63 62 63 62 63 62"};

// The limit is given before the game adds its allowance, so it may be negative, as in the clock
// test. A limitType of 1 makes the level a timed one.
LevelSpec playLevel(int limitType, int limit) {
    LevelSpec spec;
    spec.limitType = limitType;
    spec.limit = limit;
    spec.grid = kBoard;
    // An objective that stays unmet keeps the winning sounds out of these tests and lets the clock
    // run out.
    spec.objectives = {30, 0, 0, 0, 0, 0, 0, 0, 0};  // never met here
    return spec;
}

// A drag that returns to a cell already in the chain backs up to it. unlinks is the number of
// pieces dropped that way, and refused tells whether too few are left when the chain is let go.
struct ChainCase {
    const char* label;
    std::vector<std::pair<int, int>> cells;  // the drag, in order
    int unlinks;
    bool refused;
};

void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.label; }

class AChainLetGo : public ::testing::TestWithParam<ChainCase> {};

// Counts two clips and ignores the rest, so other interface sounds during the drag don't matter.
TEST_P(AChainLetGo, SoundsEachPieceBackedUpAndARefusal) {
    const ChainCase& c = GetParam();
    GameFixture game(playLevel(0, 20));
    game.start();
    game.engine().headlessAudio()->clear();
    game.chain(c.cells);
    const Sounds heard = interfaceSoundsSince(game.engine());
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "sfxUnlink"), c.unlinks);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "sfxInvalidChain"), c.refused ? 1 : 0);
}

// Three pieces are the least that is accepted. Going back from (2,3) to (1,2) drops one of four
// and leaves three, which stand; going back to (2,1) drops two and leaves two, so that chain gives
// two unlinks and a refusal.
INSTANTIATE_TEST_SUITE_P(
    Chains, AChainLetGo,
    ::testing::Values(ChainCase{"OnePiece", {{0, 0}}, 0, true}, ChainCase{"TwoPieces", {{0, 0}, {0, 1}}, 0, true},
                      ChainCase{"ThreePieces", {{0, 0}, {0, 1}, {0, 2}}, 0, false},
                      ChainCase{"BackedUpOneOfFour", {{1, 0}, {2, 1}, {1, 2}, {2, 3}, {1, 2}}, 1, false},
                      ChainCase{"BackedUpTwoOfFour", {{1, 0}, {2, 1}, {1, 2}, {2, 3}, {2, 1}}, 2, true}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(TimeLevelSounds, TheClockTicksThroughTheLastFiveSeconds) {
    GameFixture game(playLevel(1, -7));  // 8 seconds after the allowance
    game.start();
    std::vector<int> tickedAt;
    // The bound of 600 frames is ten seconds, more than the clock's eight, so a clock that never
    // ends the level fails the check after the loop and doesn't hang the test.
    for (int frame = 0; frame < 60 * 10 && !game.play().isEnded; ++frame) {
        game.runFrame();
        // The log is read after each frame so that a tick is paired with the count in that same
        // frame. The expected list therefore also shows that no tick comes at 6 or at 0.
        for (const auto& played : game.engine().headlessAudio()->takeNew())
            if (played.clip == "sfxTick") tickedAt.push_back(game.stat().LimitCount);
    }
    ASSERT_TRUE(game.play().isEnded);
    EXPECT_EQ(tickedAt, (std::vector<int>{5, 4, 3, 2, 1}));
}

}  // namespace
