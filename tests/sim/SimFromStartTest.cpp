/*
 * Plays the simulator from its start-up screen with --from-start, through the home screen and the
 * level map into a level and back. Each scripted test writes its commands into the data folder,
 * runs them in one process and checks the dumps or the error line that come out. The waits in the
 * scripts matter, because tapping a button that is not yet showing ends the run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/FrontGame.h"
#include "support/SimProcess.h"

namespace {

// The stream is a temporary, closed at the end of its statement, so the whole text is on disk
// before the path is handed to the simulator. A second call with the same data replaces the first
// script.
std::string writeScript(const FrontData& data, const std::string& text) {
    const auto path = data.folder() / "script.txt";
    std::ofstream(path) << text;
    return path.string();
}

TEST(SimFromStart, AScriptPlaysTheWholeGameFromTheStartUpScreen) {
    FrontData data;
    // PlayButton is tapped twice with different effect: on the home screen it leads to the map,
    // and in the dialog opened by Level-1 it starts the level. The drag then wins the level, and
    // NextButton and AdClose lead back to the map for the last dump.
    const std::string script = writeScript(data,
                                           "dump\n"
                                           "seconds 3.1\n"
                                           "dump\n"
                                           "tap PlayButton\n"
                                           "seconds 1.2\n"
                                           "dump\n"
                                           "tap Level-1\n"
                                           "seconds 0.6\n"
                                           "dump\n"
                                           "tap PlayButton\n"
                                           "seconds 3.2\n"
                                           "drag 0,0 0,1 0,2\n"
                                           "seconds 1.5\n"
                                           "tap NextButton\n"
                                           "seconds 1.2\n"
                                           "tap AdClose\n"
                                           "seconds 1.2\n"
                                           "dump\n");
    const SimRun run = runSim({"--data", data.folder().string(), "--from-start", "--script", script});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto d = run.dumps();
    ASSERT_EQ(d.size(), 5u);
    EXPECT_EQ(d[0]["scene"].asString(), "Loading");
    EXPECT_EQ(d[1]["scene"].asString(), "HomeScene");
    EXPECT_EQ(d[1]["buttons"].strings(),
              (std::vector<std::string>{"PlayButton", "TutorialButton", "RateButton", "SoundButton"}));
    EXPECT_EQ(d[2]["scene"].asString(), "LevelSelect");
    EXPECT_EQ(d[2]["map"]["unlocked"].ints(), std::vector<int>{1});
    EXPECT_EQ(d[2]["map"]["marker"].asInt(), 1);
    EXPECT_TRUE(d[2]["map"]["dialog"].isNull());
    EXPECT_EQ(d[3]["map"]["dialog"].asInt(), 1);
    // With the dialog open, only its own buttons are listed; those of the map behind it are not.
    EXPECT_EQ(d[3]["buttons"].strings(), (std::vector<std::string>{"PlayButton", "CloseButton"}));
    EXPECT_EQ(d[4]["scene"].asString(), "LevelSelect");
    // Returning from the win opens the dialog of level 2 with no tap on the map.
    EXPECT_EQ(d[4]["map"]["dialog"].asInt(), 2);
    EXPECT_EQ(d[4]["map"]["unlocked"].ints(), (std::vector<int>{1, 2}));
    // Level 1 is the only level won, so the map's total equals its saved stars.
    EXPECT_EQ(d[4]["map"]["starTotal"].asInt(), 2);
    EXPECT_EQ(d[4]["store"]["LevelStar-1"].asInt(), 2);
    EXPECT_TRUE(d[0]["map"].isNull()) << "the map's state only on the map";
}

TEST(SimFromStart, TappingAButtonThatIsNotShowingIsAnError) {
    FrontData data;
    // After 3.1 seconds the home screen is up, as in the test above, and Level-1 belongs to the
    // map. The run stops at that tap, so the second dump is never written.
    const std::string script = writeScript(data, "seconds 3.1\ndump\ntap Level-1\ndump\n");
    const SimRun run = runSim({"--data", data.folder().string(), "--from-start", "--script", script});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.outLines().size(), 1u) << "the dump before the bad line is written";
    ASSERT_EQ(run.errLines().size(), 1u);
    EXPECT_EQ(run.errLines()[0], "linklings-sim: line 3: no button \"Level-1\" is showing");
}

// No data folder is given, so the refusal must come from the pair of options alone.
TEST(SimFromStart, FromStartGoesWithScriptOnly) {
    const SimRun run = runSim({"--from-start", "--board"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("--from-start goes with --script"), std::string::npos);
}

}  // namespace
