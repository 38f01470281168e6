#pragma once

#include "daily/Mechanics.h"
#include "level/LevelDefinition.h"

class Random;

// Makes a candidate for a day's puzzle with exactly the given mechanics: the board (a shape of
// blocked or water cells, ice, crystals beside their shovels, fixed specials), the colour count
// and the goals, drawn from `random` alone. The limit and the star scores are left to the
// balancer, which sets them from games. `goalPercent` scales what the goals ask for (and the ice
// and crystals that make them), so that a candidate found too easy or too hard can be followed
// by a harder or an easier one.
class DailyLayout {
public:
    static constexpr int kMaxClosedCells = 12;

    // A playable level with these mechanics; after a bounded number of tries it gives the last
    // one drawn, which the caller checks with Playable and Mechanics::Of.
    static LevelDefinition Make(Mechanics mechanics, Random& random, int goalPercent = 100);

    // The rules every shipped level keeps: at most 12 closed cells, every coloured piece of a
    // colour in play, every crystal linkable to a shovel of its own, every ice block beside a
    // piece that can break it, eggs able to reach the bottom, goals the board can give.
    static bool Playable(const LevelDefinition& level);

private:
    static LevelDefinition Draw(Mechanics mechanics, Random& random, int goalPercent);
};
