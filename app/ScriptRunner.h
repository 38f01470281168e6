#pragma once

#include <iosfwd>

struct SimOptions;

// The simulator's --script job: builds and starts the game scene headless, then runs the script
// one command per line, printing a JSON line for every dump. Returns the process status.
int runScript(const SimOptions& options);

// Runs script commands from `in` on an opened session; exposed for tests. Returns 0, or 2 after
// writing one line naming the bad line to `err`. A run from the start goes on past the exits of
// a level, through every scene; otherwise an exit ends it.
class GameSession;
int runScriptCommands(GameSession& session, std::istream& in, std::ostream& out, std::ostream& err,
                      bool fromStart = false);
