/*
 * Runs the built game and simulator as child processes and judges them by exit status, output and
 * files, as a caller in a shell would. runWith writes the script to a file, starts the program
 * through the shell and gathers the result in a SimRun. Tests that compare the two programs give
 * both the same script and match their dumps as text, leaving out the log. Other tests cover
 * screenshots, refused command lines and a script that quits.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "support/JsonReader.h"
#include "support/SimProcess.h"
#include "support/TempFolder.h"
#include "support/WindowFixture.h"

namespace {

// Runs `program` with a script on its standard input, with no display and no sound card.
SimRun runWith(const std::string& program, const std::vector<std::string>& args, const std::string& script,
               const TempFolder& folder) {
    // Sets the variables in the test's own environment, which the child inherits through popen;
    // `env` below only adds the two folders.
    useOffscreenSdl();
    const auto in = folder.path() / "script.txt";
    const auto err = folder.path() / "err.txt";
    // The unnamed stream is closed at the end of this statement, so the script is complete on disk
    // before the child reads it. Another run in the same folder overwrites it.
    std::ofstream(in) << script;
    // The player's own data folder is a fresh one, so a test can see whether anything was saved.
    const auto home = folder.path() / "home";
    std::string command = "env HOME=" + shellQuoted(home.string()) +
                          " XDG_DATA_HOME=" + shellQuoted((home / ".local" / "share").string()) + " " +
                          shellQuoted(program);
    for (const std::string& arg : args) command += " " + shellQuoted(arg);
    // Standard error goes to a file because popen gives just one pipe, used here for standard
    // output. Every path and argument is quoted, so the shell sees only the redirections as
    // syntax.
    command += " <" + shellQuoted(in.string()) + " 2>" + shellQuoted(err.string());
    SimRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
    // pclose waits for the child to end, so the error file is complete when it is read below. A
    // child that did not exit normally is reported as -1.
    const int raw = ::pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream errIn(err);
    std::ostringstream text;
    text << errIn.rdbuf();
    run.err = text.str();
    return run;
}

// A dump without its log lines, which tell what the window found missing.
std::string withoutLog(const std::string& dump) {
    // Everything from the log on is cut, the closing brace too: {"a": 1, "log": []} becomes {"a":
    // 1. The rest is good for comparing as text but no longer parses as JSON. A dump without a log
    // comes back whole.
    const auto at = dump.find(", \"log\": ");
    return at == std::string::npos ? dump : dump.substr(0, at);
}

}  // namespace

TEST(GameProcess, AScriptPlaysInTheWindowAsInTheSimulator) {
    TempFolder folder;
    // The three dumps show the opening board, the state after the drag, and the state after a
    // second spent paused.
    const std::string script = "dump\ndrag 3,0 4,0 4,1 5,0\ndump\npause\nseconds 1\ndump\n";
    const std::vector<std::string> args = {"--level", "1", "--seed", "1", "--script", "-"};
    const SimRun game = runWith(LINKLINGS_GAME, args, script, folder);
    const SimRun sim = runWith(LINKLINGS_SIM, args, script, folder);
    ASSERT_EQ(game.status, 0) << game.err;
    ASSERT_EQ(sim.status, 0) << sim.err;
    const auto gameLines = game.outLines();
    const auto simLines = sim.outLines();
    ASSERT_EQ(gameLines.size(), 3u);
    ASSERT_EQ(simLines.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(withoutLog(gameLines[i]), withoutLog(simLines[i])) << "dump " << i;
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "home" / ".local" / "share" / "Linklings"))
        << "a script keeps its progress in memory, away from the player's";
}

// Paced at 60 frames a second and heard through the sound device, a script plays the same game,
// and its dumps still list every sound the game asked for.
TEST(GameProcess, ARealtimeScriptIsHeardAndDumpsAsTheSimulatorDoes) {
    TempFolder folder;
    const std::string script = "drag 3,0 4,0 4,1 5,0\ndump\n";
    const std::vector<std::string> args = {"--level", "1", "--seed", "1", "--script", "-"};
    // Only the game gets --realtime; the simulator runs the plain arguments and serves as the
    // reference.
    std::vector<std::string> realtime = args;
    realtime.push_back("--realtime");
    const SimRun game = runWith(LINKLINGS_GAME, realtime, script, folder);
    const SimRun sim = runWith(LINKLINGS_SIM, args, script, folder);
    ASSERT_EQ(game.status, 0) << game.err;
    ASSERT_EQ(sim.status, 0) << sim.err;
    ASSERT_EQ(game.outLines().size(), 1u);
    EXPECT_EQ(withoutLog(game.outLines()[0]), withoutLog(sim.outLines().at(0)));
    EXPECT_FALSE(JsonValue::parse(game.outLines()[0])["sounds"].strings().empty());
}

TEST(GameProcess, ShotWritesTheFrameAsAPngAndABadShotLineStopsTheRun) {
    TempFolder folder;
    // Nothing here creates "screens", so the test also requires the shot to make the missing
    // folder.
    const auto png = folder.path() / "screens" / "start.png";
    const SimRun ok =
        runWith(LINKLINGS_GAME, {"--script", "-", "--from-start"}, "shot " + png.string() + "\ndump\n", folder);
    ASSERT_EQ(ok.status, 0) << ok.err;
    std::ifstream file(png, std::ios::binary);
    // Zeroed first, so a missing or empty file fails the comparison instead of reading stray
    // memory. The PNG signature has one byte before the letters, hence magic + 1.
    char magic[8] = {};
    file.read(magic, 8);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    EXPECT_FALSE(JsonValue::parse(ok.outLines().at(0))["started"].asBool()) << "--from-start runs before play starts";

    // The shot on the second line has no file name, and the message has to count script lines from
    // 1.
    const SimRun bad = runWith(LINKLINGS_GAME, {"--script", "-"}, "frames 1\nshot\n", folder);
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.errLines(), std::vector<std::string>{"linklings: line 2: cannot run \"shot\""});
}

TEST(GameProcess, ABadCommandLineIsOneLineAndStatusTwo) {
    TempFolder folder;
    // The first element spells out its type so that the list's type can be deduced; the bare
    // braces after it convert to the same vector.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--level", "0"},
                                                 {"--nonsense"},
                                                 {"--script"},
                                                 {"--level", "999", "--script", "-"}}) {
        const SimRun run = runWith(LINKLINGS_GAME, args, "", folder);
        EXPECT_EQ(run.status, 2) << args[0];
        EXPECT_EQ(run.errLines().size(), 1u) << run.err;
        EXPECT_TRUE(run.err.starts_with("linklings: ")) << run.err;
    }
    const SimRun help = runWith(LINKLINGS_GAME, {"--help"}, "", folder);
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("usage: linklings")) << help.out;
    const SimRun version = runWith(LINKLINGS_GAME, {"--version"}, "", folder);
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.out.starts_with("linklings ")) << version.out;
}

// The home screen's back key quits the game; in a script that ends the run, so a script can check
// it: the commands after it are not run.
TEST(GameProcess, AQuitEndsTheScriptWithStatusZero) {
    TempFolder folder;
    const struct {
        const char* program;
        std::vector<std::string> args;
    } cases[] = {{LINKLINGS_GAME, {"--script", "-"}}, {LINKLINGS_SIM, {"--from-start", "--script", "-"}}};
    // The game opens at the start-up screen when no level is named, while the simulator is given
    // --from-start to do so. After 3.1 seconds both must have reached HomeScene, where the back
    // key quits, so the first dump is the one line expected.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        const SimRun run = runWith(c.program, c.args, "seconds 3.1\ndump\nkey back\ndump\nframes 1\n", folder);
        EXPECT_EQ(run.status, 0) << run.err;
        ASSERT_EQ(run.outLines().size(), 1u) << "nothing runs after the quit";
        EXPECT_EQ(JsonValue::parse(run.outLines()[0])["scene"].asString(), "HomeScene");
    }
}
