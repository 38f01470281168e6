// The simulator's script language on the real game scene of level 1. A session is kept across
// inputs (a fresh one when the last input left the scene), so the fuzzer meets boards in every
// state. Waits are bounded here only to keep each input quick; their parsing is fuzzed as it is.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "play/GameplayController.h"
#include "sim/DataFolder.h"
#include "sim/GameSession.h"
#include "sim/ScriptRunner.h"
#include "sim/SimOptions.h"

namespace {

constexpr double kLongestWait = 5.0;  // seconds, or frames / 60

std::unique_ptr<GameSession> session;
int inputsOnSession = 0;

GameSession& freshEnoughSession() {
    const bool usable = session && session->scene().flow && ++inputsOnSession < 200;
    if (usable) return *session;
    session.reset();
    SimOptions options;
    options.dataFolder = defaultDataFolder();
    options.level = 1;
    std::string problem;
    session = GameSession::open(options, problem);
    if (!session || !session->runUntilStarted()) __builtin_trap();
    inputsOnSession = 0;
    return *session;
}

// Drops waits longer than kLongestWait; every other line goes through unchanged.
std::string boundedWaits(const std::string& script) {
    std::istringstream in(script);
    std::string out;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string verb;
        double amount = 0.0;
        words >> verb;
        if ((verb == "frames" || verb == "seconds") && (words >> amount)) {
            const double seconds = verb == "frames" ? amount / 60.0 : amount;
            if (!(seconds <= kLongestWait)) continue;
        }
        out += line;
        out += '\n';
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string script(reinterpret_cast<const char*>(data), size);
    GameSession& game = freshEnoughSession();
    std::istringstream in(boundedWaits(script));
    std::ostringstream out;
    std::ostringstream err;
    const int status = runScriptCommands(game, in, out, err);
    if (status != 0 && status != 2) __builtin_trap();
    if (status == 2 && err.str().find("linklings-sim: line ") != 0) __builtin_trap();
    return 0;
}
