#pragma once

#include <optional>
#include <string>
#include <string_view>

// How well the bot plays, to stand in for people as well as for a strong player. A turn is either
// a plain random legal chain (as a person plays who takes the first chain they see) or the best
// chain the bot finds among those no longer than its cap (as a person who sees short chains
// sooner than long ones). The thinking time before each chain is the pace's business
// (--chain-seconds), not the skill's.
struct BotSkill {
    std::string name = "expert";
    double randomShare = 0.0;  // share of turns that play a random legal chain
    int randomMaxLength = 5;   // a random chain has 3 to this many cells
    int maxLength = 0;         // longest chain it looks for; 0 = as long as the search goes

    // expert: always its best chain, of any length (the bot as it has always played).
    // good:   a random chain of 3 to 5 cells in 20 % of its turns, else its best of at most 8.
    // casual: a random chain of 3 to 5 cells in 40 % of its turns, else its best of at most 6.
    static std::optional<BotSkill> Named(std::string_view name);
    static const char* Names() { return "casual, good or expert"; }

    bool operator==(const BotSkill&) const = default;
};
