#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "support/SimProcess.h"

// The simulator's output for the runs of tests/replays/cases.txt, byte for byte as recorded:
// board reports, scripted replays with a dump after every step, and bot games on levels of moves
// with ice and specials, of time, of eggs and of crystals. A change that only makes the game
// faster must leave every byte alone; one meant to change play remakes them with record.sh.
namespace {

const std::string kFolder = std::string(LINKLINGS_TEST_DIR) + "/replays";

struct RecordedRun {
    std::string name;
    std::vector<std::string> args;
};

std::string scriptPath(const std::string& name) {
    std::string path = kFolder;
    path += '/';
    path += name;
    return path;
}

std::vector<RecordedRun> recordedRuns() {
    std::vector<RecordedRun> runs;
    std::ifstream table(kFolder + "/cases.txt");
    for (std::string line; std::getline(table, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        RecordedRun run;
        words >> run.name;
        run.args = {"--data", kFolder + "/data"};
        for (std::string word; words >> word;) run.args.push_back(word.ends_with(".txt") ? scriptPath(word) : word);
        runs.push_back(run);
    }
    return runs;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void PrintTo(const RecordedRun& run, std::ostream* out) { *out << run.name; }

class ReplayRecord : public testing::TestWithParam<RecordedRun> {};

TEST_P(ReplayRecord, OutputIsByteForByteAsRecorded) {
    const RecordedRun& run = GetParam();
    const std::string expected = readFile(kFolder + "/" + run.name + ".out");
    ASSERT_FALSE(expected.empty()) << "no recording " << run.name << ".out";
    const SimRun actual = runSim(run.args);
    ASSERT_EQ(actual.status, 0) << actual.err;
    if (actual.out == expected) return;
    // Name the first line that differs rather than printing two long texts.
    const auto want = SimRun::lines(expected);
    const auto got = SimRun::lines(actual.out);
    std::size_t i = 0;
    while (i < want.size() && i < got.size() && want[i] == got[i]) ++i;
    ADD_FAILURE() << run.name << ": output differs from line " << i + 1
                  << "\n  recorded: " << (i < want.size() ? want[i] : "(end)")
                  << "\n  now:      " << (i < got.size() ? got[i] : "(end)");
}

TEST(ReplayRecordTable, ListsRunsOfEveryMode) {
    std::string modes;
    for (const RecordedRun& run : recordedRuns())
        for (const std::string& arg : run.args)
            if (arg == "--board" || arg == "--script" || arg == "--autoplay") modes += arg;
    EXPECT_NE(modes.find("--board"), std::string::npos);
    EXPECT_NE(modes.find("--script"), std::string::npos);
    EXPECT_NE(modes.find("--autoplay"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Runs, ReplayRecord, testing::ValuesIn(recordedRuns()),
                         [](const testing::TestParamInfo<RecordedRun>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

}  // namespace
