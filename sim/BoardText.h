#pragma once

#include <string>
#include <vector>

class MapController;

// The board as 8 rows of 6 space-separated tokens: "." open and empty, "#" blocked, "~" water,
// M/B/H/V/C/S followed by the colour (monster, bomb, horizontal and vertical blitz, crystal,
// shovel), I followed by the layers left, E an egg.
std::vector<std::string> boardRows(const MapController& board);
