/*
 * Checks the automatic player from its parts up to whole games. ChainSearch lists the chains a
 * board offers, ChainScorer works out what each would do, and Bot weighs that against the goals
 * and picks one. The scorer is tested against hand-made boards and against the real board, because
 * the bot's choices are only as good as its predictions. BotGame then plays complete levels from a
 * seed, where equal seeds must give equal results and a bound on frames ends games that run too
 * long.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "board/BoardModel.h"
#include "bot/Bot.h"
#include "bot/BotGoals.h"
#include "bot/BotSkill.h"
#include "bot/ChainScorer.h"
#include "bot/ChainSearch.h"
#include "level/MonsterType.h"
#include "level/ObjectKind.h"
#include "sim/BotGame.h"
#include "support/GameFixture.h"
#include "support/LevelFiles.h"

namespace {

// A board written as 8 rows of 6 tokens: "." empty, "#" blocked, M/B/H/V/C/S with a colour digit
// (monster, bomb, horizontal and vertical blitz, crystal, shovel), I with its layers, E an egg.
BoardModel boardOf(const std::vector<std::string>& rows) { return BoardModel::FromText(rows); }

// The id of an objective is its index in the array, and those not listed keep their default. The
// score for three stars is set high enough that most tests need not mention it.
BotGoals goalsOf(std::initializer_list<std::pair<int, int>> objectives, int threeStars = 20000) {
    BotGoals goals;
    for (const auto& [id, amount] : objectives) goals.objective[static_cast<std::size_t>(id)] = amount;
    goals.threeStarScore = threeStars;
    return goals;
}

bool contains(const ChainPath& chain, CellPos cell) {
    return std::find(chain.begin(), chain.end(), cell) != chain.end();
}

// A drag may link a cell only to one of the eight around the cell before it.
::testing::AssertionResult isLegalChain(const BoardModel& board, const ChainPath& chain) {
    // This comes first because the lines below read chain[0], which an empty chain does not have.
    if (chain.size() < 3) return ::testing::AssertionFailure() << "only " << chain.size() << " cells";
    // The first cell sets the colour for the whole chain; crystals, shovels and specials may join
    // if they share it.
    const int colour = board.at(chain[0].first, chain[0].second).colour;
    std::set<CellPos> seen;
    for (std::size_t i = 0; i < chain.size(); ++i) {
        const auto [r, c] = chain[i];
        const BoardModel::Cell& cell = board.at(r, c);
        if (cell.kind == 0 || !cell.selectable || cell.colour != colour)
            return ::testing::AssertionFailure() << "cell " << r << "," << c << " cannot join a chain of " << colour;
        // A cell may be used once. This also covers staying in place, which the distance check
        // below would accept.
        if (!seen.insert(chain[i]).second) return ::testing::AssertionFailure() << "cell " << r << "," << c << " twice";
        // A difference of at most 1 in both directions allows diagonal steps, such as (2, 3) to
        // (3, 4).
        if (i > 0 && (std::abs(r - chain[i - 1].first) > 1 || std::abs(c - chain[i - 1].second) > 1))
            return ::testing::AssertionFailure() << "cell " << r << "," << c << " is not beside the one before";
    }
    return ::testing::AssertionSuccess();
}

// One level with three blocks of ice, a crystal, a shovel, a bomb and a horizontal blitz among
// random monsters, so that the games played on it meet most of the scoring rules. Tests copy it
// and change the limit or the objectives.
LevelSpec mixedLevel() {
    LevelSpec spec;
    spec.colors = 3;
    spec.limit = 8;
    spec.objectives[BLUE] = 12;
    spec.objectives[CANDY] = 2;
    spec.grid = {"0 0 0 0 0 0", "0 5 0 0 5 0",  "0 0 0 0 0 0", "0 31 41 0 72 0",
                 "0 0 0 0 0 0", "0 0 83 0 0 0", "0 0 0 5 0 0", "0 0 0 0 0 0"};
    return spec;
}

// Sets what a game needs in order to start and leaves skill and timing at their defaults, which
// some tests then override.
SimOptions optionsFor(const LevelFiles& files) {
    SimOptions options;
    options.mode = SimOptions::Mode::Autoplay;
    options.dataFolder = files.folder();
    options.level = 1;
    return options;
}

// Plays one game to its end or to the frame bound and returns the result. If the game cannot
// start, the test fails with the reason and gets an empty result, so the caller can go on reading
// fields.
BotGame::Result play(const LevelFiles& files, std::uint64_t seed, int maxFrames = BotGame::kMaxFrames,
                     SimOptions options = {}) {
    // Mode None means that the caller passed no options. Options built with optionsFor have the
    // mode Autoplay and are kept as they are.
    if (options.mode == SimOptions::Mode::None) options = optionsFor(files);
    BotGame game(options, seed, maxFrames);
    std::string problem;
    auto result = game.Play(problem);
    EXPECT_TRUE(result.has_value()) << problem;
    return result.value_or(BotGame::Result{});
}

}  // namespace

// ---------------------------------------------------------------- candidate chains

TEST(ChainSearch, FindsEveryLinkedSetOnceAndOnlyLegalChains) {
    const BoardModel board = boardOf({
        "M0 M0 M1 M1 M1 I3",
        "M0 E  C1 M2 M2 M2",
        "M0 S1 M1 # M2 .",
        ". . . . . .",
        ". . . . . .",
        ". . . . . .",
        ". . . . . .",
        ". . . . . .",
    });
    const auto chains = ChainSearch().Find(board);
    std::set<std::set<CellPos>> sets;
    for (const ChainPath& chain : chains) {
        EXPECT_TRUE(isLegalChain(board, chain));
        // Turning the path into a set drops its order, so the same cells walked in another
        // direction count as a repeat, and insert reports it.
        EXPECT_TRUE(sets.insert(std::set<CellPos>(chain.begin(), chain.end())).second) << "a set came twice";
    }
    // Blue: 4 cells in an L, any 3 or 4 linked; the egg and the ice link nothing.
    auto has = [&](const std::set<CellPos>& cells) { return sets.count(cells) == 1; };
    EXPECT_TRUE(has({{0, 0}, {0, 1}, {1, 0}, {2, 0}}));
    EXPECT_TRUE(has({{0, 2}, {0, 3}, {0, 4}, {1, 2}, {2, 1}, {2, 2}}));  // green with its crystal and shovel
    EXPECT_TRUE(has({{1, 3}, {1, 4}, {1, 5}, {2, 4}}));
    // The egg at (1, 1) and the ice at (0, 5) may not appear in any chain, even though both have
    // monsters beside them.
    for (const auto& cells : sets) EXPECT_FALSE(cells.count({1, 1}) || cells.count({0, 5}));
}

TEST(ChainSearch, StopsAtTheLengthCap) {
    const BoardModel board = boardOf(std::vector<std::string>(8, "M0 M0 M0 M0 M0 M0"));
    // The first limit is the number of cells in a chain. All 48 cells are linked here, so far
    // longer chains exist, and a longest of exactly 5 shows that the cap is both reached and kept.
    const auto chains = ChainSearch(ChainSearch::Limits{5, 400}).Find(board);
    ASSERT_FALSE(chains.empty());
    std::size_t longest = 0;
    for (const ChainPath& chain : chains) longest = std::max(longest, chain.size());
    EXPECT_EQ(longest, 5u);
}

// ---------------------------------------------------------------- what a chain does

TEST(ChainScorer, PlaysTheBoardsRulesOnTheChain) {
    // A small board, the chain played on it and the fields of the effect that this case is about;
    // other fields are not checked.
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        ChainPath chain;
        std::function<void(const ChainScorer::Effect&)> check;
    };
    const std::string open = ". . . . . .";
    const std::vector<Case> cases = {
        {"long chain bonus",
         {"M1 M1 M1 M1 M1 M1", open, open, open, open, open, open, open},
         {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}},
         [](const ChainScorer::Effect& e) {
             // Six pieces at 100 make 600, so the length of the chain adds 300.
             EXPECT_EQ(e.points, 900);
             EXPECT_EQ(e.monsters[1], 6);
         }},
        {"crystal without shovel stays",
         {"M2 C2 M2 S0 . .", open, open, open, open, open, open, open},
         {{0, 0}, {0, 1}, {0, 2}},
         [](const ChainScorer::Effect& e) {
             // The shovel on this board has another colour and is not in the chain, so only the
             // two monsters go.
             EXPECT_EQ(e.crystals, 0);
             EXPECT_EQ(e.removed, 2);
         }},
        {"crystal with shovel goes",
         {"M2 C2 S2 . . .", open, open, open, open, open, open, open},
         {{0, 0}, {0, 1}, {0, 2}},
         [](const ChainScorer::Effect& e) {
             // The shovel is part of the chain, so crystal, shovel and monster all go.
             EXPECT_EQ(e.crystals, 1);
             EXPECT_EQ(e.removed, 3);
         }},
        {"bomb area doubles and spares the chain",
         {"M0 M1 M0 . . .", "M1 B1 M1 . . .", "M0 C0 E . . .", open, open, open, open, open},
         {{0, 1}, {1, 1}, {1, 2}},
         [](const ChainScorer::Effect& e) {
             // Chain 100 + 100 + 100, the area's four unmarked monsters 200 each; crystal and egg stay.
             EXPECT_EQ(e.points, 1100);
             // Three from the chain and four from the area: (0, 0), (0, 2), (1, 0) and (2, 0).
             EXPECT_EQ(e.removed, 7);
             EXPECT_EQ(e.monsters[0], 3);
             // The monsters at (0, 1), (1, 2) and (1, 0). The bomb has colour 1 too but is not
             // counted as a monster.
             EXPECT_EQ(e.monsters[1], 3);
         }},
        {"ice loses one layer per chain",
         {"M3 I3 M3 . . .", ". M3 . . . .", open, open, open, open, open, open},
         {{0, 0}, {1, 1}, {0, 2}},
         [](const ChainScorer::Effect& e) {
             // All three cells of the chain touch the ice, yet it loses one layer and not three.
             EXPECT_EQ(e.iceLayers, 1);
             EXPECT_EQ(e.iceBlocks, 0);
         }},
        {"last layer removes the block",
         {"M3 I1 M3 . . .", ". M3 . . . .", open, open, open, open, open, open},
         {{0, 0}, {1, 1}, {0, 2}},
         [](const ChainScorer::Effect& e) {
             EXPECT_EQ(e.iceBlocks, 1);
             // Three monsters and the removed block at 100 each.
             EXPECT_EQ(e.points, 400);
         }},
        {"clearing under an egg brings it down",
         {open, open, open, open, open, ". E . . . .", "M1 M1 M1 . . .", ". . . . . ."},
         {{6, 0}, {6, 1}, {6, 2}},
         [](const ChainScorer::Effect& e) { EXPECT_EQ(e.eggsCollected, 1); }},
        {"half way under an egg",
         {open, open, open, open, ". E . . . .", ". M0 . . . .", "M1 M1 M1 . . .", ". M2 . . . ."},
         {{6, 0}, {6, 1}, {6, 2}},
         [](const ChainScorer::Effect& e) {
             EXPECT_EQ(e.eggsCollected, 0);
             // The egg stands in row 4, three rows above the bottom, and the cleared cell (6, 1)
             // lets it sink by one of them.
             EXPECT_NEAR(e.eggDescent, 1.0 / 3.0, 1e-9);
         }},
        {"only cells beside what stays under an egg count, never across the board's edge",
         {open, open, open, open, open, ". . . . . E", "M1 M1 . . . M2", "M0 M0 M0 . M3 M4"},
         {{7, 0}, {7, 1}, {7, 2}},
         [](const ChainScorer::Effect& e) { EXPECT_EQ(e.besideEggBlockers, 0); }},
        {"cells emptied beside a crystal that stays",
         {"M1 M1 M1 C0 . .", "C2 . . . . .", open, open, open, open, open, open},
         {{0, 0}, {0, 1}, {0, 2}},
         [](const ChainScorer::Effect& e) { EXPECT_EQ(e.besideMinerals, 3); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds its own board, so nothing carries over from the case before.
        c.check(ChainScorer::Simulate(boardOf(c.rows), c.chain));
    }
}

// The simulation agrees with the board: the score a chain adds and the ice it leaves.
TEST(ChainScorer, PredictsTheScoreTheBoardGivesTheChain) {
    int checked = 0;
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        GameFixture game(mixedLevel(), seed);
        game.start();
        Bot bot(seed);
        for (int move = 0; move < 4 && !game.play().isEnded; ++move) {
            // A copy, since the board changes during the drag while the prediction and the count
            // of layers need the state before it.
            const BoardModel before = game.board().Model();
            const ChainPath chain = bot.ChooseChain(game.board(), game.stat());
            ASSERT_TRUE(isLegalChain(before, chain));
            const ChainScorer::Effect effect = ChainScorer::Simulate(before, chain);
            const int score = game.score();
            // Counts the layers of the whole board, not just of the ice near the chain, so ice
            // that loses a layer through an area is included.
            int layers = 0;
            for (int r = 0; r < 8; ++r)
                for (int c = 0; c < 6; ++c) layers += before.at(r, c).kind == Ice ? before.at(r, c).iceLayers : 0;
            game.dragThrough(chain);
            game.release();
            // The score and the ice are read after the board has settled, when everything the
            // chain set off has been counted.
            game.runUntilIdle();
            EXPECT_EQ(game.score() - score, effect.points) << "seed " << seed << ", move " << move;
            int layersAfter = 0;
            for (int r = 0; r < 8; ++r)
                for (int c = 0; c < 6; ++c)
                    if (const MonsterController* p = game.at(r, c))
                        layersAfter += p->ObjectID() == Ice ? p->ObjectColor() : 0;
            EXPECT_EQ(layers - layersAfter, effect.iceLayers) << "seed " << seed << ", move " << move;
            ++checked;
        }
    }
    // Six seeds with up to four moves give 24 at most. The floor keeps the test from passing on
    // games that ended early and compared next to nothing.
    EXPECT_GE(checked, 20);
}

// Adding a plain chain up from its cells must give exactly what playing it out on the board gives,
// on boards with ice, specials, minerals and none of them, for every chain the search offers, given
// as cell positions or as the search's own cell indices.
TEST(ChainScorer, ThePlainChainShortcutAgreesWithTheRules) {
    const std::string open = ". . . . . .";
    const std::vector<std::vector<std::string>> boards = {
        {"M0 M0 M1 M1 M2 M2", "M0 M1 M0 M2 M1 M2", "M1 M0 M0 M1 M2 M2", "M2 M2 M1 M0 M0 M1", "M0 M1 M2 M0 M1 M2",
         "M1 M1 M0 M0 M2 M2", "M2 M0 M1 M2 M0 M1", "M0 M0 M0 M1 M1 M1"},
        {"M0 I2 M0 M1 M1 M1", "M0 M0 I1 M1 # M1", "M2 M2 M0 M0 M1 M1", "M2 B2 M2 M0 C1 S1", "M0 M0 H0 M2 M2 M2",
         "M1 V1 M1 M0 M0 M0", "M2 M2 M2 I3 M1 M1", "M0 M0 M0 M1 M1 M1"},
        {"M1 M1 M1 C0 . .", "C2 M1 M1 M2 S2 .", "M0 M0 M0 M2 M2 M2", open, open, open, open, open},
    };
    // Plain chains consist of monsters alone and take no layer of ice; the others are counted as
    // played. Both counts are checked at the end, so neither way of scoring goes untested.
    int plain = 0;
    int played = 0;
    for (const auto& rows : boards) {
        const BoardModel board = boardOf(rows);
        // The facts about a board are worked out once and shared by all its chains.
        const ChainScorer::BoardFacts facts(board);
        ChainSearch search;
        const ChainSearch::Chains& found = search.FindReusing(board);
        for (std::size_t i = 0; i < found.size(); ++i) {
            const ChainPath chain = found.path(i);
            // Playing the chain out by the rules is the reference for both forms of Simulate
            // below.
            const ChainScorer::Effect byRules = ChainScorer::PlayOut(board, facts, chain);
            EXPECT_EQ(ChainScorer::Simulate(board, facts, chain), byRules);
            EXPECT_EQ(ChainScorer::Simulate(board, facts, found.cells(i), found.set(i)), byRules) << "chain " << i;
            bool special = false;
            // One piece that is not a monster is enough to take a chain out of the plain group.
            for (const auto& [r, c] : chain) special = special || board.at(r, c).kind != Monster;
            (special || byRules.iceLayers > 0 ? played : plain) += 1;
        }
    }
    EXPECT_GT(plain, 50);
    EXPECT_GT(played, 20);
}

// ---------------------------------------------------------------- choosing

TEST(Bot, PrefersTheChainThatServesTheObjectives) {
    // A board, the goals and a test of the chosen chain. The test looks for the decisive cells and
    // not for one exact path, since several paths can serve the goal equally well.
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        BotGoals goals;
        std::function<bool(const ChainPath&)> wanted;
    };
    const std::string open = ". . . . . .";
    const std::vector<Case> cases = {
        {"the colour asked for, over a longer chain",
         {"M0 M0 M0 . . .", open, open, ". . M1 M1 M1 M1", ". . . . . M1", open, open, open},
         goalsOf({{BLUE, 10}}),
         [](const ChainPath& p) {
             // The blue chain has three cells and the green group five, so length must not
             // outweigh the objective.
             return contains(p, {0, 0});
         }},
        {"crystal together with its shovel",
         {"M2 M2 M2 M2 . .", open, open, ". C2 S2 M2 . .", open, ". . M0 M0 M0 M0", open, open},
         goalsOf({{CRYSTAL, 1}}),
         [](const ChainPath& p) {
             // Both cells are required, because a crystal stays on the board unless a shovel of
             // its colour is in the same chain.
             return contains(p, {3, 1}) && contains(p, {3, 2});
         }},
        {"the chain beside the ice",
         {"M1 M1 M1 M1 M1 .", open, open, open, open, ". . I3 . . .", ". M1 M1 M1 . .", open},
         goalsOf({{CANDY, 2}}),
         [](const ChainPath& p) {
             // (6, 2) is directly below the ice, so removing it costs the ice a layer; the five
             // pieces in row 0 touch no ice.
             return contains(p, {6, 2});
         }},
        {"what stands under the egg",
         {"M1 M1 M1 M1 M1 .", open, open, open, open, ". . E . . .", ". M1 M1 M1 . .", open},
         goalsOf({{EGG, 2}}),
         [](const ChainPath& p) {
             // Below the egg only (6, 2) is occupied, so clearing it lets the egg reach row 7.
             return contains(p, {6, 2});
         }},
        {"a special and its area for points",
         {"M0 M0 M0 . . .", open, open, open, ". . M0 M2 M0 .", "M1 M1 M1 B1 M2 .", ". . M2 M0 M2 .", open},
         goalsOf({{SCORE, 5000}}),
         [](const ChainPath& p) {
             // (5, 3) is the bomb, whose area adds points that the plain chain of three in row 0
             // cannot give.
             return contains(p, {5, 3});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BoardModel board = boardOf(c.rows);
        // The bot adds some noise to its choice, so ten seeds check that a clear preference is not
        // overturned by it.
        for (std::uint64_t seed = 1; seed <= 10; ++seed) {
            const ChainPath chain = Bot(seed).ChooseChain(board, c.goals);
            EXPECT_TRUE(isLegalChain(board, chain));
            EXPECT_TRUE(c.wanted(chain)) << "seed " << seed;
        }
    }
}

TEST(Bot, VarietyComesFromItsOwnSeededGenerator) {
    // Two mirrored chains that are worth the same: the bot's noise alone decides.
    const BoardModel board = boardOf({"M0 M0 M0 M0 M0 M0", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .",
                                      ". . . . . .", ". . . . . .", "M1 M1 M1 M1 M1 M1"});
    const BotGoals goals = goalsOf({{BLUE, 10}, {GREEN, 10}});
    std::set<int> colours;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        // Two new bots with the same seed have to agree, so nothing outside the board, the goals
        // and the seed may influence the choice.
        EXPECT_EQ(Bot(seed).ChooseChain(board, goals), Bot(seed).ChooseChain(board, goals));
        const ChainPath chain = Bot(seed).ChooseChain(board, goals);
        colours.insert(board.at(chain[0].first, chain[0].second).colour);
    }
    // Over 20 seeds both rows must be chosen at least once, or the noise would not be breaking the
    // tie.
    EXPECT_EQ(colours.size(), 2u);

    // Choosing draws nothing from the game's generator.
    GameFixture game(mixedLevel(), 5);
    game.start();
    // Counted after the start, so only draws made while choosing would show. One such draw would
    // change the pieces that fall later in the game.
    const auto draws = game.engine().random().draws();
    Bot(5).ChooseChain(game.board(), game.stat());
    EXPECT_EQ(game.engine().random().draws(), draws);
}

TEST(BotSkill, EachNameSaysHowOftenItPlaysAtRandomAndHowLongItLooks) {
    struct Case {
        const char* name;
        double randomShare;
        int maxLength;
    };
    // A maximum length of 0 does not forbid chains: the expert still plays them, as the test below
    // shows with up to 12 cells.
    for (const Case& c : {Case{"expert", 0.0, 0}, Case{"good", 0.2, 8}, Case{"casual", 0.4, 6}}) {
        SCOPED_TRACE(c.name);
        const auto skill = BotSkill::Named(c.name);
        ASSERT_TRUE(skill.has_value());
        EXPECT_EQ(skill->name, c.name);
        EXPECT_EQ(skill->randomShare, c.randomShare);
        EXPECT_EQ(skill->maxLength, c.maxLength);
        EXPECT_EQ(skill->randomMaxLength, 5);
    }
    // A default BotSkill is the expert, so code that sets no skill gets the strongest player.
    EXPECT_EQ(BotSkill::Named("expert"), BotSkill{});
    EXPECT_FALSE(BotSkill::Named("novice").has_value());
    EXPECT_FALSE(BotSkill::Named("").has_value());
}

TEST(Bot, ASkillBelowExpertCapsItsChainsAndPlaysSomeTurnsAtRandom) {
    // Blue is asked for and has one chain of three; green offers many longer ones that do nothing.
    const BoardModel board = boardOf({"M0 M0 M0 . . .", ". . . . . .", "M1 M1 M1 M1 M1 M1", "M1 M1 M1 M1 M1 M1",
                                      ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . ."});
    const BotGoals goals = goalsOf({{BLUE, 10}});
    const ChainPath blue = {{0, 0}, {0, 1}, {0, 2}};
    auto isBlue = [&](const ChainPath& chain) {
        // Compared as sets, since the same three cells may be dragged from either end.
        return std::set<CellPos>(chain.begin(), chain.end()) == std::set<CellPos>(blue.begin(), blue.end());
    };
    // The share of turns that may miss the blue chain, as a lower and an upper bound, and the
    // longest chain allowed for the skill.
    struct Case {
        const char* skill;
        double lowestOffPlan, highestOffPlan;
        std::size_t longest;
    };
    // The bands surround the random shares 0.2 and 0.4 with room for chance, since 100 turns
    // rarely hit the exact share and a random turn may also land on blue. The expert plays no
    // random turns, so its bounds are both 0.
    for (const Case& c : {Case{"expert", 0.0, 0.0, 12}, Case{"good", 0.08, 0.34, 8}, Case{"casual", 0.25, 0.55, 6}}) {
        SCOPED_TRACE(c.skill);
        const BotSkill skill = *BotSkill::Named(c.skill);
        int offPlan = 0;
        const int turns = 100;
        for (std::uint64_t seed = 1; seed <= static_cast<std::uint64_t>(turns); ++seed) {
            Bot bot(seed, skill);
            const ChainPath chain = bot.ChooseChain(board, goals);
            ASSERT_TRUE(isLegalChain(board, chain));
            EXPECT_EQ(Bot(seed, skill).ChooseChain(board, goals), chain) << "seed " << seed;
            if (!isBlue(chain)) {
                ++offPlan;
                // A planned turn picks blue, so any other chain comes from a random turn and keeps
                // to the shorter limit for those, whatever the skill's own cap is.
                EXPECT_LE(chain.size(), 5u) << "a random chain has 3 to 5 cells";
            }
        }
        // With 100 turns, a bound of 0.08 means at least 8 turns off plan.
        EXPECT_GE(offPlan, c.lowestOffPlan * turns);
        EXPECT_LE(offPlan, c.highestOffPlan * turns);

        // On a board of one colour no chain is longer than the skill looks.
        const BoardModel full = boardOf(std::vector<std::string>(8, "M0 M0 M0 M0 M0 M0"));
        // Every chain on this board serves the blue goal and longer ones serve it better, so the
        // cap is what holds the length down.
        for (std::uint64_t seed = 1; seed <= 2; ++seed)
            EXPECT_LE(Bot(seed, skill).ChooseChain(full, goalsOf({{BLUE, 40}})).size(), c.longest);
    }
}

// ---------------------------------------------------------------- whole games

TEST(BotGame, SameSeedPlaysTheSameGameAndSeedsDiffer) {
    const LevelFiles files(mixedLevel());
    const BotGame::Result first = play(files, 7);
    const BotGame::Result again = play(files, 7);
    // Comparing the JSON covers all the values it reports at once.
    EXPECT_EQ(BotGame::ResultJson(first), BotGame::ResultJson(again));
    EXPECT_FALSE(first.outOfFrames);
    EXPECT_GT(first.chains, 0);
    std::set<std::string> games = {BotGame::ResultJson(first)};
    for (std::uint64_t seed = 8; seed <= 10; ++seed) games.insert(BotGame::ResultJson(play(files, seed)));
    // Seeds 7 to 10 must give four different results; two equal ones would merge in the set.
    EXPECT_EQ(games.size(), 4u);
}

TEST(BotGame, ReportsTheEndOfTheLevel) {
    LevelSpec easy = mixedLevel();
    easy.limit = 20;
    // Clears the blue and ice goals taken over from mixedLevel, so that six green pieces are
    // enough to win.
    easy.objectives = {};
    easy.objectives[GREEN] = 6;
    easy.stars = {100, 200, 300};
    const LevelFiles files(easy);
    const BotGame::Result won = play(files, 3);
    ASSERT_TRUE(won.won);
    // A move or two wins it: the rest of the 25 moves is left when it ends, then spent on stars.
    EXPECT_GE(won.limitLeft, 20);
    EXPECT_EQ(won.stars, 3);
    // A full blast of a bonus star is worth 9 * 300 = 2700. Half of that for 25 moves is 33750,
    // which leaves room for blasts that meet empty cells.
    EXPECT_GT(won.score, 25 * 2700 / 2);
    EXPECT_LT(won.frames, static_cast<std::uint64_t>(BotGame::kMaxFrames));

    LevelSpec hopeless = mixedLevel();
    hopeless.limit = 1;
    hopeless.objectives[BLUE] = 200;
    // The temporary LevelFiles lives until play has returned, so its folder is there for the whole
    // game.
    const BotGame::Result lost = play(LevelFiles(hopeless), 3);
    EXPECT_FALSE(lost.won);
    EXPECT_FALSE(lost.outOfFrames);
    EXPECT_EQ(lost.stars, 0);
    EXPECT_EQ(lost.limitLeft, 0);
    // A limit of 1 gives six turns, just as the limit of 20 above gives 25: five more than the
    // level states.
    EXPECT_EQ(lost.chains, 6);
}

TEST(BotGame, EndsAtTheFrameBoundAsLost) {
    const LevelFiles files(mixedLevel());
    const BotGame::Result cut = play(files, 7, 400);
    EXPECT_TRUE(cut.outOfFrames);
    EXPECT_FALSE(cut.won);
    EXPECT_EQ(cut.stars, 0);
    EXPECT_GE(cut.frames, 400u);
    // Here the count may pass the bound by less than 120 frames, or two seconds, while a wait of
    // the bot has to stop exactly on it, as the next test requires.
    EXPECT_LT(cut.frames, 400u + 120u);
}

// The bound holds inside the bot's waits as well: a long think before a chain or a slow drag stops
// at the bound to the frame.
TEST(BotGame, StopsAtTheFrameBoundEvenInTheMiddleOfAWait) {
    const LevelFiles files(mixedLevel());
    struct Case {
        const char* name;
        double cellSeconds, chainSeconds;
    };
    // A wait of 60 s is 3600 frames, far more than the 400 allowed, so the bound falls inside a
    // pause before a chain in the first case and inside a drag in the second.
    for (const Case& c : {Case{"thinking", 0.1, 60.0}, Case{"dragging", 60.0, 0.0}}) {
        SCOPED_TRACE(c.name);
        SimOptions options = optionsFor(files);
        options.secondsPerCell = c.cellSeconds;
        options.secondsBetweenChains = c.chainSeconds;
        const BotGame::Result cut = play(files, 7, 400, options);
        EXPECT_TRUE(cut.outOfFrames);
        EXPECT_FALSE(cut.won);
        EXPECT_EQ(cut.frames, 400u);
    }
}

TEST(BotGame, ACasualGameIsItsOwnAndRepeatsWithItsSeed) {
    const LevelFiles files(mixedLevel());
    SimOptions casual = optionsFor(files);
    casual.skill = *BotSkill::Named("casual");
    casual.secondsBetweenChains = 2.0;
    const BotGame::Result first = play(files, 7, BotGame::kMaxFrames, casual);
    EXPECT_EQ(BotGame::ResultJson(play(files, 7, BotGame::kMaxFrames, casual)), BotGame::ResultJson(first));
    // The same seed with default options is a game by the expert with the standard pauses, so the
    // result has to differ.
    EXPECT_NE(BotGame::ResultJson(play(files, 7)), BotGame::ResultJson(first));
    EXPECT_FALSE(first.outOfFrames);
}
