/*
 * Feeds SDL mouse, finger, key and window events to the game and checks that they act as a player
 * would expect. For chains, the same level and seed are first played without a window by the
 * simulator, and the board, score and other results read from its dump are what the window must
 * reach. Events are pushed into SDL's queue and take effect when a frame is run, so each test
 * pushes, runs a frame and then looks. Presses on buttons are checked by whether the level is
 * paused.
 */
#include "support/WindowFixture.h"

#include "platform/GameObject.h"
#include "play/GameplayController.h"
#include "scenes/game/GameSceneController.h"
#include "sim/DataFolder.h"
#include "sim/SimOptions.h"
#include "support/ChainFinder.h"
#include "support/JsonReader.h"

namespace {

// What a chain leaves behind, as the simulator's dump tells it.
struct Outcome {
    std::string board;
    int score = 0;
    int limit = 0;
    std::vector<int> collected;
    int frame = 0;
};

// The rows are joined with line ends, so boards that differ are compared as one text and a failure
// shows them whole.
Outcome outcomeOf(const std::string& dump) {
    const JsonValue v = JsonValue::parse(dump);
    Outcome o;
    for (const std::string& row : v["board"].strings()) o.board += row + "\n";
    o.score = v["score"].asInt();
    o.limit = v["limitCount"].asInt();
    o.collected = v["collected"].ints();
    o.frame = v["frame"].asInt();
    return o;
}

// A chain of four or more found on the level's first board, dragged by the simulator, and what
// the board, score and limit were once it settled: what the window must reproduce.
struct ChainInTheSimulator : Outcome {
    std::vector<std::pair<int, int>> chain;
};

// The result comes back through a parameter because the ASSERT macros need a function that returns
// void. They leave only this function, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop
// as well.
void dragInTheSimulator(int level, std::uint64_t seed, ChainInTheSimulator& result) {
    SimOptions sim;
    sim.dataFolder = defaultDataFolder();
    sim.level = level;
    sim.seed = seed;
    std::string problem;
    auto headless = GameSession::open(sim, problem);
    ASSERT_TRUE(headless) << problem;
    ASSERT_TRUE(headless->runUntilStarted());
    result.chain = findChain(*headless->scene().board, 4);
    ASSERT_GE(result.chain.size(), 3u);
    headless->drag(result.chain);
    headless->runUntilSettled();
    // Only the Outcome part is assigned, so the chain stored above stays.
    static_cast<Outcome&>(result) = outcomeOf(headless->dump());
}

}  // namespace

// Both games start from the same level and seed, so their first boards are alike and the
// simulator's chain can be dragged in the window cell by cell.
TEST_F(WindowTest, AChainDraggedWithSdlMouseEventsEndsAsTheSimulatorsDrag) {
    for (int level : {1, 21}) {
        SCOPED_TRACE("level " + std::to_string(level));
        ChainInTheSimulator expected;
        ASSERT_NO_FATAL_FAILURE(dragInTheSimulator(level, 7, expected));
        const auto& chain = expected.chain;

        open(level, 7);
        ASSERT_TRUE(session().runUntilStarted());
        pushMouse(SDL_MOUSEBUTTONDOWN, windowPointOf(session().cellCentre(chain[0].first, chain[0].second)));
        session().frame();
        // One frame is run for each cell. The number of frames is compared at the end too, so
        // moving several cells in one frame would show up as a difference.
        for (std::size_t i = 1; i < chain.size(); ++i) {
            pushMouse(SDL_MOUSEMOTION, windowPointOf(session().cellCentre(chain[i].first, chain[i].second)));
            session().frame();
        }
        pushMouse(SDL_MOUSEBUTTONUP, windowPointOf(session().cellCentre(chain.back().first, chain.back().second)));
        session().frame();
        session().runUntilSettled();
        const Outcome seen = outcomeOf(session().dump());

        EXPECT_EQ(seen.board, expected.board);
        EXPECT_EQ(seen.score, expected.score);
        // Two games in which nothing happened would also be equal; a score above 0 shows that the
        // chain really counted.
        EXPECT_GT(seen.score, 0);
        EXPECT_EQ(seen.limit, expected.limit);
        EXPECT_EQ(seen.collected, expected.collected);
        EXPECT_EQ(seen.frame, expected.frame);
        app_.reset();
    }
}

TEST_F(WindowTest, APressOnAButtonClicksItAndNeverReachesTheBoard) {
    open();
    ASSERT_TRUE(session().runUntilStarted());
    GameplayController& play = *session().scene().play;
    // Canvas points are measured from the centre with y upwards: in a 480 x 800 window (200, -318)
    // is the window point (440, 718).
    clickCanvas(200.0f, -318.0f);  // the pause button
    EXPECT_TRUE(play.isPaused);
    engine().runFrames(40);  // the popup has opened
    EXPECT_TRUE(session().scene().flow->PausePopup->activeInHierarchy());

    // The shade holds presses outside the popup's buttons: the board under it sees none.
    clickCanvas(-150.0f, -200.0f);
    EXPECT_TRUE(play.isPaused);
    EXPECT_TRUE(play.SelectedMonsterList.empty());

    clickCanvas(0.0f, 40.0f);  // "Resume"
    EXPECT_FALSE(play.isPaused);
}

TEST_F(WindowTest, AButtonHeldDownSitsLowerWithItsLabel) {
    open();
    ASSERT_TRUE(session().runUntilStarted());
    const std::uint64_t button = engine().find("PauseButton")->id();
    // Collects the heights of the button's own items and those of its direct children, in drawing
    // order, so that two lists can be compared item by item.
    auto heights = [&] {
        std::vector<float> ys;
        for (const DrawItem& item : window().shownList())
            if (item.objectId == button ||
                engine().findById(item.objectId)->transform().parent() == &engine().findById(button)->transform())
                ys.push_back(item.y);
        return ys;
    };
    const auto resting = heights();
    ASSERT_FALSE(resting.empty());  // the button's picture, and its label where it has one
    pushMouse(SDL_MOUSEBUTTONDOWN, {440, 718});
    session().frame();
    const auto held = heights();
    ASSERT_EQ(held.size(), resting.size());
    // Window heights grow downwards, so 3 more means lower. The picture and the label must move by
    // the same amount.
    for (std::size_t i = 0; i < held.size(); ++i) EXPECT_FLOAT_EQ(held[i], resting[i] + 3.0f);
    pushMouse(SDL_MOUSEBUTTONUP, {440, 718});
    session().frame();
    session().frame();
    // Two frames after the release everything must be back exactly where it was, with no offset
    // left over.
    EXPECT_EQ(heights(), resting);
}

TEST_F(WindowTest, APressThatLeavesTheButtonBeforeItsReleaseDoesNotClick) {
    open();
    ASSERT_TRUE(session().runUntilStarted());
    const SDL_Point pause{440, 718};
    pushMouse(SDL_MOUSEBUTTONDOWN, pause);
    session().frame();
    pushMouse(SDL_MOUSEMOTION, {300, 718});
    // The move and the release are handled in the same frame, 140 points left of the press, so the
    // release must be judged at its own place and not at that of the press.
    pushMouse(SDL_MOUSEBUTTONUP, {300, 718});
    session().frame();
    EXPECT_FALSE(session().scene().play->isPaused);
}

TEST_F(WindowTest, TheBackKeyPausesAndWindowFocusLossPausesALevelInPlay) {
    open();
    ASSERT_TRUE(session().runUntilStarted());
    GameplayController& play = *session().scene().play;
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&key);
    session().frame();
    EXPECT_TRUE(play.isPaused);
    // SDL copies an event when it is pushed, so the same one can be sent again. The second press
    // resumes the game, which also leaves it running for the focus check below.
    SDL_PushEvent(&key);
    session().frame();
    EXPECT_FALSE(play.isPaused);

    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&focus);
    session().frame();
    EXPECT_TRUE(play.isPaused);
    SDL_PushEvent(&focus);  // a second loss keeps it paused, it does not toggle back
    session().frame();
    EXPECT_TRUE(play.isPaused);
}

TEST_F(WindowTest, ClosingTheWindowEndsTheGame) {
    open();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // The step is called directly because its result is what tells the caller to stop: false ends
    // the game.
    EXPECT_FALSE(app_->step());
}

TEST_F(WindowTest, NextLeadsToTheMapWithTheNextLevelsDialogOpen) {
    open(4);
    ASSERT_TRUE(session().runUntilStarted());
    // The level is left without being finished; from level 4 the dialog must open for level 5.
    session().scene().flow->NextLevel();
    engine().runSeconds(3.0);  // the loading screen, then the map
    EXPECT_EQ(engine().activeScene(), "LevelSelect");
    const JsonValue dump = JsonValue::parse(session().dump());
    EXPECT_EQ(dump["scene"].asString(), "LevelSelect");
    EXPECT_EQ(dump["map"]["dialog"].asInt(), 5);
}

namespace {

// SDL gives finger positions as parts of the window from 0 to 1, so points are divided by its
// size: (440, 718) in 480 x 800 becomes about (0.917, 0.898). All fingers share one touch device
// and differ only by their id.
void pushFinger(SdlBackend& window, Uint32 type, SDL_FingerID finger, SDL_Point at) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = static_cast<float>(at.x) / static_cast<float>(window.pointWidth());
    e.tfinger.y = static_cast<float>(at.y) / static_cast<float>(window.pointHeight());
    e.tfinger.pressure = 1.0f;
    SDL_PushEvent(&e);
}

}  // namespace

TEST_F(WindowTest, AChainDrawnWithAFingerIgnoresASecondFinger) {
    ChainInTheSimulator expected;
    ASSERT_NO_FATAL_FAILURE(dragInTheSimulator(1, 3, expected));
    const auto& chain = expected.chain;

    open(1, 3);
    ASSERT_TRUE(session().runUntilStarted());
    // The lambda hides the function of the same name, so the call inside needs the leading colons;
    // without them the name would mean the lambda itself.
    auto pushFinger = [this](Uint32 type, SDL_FingerID finger, SDL_Point at) {
        ::pushFinger(window(), type, finger, at);
    };
    auto cell = [&](std::size_t i) { return windowPointOf(session().cellCentre(chain[i].first, chain[i].second)); };
    pushFinger(SDL_FINGERDOWN, 7, cell(0));
    session().frame();
    for (std::size_t i = 1; i < chain.size(); ++i) {
        // It comes down after the chain has begun and before its first move, when a game that
        // followed the newest finger would lose the chain.
        if (i == 1) pushFinger(SDL_FINGERDOWN, 8, {20, 20});  // a second finger elsewhere: ignored
        pushFinger(SDL_FINGERMOTION, 7, cell(i));
        session().frame();
    }
    pushFinger(SDL_FINGERUP, 7, cell(chain.size() - 1));
    session().frame();
    // The second finger is lifted after the first, when no chain is being drawn, and this must
    // change nothing either.
    pushFinger(SDL_FINGERUP, 8, {20, 20});
    session().runUntilSettled();
    const Outcome seen = outcomeOf(session().dump());
    EXPECT_EQ(seen.board, expected.board);
    EXPECT_EQ(seen.score, expected.score);
    EXPECT_GT(seen.score, 0);
    EXPECT_EQ(seen.collected, expected.collected);
}

// A browser's touchcancel (the phone took the gesture over) comes from SDL as a lifted finger; the
// page marks the finger cancelled first, and then the chain is dropped and no button clicks.
TEST_F(WindowTest, ACancelledTouchDropsTheChainAndClicksNoButton) {
    // Only the chain is used from the simulator's game; the results are compared with the window's
    // own state before the touch.
    ChainInTheSimulator drawn;
    ASSERT_NO_FATAL_FAILURE(dragInTheSimulator(1, 3, drawn));
    open(1, 3);
    ASSERT_TRUE(session().runUntilStarted());
    const Outcome before = outcomeOf(session().dump());
    auto cell = [&](std::size_t i) {
        return windowPointOf(session().cellCentre(drawn.chain[i].first, drawn.chain[i].second));
    };
    pushFinger(window(), SDL_FINGERDOWN, 7, cell(0));
    session().frame();
    for (std::size_t i = 1; i < drawn.chain.size(); ++i) {
        pushFinger(window(), SDL_FINGERMOTION, 7, cell(i));
        session().frame();
    }
    GameplayController& play = *session().scene().play;
    // Shows that the whole chain was selected, so that an empty selection later means it was
    // dropped and not that it never began.
    EXPECT_EQ(play.SelectedMonsterList.size(), drawn.chain.size());
    // The mark must come before the lift: a lift handled without it would play the chain. No frame
    // is run between the two.
    window().cancelTouch(7);
    pushFinger(window(), SDL_FINGERUP, 7, cell(drawn.chain.size() - 1));
    session().frame();
    session().runUntilSettled();
    const Outcome after = outcomeOf(session().dump());
    EXPECT_TRUE(play.SelectedMonsterList.empty());
    EXPECT_EQ(after.board, before.board);
    EXPECT_EQ(after.score, 0);
    // An unchanged limit shows that the dropped chain did not use up a move either.
    EXPECT_EQ(after.limit, before.limit);

    // The pause button pressed and cancelled stays unpressed; the next touch plays as ever.
    const SDL_Point pause{static_cast<int>(static_cast<float>(window().pointWidth()) * 0.5f + 200.0f),
                          static_cast<int>(static_cast<float>(window().pointHeight()) * 0.5f + 318.0f)};
    pushFinger(window(), SDL_FINGERDOWN, 8, pause);
    session().frame();
    window().cancelTouch(8);
    pushFinger(window(), SDL_FINGERUP, 8, pause);
    session().frame();
    EXPECT_FALSE(play.isPaused);
    // The same press without a cancel does pause, which proves that the point is on the button and
    // that the mark on finger 8 does not affect finger 9.
    pushFinger(window(), SDL_FINGERDOWN, 9, pause);
    session().frame();
    pushFinger(window(), SDL_FINGERUP, 9, pause);
    session().frame();
    EXPECT_TRUE(play.isPaused);
}
