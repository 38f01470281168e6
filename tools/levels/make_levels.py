#!/usr/bin/env python3
"""Writes the level data of Linklings: the two settings tables and the 120 board files.

    python3 tools/levels/make_levels.py              rewrite every level file
    python3 tools/levels/make_levels.py --check      validate the files on disk, exit 1 on a problem
    python3 tools/levels/make_levels.py --mechanics  print "level,mech1+mech2" lines
    python3 tools/levels/make_levels.py --self-test  prove that the check catches broken levels
    (--check and --self-test may be given together)

All tunable numbers live in LEVELS, one row per level; the boards live in BOARDS.
Score values (star thresholds and the score goal) are written as the game reads them from the
file: the game scales them by 0.8 at load, and it adds 5 moves or 15 seconds to every limit.

How the numbers were set: the boards and goals were first estimated by hand, then balanced
against the simulator's bot, as a casual player and as an expert (tools/balance/tune.py proposes
the numbers, tools/balance/balance.py reports on them, docs/balance.md holds the last report):
  - the levels are made for the casual model (a random short chain in 40 % of its turns, chains
    of at most 6 otherwise, 2 s of thinking before each chain); the expert shows that skill pays;
  - levels 1 to 10 keep generous first-steps limits, which the casual model all but always wins;
    from level 11 on the limits give it a win rate of about 73 % on average up to level 40 and
    about 59 % after it, in steps of five levels: the fifth of a step is the hard one and the
    next one a rest;
  - the time levels ask for what a player who thinks 2 s before each chain can collect in about
    a minute or two: their score and colour goals are less than half of what the expert managed;
  - every move or second left at a win becomes a bonus star blasting 9 cells for 300 points
    each, so the star thresholds come from the games: 1 star for all but the casual model's very
    lowest winning scores, 2 stars at its median win, 3 stars for about a fifth of the expert's
    games.
"""

from __future__ import annotations

import argparse
import re
import struct
import sys
import tempfile
from dataclasses import dataclass, replace
from pathlib import Path

ROWS, COLUMNS = 8, 6
LEVEL_COUNT = 120
MAX_CLOSED_CELLS = 12
SCORE_SCALE = 0.8

COLOURS = ("blue", "green", "purple", "red", "yellow")
COLOUR_LETTERS = "bgpry"
# Objective columns of LevelSetting2, in file order after the level number.
GOAL_NAMES = COLOURS + ("score", "crystal", "egg", "ice")
SCORE, CRYSTAL, EGG, ICE = (GOAL_NAMES.index(name) for name in ("score", "crystal", "egg", "ice"))

MOVES, SECONDS = 0, 1

# Cell codes of a board file.
OPEN, BLOCKED, WATER, ICE_BLOCK = 0, 1, 2, 5
CRYSTAL_BASE, SHOVEL_BASE = 30, 40
FIXED_MONSTER_BASE, FIXED_BOMB_BASE, FIXED_HBLITZ_BASE, FIXED_VBLITZ_BASE = 60, 70, 80, 90
COLOURED_BASES = (CRYSTAL_BASE, SHOVEL_BASE, FIXED_MONSTER_BASE, FIXED_BOMB_BASE,
                  FIXED_HBLITZ_BASE, FIXED_VBLITZ_BASE)
FIXED_BASES = COLOURED_BASES[2:]

# Board tokens: "." "#" "~" "I", or a kind letter followed by a colour letter (b g p r y):
# C crystal, S shovel, M fixed monster, B fixed bomb, H fixed horizontal blitz, V fixed vertical blitz.
PLAIN_TOKENS = {".": OPEN, "#": BLOCKED, "~": WATER, "I": ICE_BLOCK}
KIND_LETTERS = dict(zip("CSMBHV", COLOURED_BASES))

MECHANICS = ("colour", "score", "ice", "shaped", "crystal", "egg", "time", "five", "fixed")


# --------------------------------------------------------------------------------------------
# Boards
# --------------------------------------------------------------------------------------------

OPEN_ROW = ". . . . . ."

BOARDS: dict[str, tuple[str, ...]] = {
    "open": (OPEN_ROW,) * 8,
    # Shapes.
    "corners": ("# . . . . #",) + (OPEN_ROW,) * 6 + ("# . . . . #",),
    "pond": (OPEN_ROW,) * 3 + (". . ~ ~ . .",) * 2 + (OPEN_ROW,) * 3,
    "river": (OPEN_ROW,) * 4 + ("~ ~ . . ~ ~",) + (OPEN_ROW,) * 3,
    "islands": (OPEN_ROW,) * 2 + (". . ~ ~ . .",) + (OPEN_ROW,) * 2 + (". . ~ ~ . .",) + (OPEN_ROW,) * 2,
    "dots": (OPEN_ROW,) * 2 + (". # . . # .",) + (OPEN_ROW,) * 2 + (". # . . # .",) + (OPEN_ROW,) * 2,
    "funnel": (OPEN_ROW,) * 6 + ("# . . . . #", "# # . . # #"),
    "tee": ("# # . . # #", "# . . . . #") + (OPEN_ROW,) * 6,
    "arch": (OPEN_ROW,) * 6 + (". . ~ ~ . .",) * 2,
    "lake": (OPEN_ROW,) * 6 + ("~ . . . . ~", "~ ~ . . ~ ~"),
    "canal": (OPEN_ROW,) * 2 + ("~ . . . . ~",) * 4 + (OPEN_ROW,) * 2,
    "diamond": (
        "# # . . # #",
        "# . . . . #",
        OPEN_ROW, OPEN_ROW, OPEN_ROW, OPEN_ROW,
        "# . . . . #",
        "# # . . # #",
    ),
    "hourglass": (
        OPEN_ROW, OPEN_ROW,
        "# . . . . #",
        "# # . . # #",
        "# # . . # #",
        "# . . . . #",
        OPEN_ROW, OPEN_ROW,
    ),
    "stairs": (
        OPEN_ROW, OPEN_ROW,
        ". ~ . . . .",
        ". . ~ . . .",
        ". . . ~ . .",
        ". . . . ~ .",
        OPEN_ROW, OPEN_ROW,
    ),
    "frame_gaps": (
        ". . # # . .",
        OPEN_ROW, OPEN_ROW,
        "~ . . . . ~",
        "~ . . . . ~",
        OPEN_ROW, OPEN_ROW,
        ". . # # . .",
    ),
    # Ice.
    "ice_first": (
        OPEN_ROW, OPEN_ROW, OPEN_ROW,
        ". I . . I .",
        OPEN_ROW,
        ". I . . I .",
        OPEN_ROW, OPEN_ROW,
    ),
    "ice_pairs": (
        OPEN_ROW, OPEN_ROW,
        ". I . . I .",
        OPEN_ROW,
        ". . I I . .",
        OPEN_ROW,
        ". I . . I .",
        OPEN_ROW,
    ),
    "ice_band": (OPEN_ROW,) * 3 + (". I I I I .",) * 2 + (OPEN_ROW,) * 3,
    "ice_ring": (
        OPEN_ROW, OPEN_ROW,
        ". . I I . .",
        ". I . . I .",
        ". I . . I .",
        ". . I I . .",
        OPEN_ROW, OPEN_ROW,
    ),
    "ice_edges": (
        ". . I I . .",
        OPEN_ROW, OPEN_ROW,
        "I . . . . I",
        "I . . . . I",
        OPEN_ROW, OPEN_ROW,
        ". . I I . .",
    ),
    "ice_checker": (
        OPEN_ROW, OPEN_ROW,
        "I . I . I .",
        ". I . I . I",
        "I . . . . I",
        ". I . . I .",
        OPEN_ROW, OPEN_ROW,
    ),
    "ice_wall": (OPEN_ROW,) * 3 + ("I I I I I I", "I I . . I I") + (OPEN_ROW,) * 3,
    "pillars_ice": (
        OPEN_ROW, OPEN_ROW,
        ". . I I . .",
        ". ~ . . ~ .",
        ". ~ . . ~ .",
        ". . I I . .",
        "I . . . . I",
        OPEN_ROW,
    ),
    "river_ice": (
        OPEN_ROW, OPEN_ROW,
        ". I . . I .",
        ". . I I . .",
        "~ ~ . . ~ ~",
        ". . I I . .",
        ". I . . I .",
        OPEN_ROW,
    ),
    # Crystals and shovels.
    "crystal_first": (
        OPEN_ROW, OPEN_ROW, OPEN_ROW, OPEN_ROW,
        ". Cb Sb Mb . .",
        OPEN_ROW, OPEN_ROW, OPEN_ROW,
    ),
    "crystal_two": (
        OPEN_ROW,
        ". Cb Sb . . .",
        OPEN_ROW, OPEN_ROW, OPEN_ROW, OPEN_ROW,
        ". . . Sg Cg .",
        OPEN_ROW,
    ),
    "crystal_corners": (
        "# . . . . #",
        "Cb Sb . . Sg Cg",
        OPEN_ROW, OPEN_ROW, OPEN_ROW, OPEN_ROW,
        "Sp Cp . . Cb Sb",
        "# . . . . #",
    ),
    "crystal_ice": (
        OPEN_ROW, OPEN_ROW,
        ". Cg Sg . . .",
        ". I . . I .",
        ". I . . I .",
        ". . . Sp Cp .",
        OPEN_ROW, OPEN_ROW,
    ),
    # Each crystal one cell from its shovel: two monsters of its colour have to bridge the gaps.
    "crystal_bridges": (
        OPEN_ROW, OPEN_ROW,
        "Cb . Sb Sg . Cg",
        OPEN_ROW, OPEN_ROW,
        "Cp . Sp Sb . Cb",
        OPEN_ROW, OPEN_ROW,
    ),
    "crystal_shaped": (
        "# . . . . #",
        ". Cb Sb . I .",
        ". I . . . .",
        OPEN_ROW, OPEN_ROW,
        ". . . . I .",
        ". I . Sg Cg .",
        "# . Cp Sp . #",
    ),
    # Crystals one cell away from their shovel: a monster of their colour has to bridge the gap.
    "crystal_far": (
        OPEN_ROW,
        ". Cb . Sb . .",
        OPEN_ROW,
        "Cp . . . . Cb",
        "Sp . . . . Sb",
        OPEN_ROW,
        ". . Sg . Cg .",
        OPEN_ROW,
    ),
    "crystal_ice_ring": (
        OPEN_ROW,
        ". Cb Sb . . .",
        ". . I I . .",
        ". I Cp Sp I .",
        ". I . . I .",
        ". . I I . .",
        ". . . Sg Cg .",
        OPEN_ROW,
    ),
    "crystal_ice_shaped": (
        "# . . . . #",
        ". Cb Sb Sg Cg .",
        ". I . . I .",
        "I . . . . I",
        "I . . . . I",
        ". I . . I .",
        ". Cp Sp Sr Cr .",
        "# . . . . #",
    ),
    "crystal_ice_wall": (
        OPEN_ROW,
        ". Cb Sb Sg Cg .",
        OPEN_ROW,
        "I I I I I I",
        "I I I I I I",
        OPEN_ROW,
        ". Cp Sp Sr Cr .",
        OPEN_ROW,
    ),
    "crystal_five": (
        "# # . . # #",
        "Cb Sb . . Sg Cg",
        ". I . . I .",
        "I . Cp Sp . I",
        "I . I I . I",
        ". I . . I .",
        "Cr Sr . . Sy Cy",
        "# # . . # #",
    ),
    # Prepared specials.
    "fixed_bomb": (
        OPEN_ROW, OPEN_ROW, OPEN_ROW,
        ". . Mr . . .",
        ". Mr Br Mr . .",
        OPEN_ROW, OPEN_ROW, OPEN_ROW,
    ),
    "fixed_hblitz": (
        OPEN_ROW, OPEN_ROW, OPEN_ROW,
        ". Mb . . . .",
        ". Hb . . . .",
        ". Mb . . . .",
        OPEN_ROW, OPEN_ROW,
    ),
    # A long prepared chain shows the bonus of long chains.
    "fixed_chain": (
        OPEN_ROW, OPEN_ROW,
        ". Mg Mg Mg Mg .",
        ". . . . . Mg",
        ". Mg Mg Mg Mg .",
        OPEN_ROW, OPEN_ROW, OPEN_ROW,
    ),
    "fixed_vblitz_ice": (
        OPEN_ROW,
        ". Mg Vg Mg . .",
        ". . I . I .",
        ". . I . . .",
        "I . . . I .",
        ". . I . . .",
        ". . I . I .",
        OPEN_ROW,
    ),
    "fixed_bombs_ice": (
        OPEN_ROW,
        ". I . . I .",
        "I . Bb Bg . I",
        ". I Mb Mg I .",
        OPEN_ROW,
        ". I . . I .",
        "I . . . . I",
        OPEN_ROW,
    ),
    "fixed_specials": (
        OPEN_ROW,
        ". Hp . . Vg .",
        ". I . . I .",
        "I . . . . I",
        "I . . . . I",
        ". I . . I .",
        ". Bb . . Br .",
        OPEN_ROW,
    ),
    "grand_finale": (
        "# . . . . #",
        ". Cb Sb Sg Cg .",
        OPEN_ROW,
        "By . . . . Bp",
        OPEN_ROW, OPEN_ROW,
        ". Cr Sr Sy Cy .",
        "# . . . . #",
    ),
}


# --------------------------------------------------------------------------------------------
# Levels
# --------------------------------------------------------------------------------------------

@dataclass(frozen=True)
class Level:
    number: int
    limit: tuple[int, int]            # (MOVES or SECONDS, count as written to the file)
    stars: tuple[int, int, int]       # file values for 1, 2 and 3 stars
    colours: int
    goals: dict[str, int]             # goal name -> amount; score as written to the file
    board: str                        # a key of BOARDS


def moves(count: int) -> tuple[int, int]:
    return (MOVES, count)


def seconds(count: int) -> tuple[int, int]:
    return (SECONDS, count)


# fmt: off
LEVELS: list[Level] = [
    # Level(number, limit, score for 1 / 2 / 3 stars, colour count, goals, board)
    # First steps: colour and score goals on open boards, 3 and 4 colours.
    Level(  1, moves(15),    ( 17500,  34250,  62250), 3, {"blue": 25},                           "open"),
    Level(  2, moves(13),    (  4000,  41750,  61625), 3, {"score": 4000},                        "open"),
    Level(  3, moves(13),    ( 19875,  36875,  56375), 3, {"green": 15, "purple": 8},             "open"),
    Level(  4, moves(13),    (  4500,  40500,  64125), 3, {"score": 4500},                        "open"),
    Level(  5, moves(17),    ( 15875,  35250,  66875), 4, {"red": 20},                            "open"),
    Level(  6, moves(14),    ( 20750,  36875,  63375), 3, {"blue": 15, "green": 15},              "open"),
    Level(  7, moves(14),    (  4000,  43000,  64125), 4, {"score": 4000},                        "open"),
    Level(  8, moves(14),    ( 15375,  31875,  59750), 3, {"purple": 25},                         "open"),
    Level(  9, moves(14),    ( 18250,  35125,  55625), 4, {"green": 10, "purple": 6, "red": 10},  "open"),
    Level( 10, moves(15),    (  4500,  45500,  66000), 4, {"score": 4500},                        "open"),
    # Ice: a few blocks in the open first, then more.
    Level( 11, moves(7),     (  8500,  17250,  42000), 3, {"blue": 20, "ice": 4},                "ice_first"),
    Level( 12, moves(12),    ( 11375,  24000,  56375), 3, {"blue": 30, "ice": 6},                "ice_pairs"),
    Level( 13, moves(16),    ( 12125,  27875,  60125), 4, {"green": 25},                          "open"),
    Level( 14, moves(14),    ( 10250,  23125,  43625), 4, {"ice": 8},                             "ice_band"),
    Level( 15, moves(8),     (  7375,  14750,  31875), 4, {"red": 12, "ice": 6},                  "ice_pairs"),
    # Shaped boards: blocked cells, then water.
    Level( 16, moves(10),    ( 10375,  20375,  45250), 3, {"blue": 25, "purple": 25},            "corners"),
    Level( 17, moves(14),    ( 12750,  21000,  43500), 4, {"score": 15000},                      "pond"),
    Level( 18, moves(12),    ( 10375,  21750,  50500), 3, {"green": 30},                          "diamond"),
    Level( 19, moves(18),    ( 14875,  28875,  46250), 4, {"ice": 6},                             "pillars_ice"),
    Level( 20, moves(12),    (  9750,  19125,  33750), 4, {"red": 10, "ice": 8},                  "river_ice"),
    # Crystals and shovels: the first pair sits beside a monster of its colour.
    Level( 21, moves(9),     (  9500,  19250,  44750), 3, {"green": 25, "crystal": 1},           "crystal_first"),
    Level( 22, moves(8),     (  7375,  17375,  42875), 3, {"purple": 25, "crystal": 2},          "crystal_two"),
    Level( 23, moves(10),    (  7625,  15250,  28500), 4, {"blue": 15, "red": 15},                "hourglass"),
    Level( 24, moves(13),    ( 10250,  22375,  49500), 4, {"red": 20, "crystal": 4},             "crystal_corners"),
    Level( 25, moves(8),     (  7250,  16125,  32750), 4, {"blue": 15, "crystal": 2, "ice": 4},  "crystal_ice"),
    Level( 26, moves(10),    (  9125,  20125,  45375), 3, {"blue": 25, "ice": 8},                "ice_ring"),
    Level( 27, moves(5),     (  6750,  16000,  29750), 4, {"crystal": 3},                         "crystal_bridges"),
    Level( 28, moves(14),    ( 15375,  24375,  63125), 4, {"score": 18000},                     "funnel"),
    Level( 29, moves(10),    (  8375,  17250,  38375), 4, {"green": 15, "crystal": 3, "ice": 4}, "crystal_shaped"),
    Level( 30, moves(10),    (  8750,  17250,  41500), 4, {"green": 15, "crystal": 4},            "crystal_far"),
    # Eggs.
    Level( 31, moves(9),     (  8750,  20625,  51750), 3, {"egg": 2},                             "open"),
    Level( 32, moves(11),    ( 10750,  22625,  57875), 3, {"blue": 12, "egg": 3},                 "open"),
    Level( 33, moves(15),    ( 12625,  24750,  53625), 4, {"blue": 10, "ice": 8},                 "ice_edges"),
    Level( 34, moves(20),    ( 18000,  35125,  72250), 4, {"egg": 4},                             "corners"),
    Level( 35, moves(15),    ( 13375,  28375,  56250), 4, {"crystal": 2, "egg": 3},               "crystal_two"),
    Level( 36, moves(15),    ( 17000,  25125,  62500), 3, {"score": 20000},                     "stairs"),
    Level( 37, moves(28),    ( 22000,  42625,  70375), 4, {"egg": 4},                             "pond"),
    Level( 38, moves(15),    ( 12500,  24250,  55750), 4, {"purple": 25, "crystal": 2},          "crystal_two"),
    Level( 39, moves(23),    ( 19000,  40500,  74625), 4, {"green": 10, "red": 15, "egg": 4},     "diamond"),
    Level( 40, moves(17),    ( 12750,  26625,  59750), 4, {"crystal": 3, "egg": 4},               "crystal_corners"),
    # Time limits.
    Level( 41, seconds(34),  ( 20000,  41500, 160875), 3, {"score": 20000},                     "open"),
    Level( 42, seconds(17),  ( 12125,  27500,  96625), 3, {"blue": 22, "green": 22},            "open"),
    Level( 43, moves(14),    ( 12375,  23375,  52625), 4, {"ice": 8},                             "ice_edges"),
    Level( 44, seconds(27),  ( 12750,  33250, 121250), 4, {"green": 20, "ice": 6},              "ice_pairs"),
    Level( 45, seconds(36),  ( 17625,  30750, 119750), 4, {"score": 18000},                     "islands"),
    # Prepared specials: a bomb, then blitzes.
    Level( 46, moves(19),    ( 18125,  33125,  73625), 4, {"red": 35},                            "fixed_bomb"),
    Level( 47, moves(20),    ( 17625,  33000,  75625), 4, {"blue": 35},                           "fixed_hblitz"),
    Level( 48, seconds(14),  (  9625,  20625,  75875), 3, {"blue": 15, "purple": 22},           "dots"),
    Level( 49, moves(9),     (  9000,  17875,  37750), 4, {"green": 15, "ice": 8},               "fixed_vblitz_ice"),
    Level( 50, seconds(36),  ( 16625,  50750, 146125), 4, {"egg": 4},                           "tee"),
    # Five colours.
    Level( 51, moves(11),    ( 11875,  19000,  46125), 5, {"score": 14000},                      "open"),
    Level( 52, moves(13),    (  9500,  19750,  39375), 5, {"blue": 15, "yellow": 15},             "open"),
    Level( 53, moves(12),    (  9375,  20875,  46625), 4, {"red": 15, "crystal": 4},             "crystal_bridges"),
    Level( 54, moves(10),    (  7250,  16625,  31125), 5, {"ice": 6},                             "ice_pairs"),
    Level( 55, seconds(32),  ( 17000,  34250, 138375), 5, {"score": 17000},                     "corners"),
    Level( 56, moves(16),    ( 14250,  24875,  66125), 4, {"green": 35},                          "fixed_chain"),
    Level( 57, moves(32),    ( 22125,  61375,  83750), 5, {"egg": 2},                             "river"),
    Level( 58, moves(14),    ( 11250,  21750,  44375), 5, {"red": 18, "crystal": 2},             "crystal_two"),
    Level( 59, moves(16),    ( 13000,  28500,  59250), 4, {"blue": 12, "egg": 3},                 "funnel"),
    Level( 60, moves(17),    ( 11500,  23750,  35000), 5, {"yellow": 15, "ice": 8},               "river_ice"),
    # Mixes; every harder level is followed by an easier one.
    Level( 61, moves(13),    ( 10000,  19625,  34375), 5, {"blue": 12, "ice": 8},                 "ice_ring"),
    Level( 62, moves(12),    ( 12750,  19250,  37750), 4, {"score": 15000},                      "hourglass"),
    Level( 63, moves(27),    ( 21875,  45250,  93625), 4, {"crystal": 2, "egg": 5},               "crystal_two"),
    Level( 64, seconds(19),  ( 11375,  27375, 101250), 4, {"green": 18, "red": 12},             "corners"),
    Level( 65, moves(8),     (  5500,  13875,  25375), 5, {"purple": 12, "crystal": 4},           "crystal_corners"),
    Level( 66, moves(12),    (  9625,  20250,  47875), 4, {"green": 30, "purple": 10},            "fixed_chain"),
    Level( 67, seconds(33),  ( 13750,  35500, 133875), 4, {"blue": 15, "ice": 8},               "ice_band"),
    Level( 68, moves(12),    ( 12125,  23625,  56250), 3, {"purple": 15, "egg": 4},               "funnel"),
    Level( 69, seconds(36),  ( 14250,  31250, 106750), 5, {"score": 15000},                     "pond"),
    Level( 70, moves(9),     (  7375,  15875,  30750), 4, {"red": 15, "crystal": 3, "ice": 8},   "crystal_ice_ring"),
    Level( 71, moves(36),    ( 24250,  60625,  95000), 5, {"red": 12, "egg": 4},                  "diamond"),
    Level( 72, moves(9),     (  7625,  16750,  35875), 4, {"blue": 15, "ice": 6},                 "ice_pairs"),
    Level( 73, moves(16),    ( 15625,  29250,  49125), 5, {"ice": 10},                           "fixed_bombs_ice"),
    Level( 74, moves(17),    ( 13500,  27500,  60750), 4, {"green": 25, "crystal": 4},           "crystal_bridges"),
    Level( 75, seconds(23),  ( 11750,  26125,  98375), 5, {"blue": 12, "green": 12, "purple": 12},"canal"),
    Level( 76, moves(16),    ( 15125,  30875,  79000), 3, {"egg": 5},                             "open"),
    Level( 77, moves(14),    (  9125,  29000,  47625), 5, {"crystal": 4},                         "crystal_bridges"),
    Level( 78, seconds(35),  ( 17625,  32000, 118000), 4, {"score": 18000},                     "stairs"),
    Level( 79, moves(45),    ( 27875,  69000,  96500), 5, {"yellow": 10, "egg": 2},              "islands"),
    Level( 80, moves(13),    (  8750,  19125,  35000), 5, {"crystal": 4, "ice": 8},               "crystal_ice_shaped"),
    Level( 81, seconds(46),  ( 21750,  67750, 182125), 4, {"egg": 4},                           "corners"),
    Level( 82, moves(13),    ( 11875,  23750,  51750), 4, {"blue": 20, "purple": 25},             "fixed_hblitz"),
    Level( 83, moves(17),    ( 10125,  24375,  45125), 5, {"red": 15, "ice": 10},                 "ice_checker"),
    Level( 84, moves(16),    ( 17000,  25875,  60875), 4, {"score": 20000},                     "frame_gaps"),
    Level( 85, seconds(26),  ( 10625,  25000, 111875), 5, {"red": 12, "yellow": 12, "crystal": 4},"crystal_corners"),
    Level( 86, moves(21),    ( 17000,  36500,  75250), 4, {"crystal": 2, "egg": 4},               "crystal_two"),
    Level( 87, moves(9),     (  7000,  15250,  27750), 5, {"blue": 10, "crystal": 2, "ice": 4},   "crystal_ice"),
    Level( 88, seconds(26),  ( 11250,  30125, 100625), 4, {"green": 20, "red": 14},             "dots"),
    Level( 89, moves(34),    ( 24750,  61125,  96750), 5, {"egg": 4},                            "lake"),
    Level( 90, moves(9),     (  8500,  16125,  26875), 5, {"green": 12, "ice": 8},                "fixed_vblitz_ice"),
    Level( 91, moves(19),    ( 17000,  26875,  63500), 5, {"score": 20000},                      "diamond"),
    Level( 92, moves(13),    ( 12000,  21875,  49125), 4, {"ice": 8},                             "ice_edges"),
    Level( 93, moves(34),    ( 27125,  60125,  97125), 5, {"crystal": 3, "egg": 3},               "crystal_far"),
    Level( 94, moves(18),    ( 15500,  34125,  68250), 4, {"red": 10, "egg": 4},                  "fixed_bomb"),
    Level( 95, seconds(26),  ( 10625,  28625, 115875), 5, {"yellow": 15, "ice": 8},             "ice_ring"),
    Level( 96, moves(10),    (  9125,  18500,  41750), 4, {"blue": 15, "crystal": 4},            "crystal_far"),
    Level( 97, moves(17),    ( 10250,  19125,  32375), 5, {"blue": 15, "green": 15, "red": 15},   "hourglass"),
    Level( 98, seconds(45),  ( 19125,  91875, 160000), 4, {"egg": 2},                             "arch"),
    Level( 99, moves(14),    (  9250,  20750,  37375), 5, {"crystal": 4, "ice": 8},               "crystal_ice_shaped"),
    Level(100, seconds(50),  ( 18375,  74875, 177125), 5, {"purple": 8, "egg": 3},              "tee"),
    Level(101, moves(22),    ( 14625,  29375,  54250), 5, {"ice": 10},                            "ice_wall"),
    Level(102, seconds(33),  ( 17750,  31125, 133000), 4, {"score": 18000},                     "river"),
    Level(103, moves(14),    ( 11250,  24250,  44625), 5, {"red": 12, "crystal": 4},              "crystal_far"),
    Level(104, moves(23),    ( 17625,  37125,  74875), 4, {"green": 15, "egg": 5},                "lake"),
    Level(105, moves(10),    ( 14375,  27250,  42250), 5, {"yellow": 12, "ice": 8},               "fixed_specials"),
    Level(106, moves(9),     (  7750,  16375,  31125), 4, {"green": 12, "crystal": 3, "ice": 8}, "crystal_ice_ring"),
    Level(107, seconds(38),  ( 16375,  48375, 149500), 5, {"blue": 14, "crystal": 4},           "crystal_bridges"),
    Level(108, moves(11),    ( 10125,  18875,  39750), 4, {"blue": 15, "ice": 10},                "ice_checker"),
    Level(109, moves(29),    ( 21500,  55875,  85250), 5, {"crystal": 2, "egg": 3},               "crystal_two"),
    Level(110, seconds(49),  ( 18500,  42750, 169250), 5, {"red": 15, "ice": 10},               "ice_wall"),
    # The last stretch.
    Level(111, moves(18),    ( 16125,  25750,  54000), 5, {"score": 19000},                      "canal"),
    Level(112, moves(22),    ( 17625,  33375,  74250), 4, {"crystal": 3, "egg": 5},               "crystal_corners"),
    Level(113, moves(15),    (  9125,  20375,  33375), 5, {"crystal": 4, "ice": 8},               "crystal_ice_wall"),
    Level(114, seconds(23),  ( 12750,  30250, 113250), 4, {"green": 20, "purple": 20},          "fixed_chain"),
    Level(115, moves(31),    ( 20500,  46750,  69625), 5, {"blue": 15, "egg": 4},                 "frame_gaps"),
    Level(116, moves(11),    ( 10250,  18625,  42125), 4, {"crystal": 4, "ice": 8},               "crystal_ice_shaped"),
    Level(117, seconds(68),  ( 25750, 109625, 240875), 5, {"crystal": 2, "egg": 3},             "crystal_two"),
    Level(118, moves(12),    ( 10625,  19625,  41625), 4, {"red": 20, "ice": 10},                 "ice_checker"),
    Level(119, moves(10),    (  7375,  15500,  25750), 5, {"crystal": 5, "ice": 8},               "crystal_five"),
    Level(120, moves(26),    ( 19000,  41500,  73375), 5, {"yellow": 10, "crystal": 4, "egg": 4}, "grand_finale"),
]
# fmt: on


# --------------------------------------------------------------------------------------------
# Resolved level data: what the files hold
# --------------------------------------------------------------------------------------------

@dataclass(frozen=True)
class LevelData:
    number: int
    limit_type: int
    limit_count: int
    stars: tuple[int, ...]
    colours: int
    objectives: tuple[int, ...]       # one per GOAL_NAMES entry
    grid: tuple[tuple[int, ...], ...]


def token_code(token: str) -> int:
    if token in PLAIN_TOKENS:
        return PLAIN_TOKENS[token]
    if len(token) == 2 and token[0] in KIND_LETTERS and token[1] in COLOUR_LETTERS:
        return KIND_LETTERS[token[0]] + COLOUR_LETTERS.index(token[1]) + 1
    raise ValueError(f"unknown board token {token!r}")


def board_codes(rows: tuple[str, ...]) -> tuple[tuple[int, ...], ...]:
    return tuple(tuple(token_code(token) for token in row.split()) for row in rows)


def resolve(level: Level) -> LevelData:
    unknown = set(level.goals) - set(GOAL_NAMES)
    if unknown:
        raise ValueError(f"level {level.number}: unknown goal {sorted(unknown)}")
    if level.board not in BOARDS:
        raise ValueError(f"level {level.number}: unknown board {level.board!r}")
    return LevelData(
        number=level.number,
        limit_type=level.limit[0],
        limit_count=level.limit[1],
        stars=tuple(level.stars),
        colours=level.colours,
        objectives=tuple(level.goals.get(name, 0) for name in GOAL_NAMES),
        grid=board_codes(BOARDS[level.board]),
    )


def scaled(value: int) -> int:
    """A score value as the game holds it: float32 times 0.8f, truncated toward zero."""
    as_float32 = struct.unpack("f", struct.pack("f", value))[0]
    factor = struct.unpack("f", struct.pack("f", SCORE_SCALE))[0]
    return int(struct.unpack("f", struct.pack("f", as_float32 * factor))[0])


# --------------------------------------------------------------------------------------------
# Cell helpers
# --------------------------------------------------------------------------------------------

def colour_of(code: int) -> int | None:
    """The colour of a coloured code (crystal, shovel, fixed piece), else None."""
    base, digit = code // 10 * 10, code % 10
    return digit - 1 if base in COLOURED_BASES and 1 <= digit <= len(COLOURS) else None


def is_known_code(code: int) -> bool:
    return code in PLAIN_TOKENS.values() or colour_of(code) is not None


def is_closed(code: int) -> bool:
    return code in (BLOCKED, WATER)


def is_crystal(code: int) -> bool:
    return code // 10 * 10 == CRYSTAL_BASE and colour_of(code) is not None


def is_shovel(code: int) -> bool:
    return code // 10 * 10 == SHOVEL_BASE and colour_of(code) is not None


def is_fixed_piece(code: int) -> bool:
    return code // 10 * 10 in FIXED_BASES and colour_of(code) is not None


def holds_falling_piece(code: int) -> bool:
    """Cells that start with a piece that falls and is replaced: random or fixed monsters and specials."""
    return code == OPEN or is_fixed_piece(code)


def cells(grid):
    for row, line in enumerate(grid):
        for column, code in enumerate(line):
            yield (row, column), code


def neighbours8(cell):
    row, column = cell
    for dr in (-1, 0, 1):
        for dc in (-1, 0, 1):
            if (dr or dc) and 0 <= row + dr < ROWS and 0 <= column + dc < COLUMNS:
                yield (row + dr, column + dc)


def neighbours4(cell):
    row, column = cell
    for dr, dc in ((-1, 0), (0, -1), (0, 1), (1, 0)):
        if 0 <= row + dr < ROWS and 0 <= column + dc < COLUMNS:
            yield (row + dr, column + dc)


def code_at(grid, cell) -> int:
    return grid[cell[0]][cell[1]]


# --------------------------------------------------------------------------------------------
# Content rules
# --------------------------------------------------------------------------------------------

def grid_problems(level: LevelData) -> list[str]:
    if len(level.grid) != ROWS or any(len(row) != COLUMNS for row in level.grid):
        return [f"board is not {ROWS} rows of {COLUMNS} cells"]
    problems = [f"unknown cell code {code} at row {r}, column {c}"
                for (r, c), code in cells(level.grid) if not is_known_code(code)]
    closed = sum(is_closed(code) for _, code in cells(level.grid))
    if closed > MAX_CLOSED_CELLS:
        problems.append(f"{closed} blocked or water cells, at most {MAX_CLOSED_CELLS}")
    for (r, c), code in cells(level.grid):
        colour = colour_of(code)
        if colour is not None and colour >= level.colours:
            problems.append(f"piece of colour {COLOURS[colour]} at row {r}, column {c} "
                            f"on a {level.colours}-colour level")
    return problems


def limit_problems(level: LevelData) -> list[str]:
    problems = []
    if level.limit_type not in (MOVES, SECONDS):
        problems.append(f"limit type {level.limit_type} is neither moves (0) nor seconds (1)")
    if level.limit_count <= 0:
        problems.append(f"limit {level.limit_count} is not positive")
    return problems


def star_problems(level: LevelData) -> list[str]:
    stars = level.stars
    problems = []
    if len(stars) != 3 or any(value <= 0 for value in stars):
        return [f"star thresholds {stars} are not three positive values"]
    in_game = [scaled(value) for value in stars]
    if not (stars[0] < stars[1] < stars[2]):
        problems.append(f"star thresholds {stars} are not strictly ascending")
    elif not (0 < in_game[0] < in_game[1] < in_game[2]):
        problems.append(f"star thresholds {stars} are not strictly ascending after scaling: {in_game}")
    score_goal = level.objectives[SCORE]
    if score_goal > 0 and in_game[0] > scaled(score_goal):
        problems.append(f"1-star threshold {stars[0]} is above the score goal {score_goal}: a win could earn no star")
    return problems


def objective_problems(level: LevelData) -> list[str]:
    goals = level.objectives
    problems = []
    if not 3 <= level.colours <= len(COLOURS):
        problems.append(f"colour count {level.colours} is not 3 to {len(COLOURS)}")
    if len(goals) != len(GOAL_NAMES):
        return problems + [f"{len(goals)} objective values, expected {len(GOAL_NAMES)}"]
    if any(value < 0 for value in goals):
        problems.append(f"negative objective in {goals}")
    if not any(value > 0 for value in goals):
        problems.append("no objective")
    for colour in range(level.colours, len(COLOURS)):
        if goals[colour] > 0:
            problems.append(f"{COLOURS[colour]} objective on a {level.colours}-colour level")
    if goals[SCORE] > 0 and scaled(goals[SCORE]) <= 0:
        problems.append(f"score goal {goals[SCORE]} scales to nothing")
    # The objective panel ends at the score cell or at the egg cell: goals after it would not show.
    if goals[SCORE] > 0:
        for hidden in (CRYSTAL, EGG, ICE):
            if goals[hidden] > 0:
                problems.append(f"score objective together with the {GOAL_NAMES[hidden]} objective")
    if goals[EGG] > 0 and goals[ICE] > 0:
        problems.append("egg objective together with an ice objective")
    return problems


def can_join(grid, cell, colour) -> bool:
    """Whether the cell can hold a piece that joins a chain of this colour."""
    code = code_at(grid, cell)
    return holds_falling_piece(code) or ((is_crystal(code) or is_shovel(code)) and colour_of(code) == colour)


def bridges(grid, crystal, shovel, colour) -> set | None:
    """How a chain gets from a crystal to a shovel of its colour.

    An empty set when they are neighbours, the cells that can link them through one piece when
    they are one cell apart, None when no chain reaches."""
    if shovel in neighbours8(crystal):
        return set()
    between = {cell for cell in set(neighbours8(crystal)) & set(neighbours8(shovel)) if can_join(grid, cell, colour)}
    return between or None


def serves_one(grid, crystal, shovel, colour) -> bool:
    links = bridges(grid, crystal, shovel, colour)
    if links is None:
        return False
    if links:
        return True
    # Neighbours make a chain of two: some third piece must join it.
    return any(cell not in (crystal, shovel) and can_join(grid, cell, colour)
               for cell in set(neighbours8(crystal)) | set(neighbours8(shovel)))


def serves_two(grid, first, second, shovel, colour) -> bool:
    """One chain crystal, (bridge), shovel, (bridge), crystal; a bridge cell can be used once."""
    links_first, links_second = bridges(grid, first, shovel, colour), bridges(grid, second, shovel, colour)
    if links_first is None or links_second is None:
        return False
    if not links_first or not links_second:
        return True
    return any(a != b for a in links_first for b in links_second)


def shovels_serve(grid, crystals, shovels, colour) -> bool:
    """Can every crystal be removed, each chain spending one shovel on one or two crystals?"""
    if not crystals:
        return True
    crystal, rest = crystals[0], crystals[1:]
    for index, shovel in enumerate(shovels):
        others = shovels[:index] + shovels[index + 1:]
        if serves_one(grid, crystal, shovel, colour) and shovels_serve(grid, rest, others, colour):
            return True
        for partner in rest:
            if serves_two(grid, crystal, partner, shovel, colour) and \
                    shovels_serve(grid, [c for c in rest if c != partner], others, colour):
                return True
    return False


def crystal_problems(level: LevelData) -> list[str]:
    grid = level.grid
    crystals = [(cell, colour_of(code)) for cell, code in cells(grid) if is_crystal(code)]
    problems = []
    if level.objectives[CRYSTAL] > len(crystals):
        problems.append(f"crystal objective {level.objectives[CRYSTAL]} but {len(crystals)} crystals on the board")
    # A chain that takes one crystal beside a shared shovel strands the other one for good.
    own_shovel = sum(min(sum(c == colour for _, c in crystals),
                         sum(is_shovel(code) and colour_of(code) == colour for _, code in cells(grid)))
                     for colour in range(len(COLOURS)))
    if own_shovel < level.objectives[CRYSTAL] <= len(crystals):
        problems.append(f"crystal objective {level.objectives[CRYSTAL]} but only {own_shovel} crystals "
                        f"have a shovel of their own")
    for colour in sorted({colour for _, colour in crystals}):
        own_crystals = [cell for cell, c in crystals if c == colour]
        own_shovels = [cell for cell, code in cells(grid) if is_shovel(code) and colour_of(code) == colour]
        if not own_shovels:
            problems.append(f"{COLOURS[colour]} crystals without a {COLOURS[colour]} shovel")
        elif not shovels_serve(grid, own_crystals, own_shovels, colour):
            problems.append(f"{COLOURS[colour]} crystals at {own_crystals} cannot all be linked "
                            f"to a {COLOURS[colour]} shovel")
    return problems


def ice_problems(level: LevelData) -> list[str]:
    grid = level.grid
    ice = {cell for cell, code in cells(grid) if code == ICE_BLOCK}
    problems = []
    if level.objectives[ICE] > len(ice):
        problems.append(f"ice objective {level.objectives[ICE]} but {len(ice)} ice blocks on the board")
    # Ice breaks when a piece beside it goes; an ice block walled in by ice breaks once its neighbour has gone.
    unreached = set(ice)
    for start in ice:
        if start not in unreached:
            continue
        group, frontier, breakable = {start}, [start], False
        while frontier:
            cell = frontier.pop()
            for near in neighbours4(cell):
                code = code_at(grid, near)
                if code == ICE_BLOCK and near not in group:
                    group.add(near)
                    frontier.append(near)
                elif holds_falling_piece(code) or is_crystal(code) or is_shovel(code):
                    breakable = True
        unreached -= group
        if not breakable:
            problems.append(f"ice at {sorted(group)} has no piece beside it to break it")
    return problems


def egg_problems(level: LevelData) -> list[str]:
    if level.objectives[EGG] <= 0:
        return []
    for column in range(COLUMNS):
        lowest = [code_at(level.grid, (row, column)) for row in range(ROWS)
                  if not is_closed(code_at(level.grid, (row, column)))]
        if lowest and holds_falling_piece(lowest[-1]):
            return []
    return ["egg objective but no column lets an egg reach the bottom"]


RULES = (grid_problems, limit_problems, star_problems, objective_problems)
BOARD_RULES = (crystal_problems, ice_problems, egg_problems)


def level_problems(level: LevelData) -> list[str]:
    problems = [problem for rule in RULES for problem in rule(level)]
    if not any(problem.startswith("board is not") for problem in problems):
        problems += [problem for rule in BOARD_RULES for problem in rule(level)]
    return problems


def mechanics_of(level: LevelData) -> list[str]:
    codes = [code for _, code in cells(level.grid)]
    goals = level.objectives
    found = {
        "colour": any(goals[:len(COLOURS)]),
        "score": goals[SCORE] > 0,
        "ice": ICE_BLOCK in codes,
        "shaped": any(is_closed(code) for code in codes),
        "crystal": any(is_crystal(code) for code in codes),
        "egg": goals[EGG] > 0,
        "time": level.limit_type == SECONDS,
        "five": level.colours == 5,
        "fixed": any(is_fixed_piece(code) for code in codes),
    }
    return [name for name in MECHANICS if found[name]]


# --------------------------------------------------------------------------------------------
# Files
# --------------------------------------------------------------------------------------------

def default_root() -> Path:
    return Path(__file__).resolve().parents[2]


def data_dir(root: Path) -> Path:
    return root / "assets" / "data"


def grid_path(root: Path, number: int) -> Path:
    return data_dir(root) / "MapData" / f"LevelData-{number}.txt"


def table_text(rows) -> str:
    return "".join("\t".join(str(value) for value in row) + "\n" for row in rows)


def rendered_files(levels: list[LevelData], root: Path) -> dict[Path, str]:
    files = {
        data_dir(root) / "LevelSetting1.txt": table_text(
            (lv.number, lv.limit_type, lv.limit_count, *lv.stars, lv.colours) for lv in levels),
        data_dir(root) / "LevelSetting2.txt": table_text(
            (lv.number, *lv.objectives) for lv in levels),
    }
    for lv in levels:
        files[grid_path(root, lv.number)] = table_text(lv.grid)
    return files


def write_files(files: dict[Path, str]) -> None:
    for path, text in files.items():
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding="ascii", newline="\n")


def read_table(path: Path, width: int, rows: int | None, problems: list[str]) -> list[list[int]]:
    """Reads a tab-separated integer table strictly; deviations go to problems."""
    if not path.exists():
        problems.append(f"{path.name}: missing")
        return []
    text = path.read_bytes().decode("ascii", errors="replace")
    if "\r" in text:
        problems.append(f"{path.name}: carriage returns; lines must end with LF")
    if text and not text.endswith("\n"):
        problems.append(f"{path.name}: last line has no LF")
    lines = text.split("\n")
    if lines[-1] == "":
        lines.pop()
    table = []
    for line_number, line in enumerate(lines, 1):
        fields = line.strip("\r").split("\t")
        if len(fields) != width:
            problems.append(f"{path.name} line {line_number}: {len(fields)} fields, expected {width}")
        if not all(re.fullmatch(r"-?[0-9]+", field) for field in fields):
            problems.append(f"{path.name} line {line_number}: a field is not a plain integer")
        # Like the game: missing fields read 0, fields that are not numbers -1.
        values = [int(field) if re.fullmatch(r"-?[0-9]+", field) else -1 for field in fields]
        table.append((values + [0] * width)[:width])
    if rows is not None and len(table) != rows:
        problems.append(f"{path.name}: {len(table)} lines, expected {rows}")
    return table


def load_levels(root: Path) -> tuple[list[LevelData], list[str]]:
    """Reads the level files on disk; format problems come back with the levels."""
    problems: list[str] = []
    settings1 = read_table(data_dir(root) / "LevelSetting1.txt", 7, LEVEL_COUNT, problems)
    settings2 = read_table(data_dir(root) / "LevelSetting2.txt", 1 + len(GOAL_NAMES), LEVEL_COUNT, problems)
    levels = []
    for index in range(min(len(settings1), len(settings2))):
        number = index + 1
        first, second = settings1[index], settings2[index]
        for name, row in (("LevelSetting1", first), ("LevelSetting2", second)):
            if row[0] != number:
                problems.append(f"{name} line {number}: first column {row[0]}, expected the level number {number}")
        grid_problems_found: list[str] = []
        grid = read_table(grid_path(root, number), COLUMNS, ROWS, grid_problems_found)
        problems += grid_problems_found
        levels.append(LevelData(
            number=number,
            limit_type=first[1],
            limit_count=first[2],
            stars=tuple(first[3:6]),
            colours=first[6],
            objectives=tuple(second[1:]),
            grid=tuple(tuple(row) for row in grid),
        ))
    extra = sorted(path.name for path in (data_dir(root) / "MapData").glob("LevelData-*.txt")
                   if path.stem.split("-")[-1] not in {str(n) for n in range(1, LEVEL_COUNT + 1)})
    problems += [f"{name}: no such level" for name in extra]
    return levels, problems


# --------------------------------------------------------------------------------------------
# Self-test: each broken level must be caught for the right reason
# --------------------------------------------------------------------------------------------

def sample_level(rows=(OPEN_ROW,) * 8, colours=4, stars=(1000, 2000, 3000), limit=(MOVES, 20),
                 **goals) -> LevelData:
    """A small level for the self-test; blue 10 unless goals are given."""
    goals = goals or {"blue": 10}
    return LevelData(number=0, limit_type=limit[0], limit_count=limit[1], stars=stars, colours=colours,
                     objectives=tuple(goals.get(name, 0) for name in GOAL_NAMES), grid=board_codes(rows))


def with_code(level: LevelData, cell: tuple[int, int], code: int) -> LevelData:
    grid = [list(row) for row in level.grid]
    grid[cell[0]][cell[1]] = code
    return replace(level, grid=tuple(tuple(row) for row in grid))


def with_rows(changes: dict[int, str]) -> tuple[str, ...]:
    return tuple(changes.get(row, OPEN_ROW) for row in range(ROWS))


# (what is wrong, the level, a phrase the problem report must contain; None = no problem)
SELF_TEST_CASES = (
    ("a sound level", sample_level(with_rows({3: ". Cb Sb . . ."}), crystal=1, green=5), None),
    ("crystal linked through one cell", sample_level(with_rows({3: ". Cb . Sb . ."}), crystal=1), None),
    ("crystal, shovel, crystal", sample_level(with_rows({0: "Cb Sb Cb # # #", 1: "# # # # # #"}), crystal=1), None),
    ("two crystals bridged to one shovel", sample_level(with_rows({3: "Cb . Sb . Cb ."}), crystal=1), None),
    ("both crystals of a shared shovel asked", sample_level(with_rows({3: "Cb . Sb . Cb ."}), crystal=2),
        "only 1 crystals have a shovel of their own"),
    ("two crystals need the same bridge", sample_level(
        with_rows({0: "Cb # Cb # # #", 1: "# . # # # #", 2: "# Sb # . . ."}), crystal=1), "cannot all be linked"),
    ("crystal without a shovel", sample_level(with_rows({3: ". Cb . . . ."}), crystal=1), "without a blue shovel"),
    ("shovel of another colour", sample_level(with_rows({3: ". Cb Sg . . ."}), crystal=1), "without a blue shovel"),
    ("shovel too far", sample_level(with_rows({1: "Cb . . . . .", 6: ". . . . . Sb"}), crystal=1), "cannot all be linked"),
    ("pair with no third piece", sample_level(
        ("Cb Sb # # # #", "# # # # # #", OPEN_ROW, OPEN_ROW, OPEN_ROW, OPEN_ROW, OPEN_ROW, OPEN_ROW), crystal=1),
        "cannot all be linked"),
    ("more crystals asked than placed", sample_level(with_rows({3: ". Cb Sb . . ."}), crystal=2), "crystal objective 2"),
    ("more ice asked than placed", sample_level(with_rows({3: ". I . . I ."}), ice=3), "ice objective 3"),
    ("ice walled in", sample_level(with_rows({0: "I # . . . .", 1: "# . . . . ."}), ice=1), "no piece beside it"),
    ("ice behind ice", sample_level(with_rows({0: "I I . . . .", 1: "# # . . . ."}), ice=2), None),
    ("eggs stuck above fixed pieces", sample_level(with_rows({7: "I Cb Sb I I I"}), egg=2), "no column lets an egg"),
    ("eggs fall past water to a free bottom", sample_level(with_rows({6: "I I I I I .", 7: "I I I I I ~"}), egg=2), None),
    ("score with ice", sample_level(with_rows({3: ". I . . . ."}), score=5000, ice=1), "score objective together with the ice"),
    ("egg with ice", sample_level(with_rows({3: ". I . . . ."}), egg=2, ice=1), "egg objective together with an ice"),
    ("colour the level lacks", sample_level(colours=3, red=10), "red objective on a 3-colour level"),
    ("crystal colour the level lacks", sample_level(with_rows({3: ". Cy Sy . . ."}), crystal=1), "colour yellow"),
    ("fixed bomb colour the level lacks", sample_level(with_rows({3: ". . Br . . ."}), colours=3), "colour red"),
    ("stars equal once scaled", sample_level(stars=(1000, 1001, 2000)), "after scaling"),
    ("stars descending", sample_level(stars=(3000, 2000, 1000)), "not strictly ascending"),
    ("1 star above the score goal", sample_level(stars=(6000, 7000, 8000), score=5000), "a win could earn no star"),
    ("no objective at all", sample_level(blue=0), "no objective"),
    ("unknown cell code", with_code(sample_level(), (2, 5), 3), "unknown cell code 3"),
    ("too many closed cells", sample_level(with_rows({0: "# # # # # #", 1: "~ ~ ~ ~ ~ ~", 2: "# . . . . ."})),
        "13 blocked or water cells"),
    ("seven colours", sample_level(colours=7), "colour count 7"),
    ("time limit of zero", sample_level(limit=(SECONDS, 0)), "limit 0 is not positive"),
    ("short board", replace(sample_level(), grid=board_codes((OPEN_ROW,) * 7)), "board is not 8 rows"),
)


def self_test() -> int:
    failures = 0
    for name, level, expected in SELF_TEST_CASES:
        problems = level_problems(level)
        caught = not problems if expected is None else any(expected in problem for problem in problems)
        if not caught:
            failures += 1
            print(f"FAIL {name}: expected {expected or 'no problem'}, got {problems or 'no problem'}")
    with tempfile.TemporaryDirectory() as folder:
        root = Path(folder)
        levels = designed_levels()
        write_files(rendered_files(levels, root))
        loaded, problems = load_levels(root)
        if problems or loaded != levels:
            failures += 1
            print(f"FAIL written files do not read back as designed: {problems[:3]}")
    print(f"{len(SELF_TEST_CASES) + 1 - failures} passed, {failures} failed")
    return 1 if failures else 0


# --------------------------------------------------------------------------------------------
# Commands
# --------------------------------------------------------------------------------------------

def designed_levels() -> list[LevelData]:
    numbers = [level.number for level in LEVELS]
    if numbers != list(range(1, LEVEL_COUNT + 1)):
        raise SystemExit(f"LEVELS must hold levels 1 to {LEVEL_COUNT} in order")
    return [resolve(level) for level in LEVELS]


def run_check(root: Path) -> int:
    levels, problems = load_levels(root)
    problems = [f"files: {problem}" for problem in problems]
    for level in levels:
        problems += [f"level {level.number}: {problem}" for problem in level_problems(level)]
    for path, text in rendered_files(designed_levels(), root).items():
        if path.exists() and path.read_text(encoding="ascii", errors="replace") != text:
            problems.append(f"files: {path.relative_to(root)} differs from the design table; "
                            f"run make_levels.py")
    for problem in problems:
        print(problem)
    print(f"{len(levels)} levels checked, {len(problems)} problems")
    return 1 if problems else 0


def print_mechanics() -> None:
    for level in designed_levels():
        print(f"{level.number},{'+'.join(mechanics_of(level))}")


def main(argv: list[str]) -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="validate the level files on disk")
    parser.add_argument("--mechanics", action="store_true", help="print level,mechanics CSV lines")
    parser.add_argument("--self-test", action="store_true", help="run the check against broken levels")
    parser.add_argument("--root", type=Path, default=default_root(), help="repository root")
    args = parser.parse_args(argv)
    try:
        return run_command(args)
    except ValueError as error:
        print(error, file=sys.stderr)
        return 1


def run_command(args) -> int:
    """--check, --mechanics and --self-test may come together; each runs, and any failure fails."""
    if args.check or args.mechanics or args.self_test:
        status = 0
        if args.mechanics:
            print_mechanics()
        if args.check:
            status |= run_check(args.root)
        if args.self_test:
            status |= self_test()
        return status
    levels = designed_levels()
    write_files(rendered_files(levels, args.root))
    print(f"wrote {len(levels)} levels under {data_dir(args.root)}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
