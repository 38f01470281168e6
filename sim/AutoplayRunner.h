#pragma once

struct SimOptions;

// The simulator's --autoplay job: the bot plays the level K times through the real input path
// and prints one JSON line per game and a summary line. Returns the process status.
int runAutoplay(const SimOptions& options);
