#pragma once

#include <cstdint>
#include <string>

#include "daily/Mechanics.h"
#include "level/LevelDefinition.h"
#include "platform/CalendarDate.h"

// The puzzle of a day, made from the date alone: the day's mechanics from the rotation, then
// candidates with those mechanics, each balanced on games of the casual model, until one falls in
// the band; after a bounded number of tries, a plain level balanced the same way. Everything it
// draws comes from generators seeded by the day, and every choice is made in whole numbers (the
// bot's weights are sums and products that every IEEE machine rounds alike), so every device makes
// the same level for the same day.
class DailyPuzzle {
public:
    static constexpr int kMaxCandidates = 5;
    // The work (candidate chains the bot looks at) the candidates may take in all, about 0.17 s
    // of this machine; the plain level of five colours after them takes up to a third as much.
    static constexpr std::uint64_t kWorkBudget = 340'000;
    // The plain level asks for less than a candidate's first draw (its games are short and
    // quickly played), and is drawn once more when its games say so.
    static constexpr int kPlainGoalPercent = 70;
    static constexpr int kPlainTries = 2;
    // How far the goals of later candidates may be scaled from the first one's.
    static constexpr int kLeastGoalPercent = 25;
    static constexpr int kMostGoalPercent = 400;

    CalendarDate day;
    Mechanics planned;  // the rotation's mechanics for the day
    Mechanics mechanics;
    LevelDefinition level;
    int candidates = 0;  // tried, the one taken included
    // What each candidate's games said, in order, with the goal percentage it was drawn at:
    // "long@100 ok@65" (ok, easy, hard, long, costly, uneven, spent, unplayable).
    std::string history;
    bool plain = false;  // no candidate balanced: the plain level of last resort
    int games = 0;       // the casual games that set the limit and the stars
    int wins = 0;
    std::uint64_t work = 0;  // candidate chains the bot looked at, over every candidate

    static DailyPuzzle Make(const CalendarDate& day);

    // The day, its mechanics and the level, one item a line: the same text on every device.
    std::string Text() const;
    // 64-bit FNV-1a of Text(), in hex: a short way to compare a day's level between builds.
    std::string Fingerprint() const;
    // "Nov 1": the day as the HUD shows it; "Sunday, Nov 1" as the dialog does.
    static std::string ShortName(const CalendarDate& day);
    static std::string LongName(const CalendarDate& day);
};
