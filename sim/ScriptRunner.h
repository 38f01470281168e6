#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

struct SimOptions;

// The simulator's --script job: builds and starts the game scene headless, then runs the script
// one command per line, printing a JSON line for every dump. Returns the process status:
// 0, 2 for a bad script or level, kSaveFailedStatus when the run went through but a save failed.
constexpr int kSaveFailedStatus = 3;
int runScript(const SimOptions& options);

// A command of a host's own (the window's "shot PATH"), asked before the simulator's: returns
// false when the words are not its command; sets `ok` false for a bad line.
using ExtraScriptCommand = std::function<bool(const std::vector<std::string>& words, bool& ok)>;

// Runs script commands from `in` on an opened session; exposed for tests. Returns 0, or 2 after
// writing one line naming the bad line to `err`, prefixed with `program`. A run from the start
// goes on past the exits of a level, through every scene; otherwise an exit ends it.
class GameSession;
int runScriptCommands(GameSession& session, std::istream& in, std::ostream& out, std::ostream& err,
                      const ExtraScriptCommand& extra = {}, const char* program = "linklings-sim",
                      bool fromStart = false);
