#pragma once

#include <string>

struct SimOptions;

// The simulator's --board job: sets the level's board up headless and describes it as one JSON
// object. Returns the process status (2 on bad input, after one line on standard error).
int runBoardReport(const SimOptions& options);
