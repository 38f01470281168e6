#include <gtest/gtest.h>

#include <string>

#include "support/ChildProcess.h"
#include "support/JsonReader.h"
#include "support/LevelFiles.h"

namespace {

// A tool that drives the simulator through a pipe sends a command, reads the answer and decides
// what to send next, with the simulator's input still open: each dump and each error line must
// reach it as soon as it is written.
TEST(ScriptPipe, EveryDumpAndErrorLineIsAnsweredBeforeTheNextCommand) {
    LevelFiles data(fiveColourLevel(kMixedBoard));
    ChildProcess sim(LINKLINGS_SIM, {"--data", data.folder().string(), "--script", "-"});
    ASSERT_TRUE(sim.started());

    ASSERT_TRUE(sim.send("dump"));
    const auto first = sim.readLine(20000);
    ASSERT_TRUE(first) << "no answer to the first dump while the input is open";
    const int startFrame = JsonValue::parse(*first)["frame"].asInt();

    // The next command depends on the answer, as a tool's would.
    ASSERT_TRUE(sim.send(JsonValue::parse(*first)["started"].asBool() ? "frames 30" : "frames 1"));
    ASSERT_TRUE(sim.send("dump"));
    const auto second = sim.readLine(20000);
    ASSERT_TRUE(second);
    EXPECT_EQ(JsonValue::parse(*second)["frame"].asInt(), startFrame + 30);

    ASSERT_TRUE(sim.send("tap NoSuchButton"));
    const auto error = sim.readErrorLine(20000);
    ASSERT_TRUE(error) << "no answer to a bad line while the input is open";
    EXPECT_EQ(*error, "linklings-sim: line 4: no button \"NoSuchButton\" is showing");
    EXPECT_EQ(sim.wait().status, 2);
}

}  // namespace
