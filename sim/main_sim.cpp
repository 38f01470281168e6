/*
 * Parses the command line and hands the options to the runner of the chosen mode, whose result
 * becomes the process status. A bad command line prints its message and the usage to stderr and
 * gives status 2.
 */
#include <cstdio>

#include "sim/AutoplayRunner.h"
#include "sim/BoardReport.h"
#include "sim/ScriptRunner.h"
#include "sim/SimOptions.h"

int main(int argc, char** argv) {
    SimOptions options;
    if (auto problem = SimOptions::parse(argc, argv, options)) {
        std::fprintf(stderr, "linklings-sim: %s (%s)\n", problem->c_str(), SimOptions::usage());
        return 2;
    }
    switch (options.mode) {
    case SimOptions::Mode::Board:
        return runBoardReport(options);
    case SimOptions::Mode::Script:
        return runScript(options);
    case SimOptions::Mode::Autoplay:
        return runAutoplay(options);
    default:
        std::fprintf(stderr, "linklings-sim: this mode is not available yet\n");
        return 2;
    }
}
