#pragma once

// Resource ids: the five monster colours, then the score and the collected kinds. Objectives and
// collected counts are stored per resource id.
enum MonsterType { BLUE = 0, GREEN = 1, PURPLE = 2, RED = 3, YELLOW = 4, SCORE = 5, CRYSTAL = 6, EGG = 7, CANDY = 8 };

// How many resource ids there are: the length of every per-resource table.
inline constexpr int kResourceCount = CANDY + 1;
