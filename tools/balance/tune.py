#!/usr/bin/env python3
"""Proposes level limits and star thresholds from the bot's games, for a player model, and can
write them into tools/levels/make_levels.py.

    python3 tools/balance/tune.py limits [--model M] [--games K] [--seed S] [--levels A-B]
                                         [--extra-moves M] [--extra-seconds T] [--write]
    python3 tools/balance/tune.py stars  [--model M] [--games K] [--seed S] [--levels A-B] [--write]

The model is the player the levels are made for (default casual: the casual skill at 2 s per
chain; expert, good, or SKILL@SECONDS for another pace), as tools/balance/balance.py defines them.

`limits` plays every level as the model with a generous limit (the designed one plus the extra)
and picks the limit that brings the model's win rate nearest to the level's target. This needs
one run only: with d moves fewer, a bot game is the same game until its moves run out, so a game
won with x moves left is still won when x >= d, with x - d left (on a time level when x > d).
Levels that miss their target even with the generous limit are listed; give them more, or change
what they ask.

Each run saves its games in build/balance/tune-COMMAND-MODEL.json; `--replay FILE` chooses again
from them without playing (after a change of the targets, say).

`stars` plays the levels as designed, as the model and as the expert, and sets the thresholds
from the winning scores: one star for all but the model's very lowest wins, three stars for about
a fifth of the expert's games (so that they stay rare), two at the model's median win in between.
Run `limits` first, regenerate, then `stars`. Use other seeds than the balancer's own (the default
here starts at 1001), so that the balancer's report checks the result honestly.
"""

from __future__ import annotations

import argparse
import importlib.util
import json
import re
import sys
import tempfile
from dataclasses import replace
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import balance  # noqa: E402

LEVEL_TOOL = balance.LEVEL_TOOL


def load_level_tool():
    spec = importlib.util.spec_from_file_location("make_levels", LEVEL_TOOL)
    module = importlib.util.module_from_spec(spec)
    sys.modules["make_levels"] = module
    spec.loader.exec_module(module)
    return module


ml = load_level_tool()


# ------------------------------------------------------------------------------------------------
# Targets
# ------------------------------------------------------------------------------------------------

def target_win_rate(level: int) -> float:
    """What the model should win: nearly always on the first levels, then a gentle fall in steps
    of five (the fifth level of a step is the hard one and the next one gives a rest), about 73 %
    on average over levels 11-40 and about 59 % over 41-120."""
    if level <= balance.FIRST_LEVELS:
        return 0.99
    if level <= 40:
        base = 0.80 - 0.14 * (level - 11) / 29
    else:
        base = 0.64 - 0.10 * (level - 41) / 79
    offset = {0: -0.12, 1: +0.07, 2: +0.03, 3: +0.01, 4: +0.01}[level % 5]
    return base + offset


def lowest_accepted(level: int) -> float:
    """What a tuning run must show for a level, with room for the balancer's own seeds."""
    return 0.99 if level <= balance.FIRST_LEVELS else 0.40


# Three stars for about this share of the expert's games.
EXPERT_THREE_STAR_SHARE = 0.20


# One star for a win from about the model's lowest winning score on: the lowest scores of a run
# vary a lot between seeds, so the threshold sits 15 % below the run's second percentile.
ONE_STAR_QUANTILE = 0.02
ONE_STAR_MARGIN = 0.85
TWO_STAR_QUANTILE = 0.5


# ------------------------------------------------------------------------------------------------
# Playing a design
# ------------------------------------------------------------------------------------------------

def play_design(levels: list, numbers: list[int], games: int, seed: int, jobs: int,
                models: tuple, save: Path | None = None) -> dict[str, dict[int, balance.LevelResult]]:
    with tempfile.TemporaryDirectory() as folder:
        root = Path(folder)
        ml.write_files(ml.rendered_files([ml.resolve(level) for level in levels], root))
        results = balance.run_all(numbers, games, seed, jobs, data=ml.data_dir(root), models=models)
    if save is not None:
        save.parent.mkdir(parents=True, exist_ok=True)
        save.write_text(json.dumps({m: {n: r.games for n, r in per.items()} for m, per in results.items()}))
    return results


def replayed(path: Path) -> dict[str, dict[int, balance.LevelResult]]:
    """The games a previous run saved, to choose again without playing again."""
    saved = json.loads(path.read_text())
    return {m: {int(n): balance.LevelResult(int(n), m, games=games) for n, games in per.items()}
            for m, per in saved.items()}


def games_of(args, levels: list, models: tuple) -> dict[str, dict[int, balance.LevelResult]]:
    if args.replay:
        return replayed(args.replay)
    save = balance.DEFAULT_OUT / f"tune-{args.command}-{args.model.name}.json"
    return play_design(levels, args.levels, args.games, args.seed, args.jobs, models, save)


def win_rate_with_fewer(result: balance.LevelResult, fewer: int, seconds: bool) -> float:
    def still_won(game) -> bool:
        if game["result"] != "won":
            return False
        return game["limitLeft"] > fewer if seconds and fewer > 0 else game["limitLeft"] >= fewer
    return sum(1 for g in result.games if still_won(g)) / len(result.games)


# The tightest limits (as written to the file; the game adds 5 moves or 15 seconds).
MIN_MOVES = 5
MIN_SECONDS = 10


def choose_limit(level, result: balance.LevelResult, extra: int) -> tuple[int, float, bool]:
    """The limit (as written to the file), the win rate it gives in this run, and whether the
    target was reachable at all. The first levels keep their designed limit when it is enough."""
    kind, count = level.limit
    seconds = kind == ml.SECONDS
    generous = count + extra
    target = target_win_rate(level.number)
    floor = lowest_accepted(level.number)
    tightest = MIN_SECONDS if seconds else MIN_MOVES

    def rate_at(limit: int) -> float:
        return win_rate_with_fewer(result, generous - limit, seconds)

    if level.number <= balance.FIRST_LEVELS:
        if rate_at(count) >= floor:
            return count, rate_at(count), True
        for limit in range(count, generous + 1):
            if rate_at(limit) >= target:
                return limit, rate_at(limit), True
        return generous, rate_at(generous), False
    best = None
    for limit in range(generous, tightest - 1, -1):
        rate = rate_at(limit)
        if rate < floor:
            break
        if best is None or abs(rate - target) <= abs(best[1] - target):
            best = (limit, rate)
    if best is None:
        return generous, rate_at(generous), False
    return best[0], best[1], True


def quantile(values: list[int], q: float) -> int:
    ordered = sorted(values)
    index = min(len(ordered) - 1, max(0, int(q * len(ordered))))
    return ordered[index]


def file_value(in_game: int) -> int:
    """The smallest value of the file that the game reads as at least `in_game`."""
    value = in_game * 5 // 4
    while ml.scaled(value) < in_game:
        value += 1
    return value


def choose_stars(level, result: balance.LevelResult, expert: balance.LevelResult) -> tuple[int, int, int] | None:
    """File values of the thresholds (the game scales them by 0.8), from the model's winning
    scores (one and two stars) and the expert's scores (three stars)."""
    wins = [g["score"] for g in result.games if g["result"] == "won"]
    expert_wins = [g["score"] for g in expert.games if g["result"] == "won"]
    if not wins or not expert_wins:
        return None
    three_of_wins = min(0.9, EXPERT_THREE_STAR_SHARE * len(expert.games) / len(expert_wins))
    in_game = [quantile(wins, ONE_STAR_QUANTILE) // 100 * 100,
               quantile(wins, TWO_STAR_QUANTILE) // 100 * 100,
               quantile(expert_wins, 1.0 - three_of_wins) // 100 * 100]
    in_game[0] = int(in_game[0] * ONE_STAR_MARGIN) // 100 * 100
    goal = level.goals.get("score", 0)
    one_star_file = None
    if goal and in_game[0] >= ml.scaled(goal):
        in_game[0], one_star_file = ml.scaled(goal), goal
    in_game[0] = max(100, in_game[0])
    in_game[2] = max(in_game[2], in_game[0] + 200)
    in_game[1] = min(max(in_game[1], in_game[0] + 100), in_game[2] - 100)
    files = [one_star_file or file_value(in_game[0]), file_value(in_game[1]), file_value(in_game[2])]
    return tuple(files)


# ------------------------------------------------------------------------------------------------
# Writing the design
# ------------------------------------------------------------------------------------------------

LEVEL_LINE = re.compile(r"^(\s*Level\(\s*(\d+),\s*)(moves|seconds)\((\d+)\),\s*\(\s*(\d+),\s*(\d+),\s*(\d+)\)")


def rewrite_design(limits: dict[int, int], stars: dict[int, tuple[int, int, int]]) -> int:
    lines = LEVEL_TOOL.read_text().splitlines(keepends=True)
    changed = 0
    for i, line in enumerate(lines):
        match = LEVEL_LINE.match(line)
        if not match:
            continue
        number = int(match.group(2))
        if number not in limits and number not in stars:
            continue
        kind = match.group(3)
        count = limits.get(number, int(match.group(4)))
        s1, s2, s3 = stars.get(number, tuple(int(match.group(k)) for k in (5, 6, 7)))
        head = f"{match.group(1)}{(kind + f'({count}),').ljust(14)}({s1:6d}, {s2:6d}, {s3:6d})"
        new_line = head + line[match.end():]
        if new_line != line:
            lines[i] = new_line
            changed += 1
    LEVEL_TOOL.write_text("".join(lines))
    return changed


# ------------------------------------------------------------------------------------------------
# Commands
# ------------------------------------------------------------------------------------------------

def run_limits(args) -> int:
    design = {level.number: level for level in ml.LEVELS}
    generous = []
    for level in ml.LEVELS:
        kind, count = level.limit
        extra = args.extra_seconds if kind == ml.SECONDS else args.extra_moves
        generous.append(replace(level, limit=(kind, count + extra)) if level.number in args.levels else level)
    results = games_of(args, generous, (args.model,))[args.model.name]
    limits, missed = {}, []
    print(f"model {args.model.name}")
    print("level  limit  ->  new  (target, expected win rate)")
    for number in args.levels:
        level = design[number]
        extra = args.extra_seconds if level.limit[0] == ml.SECONDS else args.extra_moves
        count, rate, reachable = choose_limit(level, results[number], extra)
        limits[number] = count
        unit = "s" if level.limit[0] == ml.SECONDS else ""
        note = "" if reachable else "   MISSED: even the generous limit falls short"
        print(f"{number:5}  {level.limit[1]:4}{unit:1} -> {count:4}{unit:1}  "
              f"({target_win_rate(number):.2f}, {rate:.2f}){note}")
        if not reachable:
            missed.append(number)
    if args.write:
        print(f"rewrote {rewrite_design(limits, {})} levels in {LEVEL_TOOL}")
    if missed:
        print("missed:", " ".join(map(str, missed)))
    return 0


def run_stars(args) -> int:
    design = {level.number: level for level in ml.LEVELS}
    models = (args.model,) if args.model == balance.EXPERT else (args.model, balance.EXPERT)
    results = games_of(args, ml.LEVELS, models)
    played, expert = results[args.model.name], results[balance.EXPERT.name]
    stars = {}
    print(f"model {args.model.name}")
    print("level  win   stars (file values) old -> new")
    for number in args.levels:
        chosen = choose_stars(design[number], played[number], expert[number])
        if chosen is None:
            print(f"{number:5}  no win; thresholds kept")
            continue
        stars[number] = chosen
        print(f"{number:5}  {played[number].win_rate:.2f}  {design[number].stars} -> {chosen}")
    if args.write:
        print(f"rewrote {rewrite_design({}, stars)} levels in {LEVEL_TOOL}")
    return 0


def main(argv: list[str]) -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("command", choices=("limits", "stars"))
    parser.add_argument("--model", type=balance.model_named, default=balance.CASUAL,
                        help="the player the levels are made for (default casual)")
    parser.add_argument("--games", type=int, default=200)
    parser.add_argument("--seed", type=int, default=1001)
    parser.add_argument("--levels", type=balance.parse_levels, default=list(range(1, balance.LEVEL_COUNT + 1)))
    parser.add_argument("--jobs", type=int, default=min(balance.MAX_JOBS, balance.os.cpu_count() or 1))
    parser.add_argument("--extra-moves", type=int, default=12)
    parser.add_argument("--extra-seconds", type=int, default=50)
    parser.add_argument("--write", action="store_true", help="write the proposal into make_levels.py")
    parser.add_argument("--replay", type=Path, help="choose from the games a run saved (build/balance/tune-*.json) "
                                                    "instead of playing; the limits' extras must be the same")
    args = parser.parse_args(argv)
    return run_limits(args) if args.command == "limits" else run_stars(args)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
