#!/usr/bin/env python3
"""Writes the level data of Linklings: the two settings tables and the 120 board files.

    python3 tools/levels/make_levels.py              rewrite every level file
    python3 tools/levels/make_levels.py --check      validate the files on disk, exit 1 on a problem
    python3 tools/levels/make_levels.py --mechanics  print "level,mech1+mech2" lines
    python3 tools/levels/make_levels.py --self-test  prove that the check catches broken levels

All tunable numbers live in LEVELS, one row per level; the boards live in BOARDS.
Score values (star thresholds and the score goal) are written as the game reads them from the
file: the game scales them by 0.8 at load, and it adds 5 moves or 15 seconds to every limit.

How the numbers were first estimated (the balancing bot refines them):
  - a move scores about 700 / 550 / 420 points with 3 / 4 / 5 colours, and a focused move
    collects about 5 / 4.2 / 3.4 monsters of one colour;
  - an ice block takes about 2 moves, a crystal about 2, an egg about 2.5 (3 with 5 colours);
  - every move or second left at a win becomes a bonus star worth about 1600 points on an
    open board, which is why 3 stars mean finishing early;
  - on a time level a move costs about 4 seconds of a player's thinking time (the clock stands
    still while the board settles);
  - 1 star is about 80 % of the points of the moves a win needs, 3 stars assume a win in the
    expected number of moves with 60 % of the leftover bonus.
"""

from __future__ import annotations

import argparse
import struct
import sys
import tempfile
from dataclasses import dataclass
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
    "crystal_trios": (
        OPEN_ROW, OPEN_ROW,
        "Cb Sb Cb . . .",
        OPEN_ROW, OPEN_ROW,
        ". . . Cg Sg Cg",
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
        ". I . . I .",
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
    if code in (OPEN, BLOCKED, WATER, ICE_BLOCK) or not 0 < code % 10 <= len(COLOURS):
        return None
    return code % 10 - 1 if code // 10 * 10 in COLOURED_BASES else None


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
                problems.append(f"score objective together with a {GOAL_NAMES[hidden]} objective")
    if goals[EGG] > 0 and goals[ICE] > 0:
        problems.append("egg objective together with an ice objective")
    return problems


def crystal_reach(grid, crystal, shovel, colour) -> int | None:
    """Links from a crystal to a shovel of its colour: 1 when adjacent, 2 through one cell, else None."""
    if shovel in neighbours8(crystal):
        return 1

    def can_bridge(cell):
        code = code_at(grid, cell)
        return holds_falling_piece(code) or ((is_crystal(code) or is_shovel(code)) and colour_of(code) == colour)

    if any(can_bridge(cell) for cell in set(neighbours8(crystal)) & set(neighbours8(shovel))):
        return 2
    return None


def has_third_link(grid, first, second, colour) -> bool:
    """A chain needs three pieces: some cell next to the pair can join it."""
    for cell in set(neighbours8(first)) | set(neighbours8(second)):
        if cell in (first, second):
            continue
        code = code_at(grid, cell)
        if holds_falling_piece(code) or ((is_crystal(code) or is_shovel(code)) and colour_of(code) == colour):
            return True
    return False


def shovels_serve(grid, crystals, shovels, colour) -> bool:
    """Can every crystal be removed, each chain spending one shovel?

    A shovel serves one crystal within reach, or two crystals on either side of it (crystal,
    shovel, crystal is a chain of three)."""
    if not crystals:
        return True
    crystal, rest = crystals[0], crystals[1:]
    for index, shovel in enumerate(shovels):
        others = shovels[:index] + shovels[index + 1:]
        reach = crystal_reach(grid, crystal, shovel, colour)
        if reach is None:
            continue
        if (reach == 2 or has_third_link(grid, crystal, shovel, colour)) and \
                shovels_serve(grid, rest, others, colour):
            return True
        if reach == 1:
            for partner in rest:
                if shovel in neighbours8(partner) and \
                        shovels_serve(grid, [c for c in rest if c != partner], others, colour):
                    return True
    return False


def crystal_problems(level: LevelData) -> list[str]:
    grid = level.grid
    crystals = [(cell, colour_of(code)) for cell, code in cells(grid) if is_crystal(code)]
    problems = []
    if level.objectives[CRYSTAL] > len(crystals):
        problems.append(f"crystal objective {level.objectives[CRYSTAL]} but {len(crystals)} crystals on the board")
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
    table = []
    for line_number, line in enumerate(text.split("\n")[:-1] if text.endswith("\n") else text.split("\n"), 1):
        fields = line.strip("\r").split("\t")
        if len(fields) != width:
            problems.append(f"{path.name} line {line_number}: {len(fields)} fields, expected {width}")
        try:
            table.append([int(field) for field in fields])
        except ValueError:
            problems.append(f"{path.name} line {line_number}: a field is not an integer")
            table.append([-1] * width)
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
    mode = parser.add_mutually_exclusive_group()
    mode.add_argument("--check", action="store_true", help="validate the level files on disk")
    mode.add_argument("--mechanics", action="store_true", help="print level,mechanics CSV lines")
    mode.add_argument("--self-test", action="store_true", help="run the check against broken levels")
    parser.add_argument("--root", type=Path, default=default_root(), help="repository root")
    args = parser.parse_args(argv)
    if args.check:
        return run_check(args.root)
    if args.mechanics:
        print_mechanics()
        return 0
    if args.self_test:
        return self_test()
    levels = designed_levels()
    write_files(rendered_files(levels, args.root))
    print(f"wrote {len(levels)} levels under {data_dir(args.root)}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
