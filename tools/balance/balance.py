#!/usr/bin/env python3
"""Plays every level many times with the simulator's bot, as an expert and as a casual player, and
reports how the levels play for each.

    python3 tools/balance/balance.py [--games K] [--levels A-B] [--jobs N] [--seed S] [--out DIR]

One simulator process per level and player model (`linklings-sim --level N --seed S --autoplay
--games K` plus the model's `--skill` and `--chain-seconds`), run on the machine's cores. Writes
DIR/balance.csv (one row per level, both models side by side), DIR/balance.svg (win rates and
three-star shares per level) and DIR/balance.md (the criteria with their figures and the levels
that fail them, the chart, the table, the command and the run time). DIR defaults to the scratch
folder build/balance/; the shipped report is written only when asked for with `--out docs`. The
simulator is built (Release, in build/release) when it is missing, and brought up to date when it
is there.
"""

from __future__ import annotations

import argparse
import concurrent.futures
import csv
import json
import os
import shlex
import struct
import subprocess
import sys
import time
from dataclasses import dataclass, field
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
BUILD_DIR = ROOT / "build" / "release"
SIMULATOR = BUILD_DIR / "linklings-sim"
LEVEL_TOOL = ROOT / "tools" / "levels" / "make_levels.py"
DATA_DIR = ROOT / "assets" / "data"
DEFAULT_OUT = ROOT / "build" / "balance"
LEVEL_COUNT = 120
MAX_JOBS = 8


@dataclass(frozen=True)
class Model:
    """A player the bot stands in for: its skill (None: the simulator's default, the expert) and its
    thinking time before each chain (None: the simulator's default, 0.5 s)."""
    name: str
    skill: str | None = None
    chain_seconds: float | None = None

    def options(self) -> list[str]:
        out = []
        if self.skill is not None:
            out += ["--skill", self.skill]
        if self.chain_seconds is not None:
            out += ["--chain-seconds", f"{self.chain_seconds:g}"]
        return out

    def describe(self) -> str:
        pace = f"{self.chain_seconds:g} s" if self.chain_seconds is not None else "0.5 s"
        return f"{self.name} (`{' '.join(['--autoplay'] + self.options())}`, {pace} before each chain)"


EXPERT = Model("expert")
CASUAL = Model("casual", "casual", 2.0)
MODELS = (EXPERT, CASUAL)


def model_named(text: str) -> Model:
    """"expert", "casual", "good", or SKILL@SECONDS (e.g. casual@3) for another pace."""
    skill, _, pace = text.partition("@")
    if skill not in ("expert", "good", "casual"):
        raise argparse.ArgumentTypeError(f"not a model: {text!r} (expert, good, casual, or SKILL@SECONDS)")
    for model in MODELS:
        if model.name == text:
            return model
    try:
        seconds = float(pace) if pace else (2.0 if skill != "expert" else None)
    except ValueError:
        raise argparse.ArgumentTypeError(f"not a pace in seconds: {pace!r}") from None
    return Model(text, None if skill == "expert" else skill, seconds)


# What the levels must give a casual player, and what the expert must keep.
FIRST_LEVELS = 10
MIN_WIN_FIRST_LEVELS = 0.95
MIN_WIN_ANY_LEVEL = 0.25
MEAN_WIN_RANGES = ((11, 40, 0.60), (41, 120, 0.40))
MIN_STARRED_WIN_SHARE = 0.90
THREE_STAR_SHARE_MARK = 0.30
MAX_LEVELS_OVER_THREE_STAR_MARK = 0.5  # share of the levels


@dataclass
class LevelResult:
    level: int
    model: str = ""
    mechanics: str = ""
    limit: str = ""
    stars_needed: tuple[int, int, int] = (0, 0, 0)
    games: list[dict] = field(default_factory=list)
    frames: int = 0
    seconds: float = 0.0

    def share(self, test) -> float:
        return sum(1 for g in self.games if test(g)) / len(self.games) if self.games else 0.0

    def mean(self, key) -> float:
        return sum(g[key] for g in self.games) / len(self.games) if self.games else 0.0

    @property
    def wins(self) -> list[dict]:
        return [g for g in self.games if g["result"] == "won"]

    @property
    def win_rate(self) -> float:
        return self.share(lambda g: g["result"] == "won")

    @property
    def three_star_share(self) -> float:
        return self.share(lambda g: g["stars"] == 3)

    @property
    def starred_win_share(self) -> float:
        wins = self.wins
        return sum(1 for g in wins if g["stars"] >= 1) / len(wins) if wins else 0.0


# ------------------------------------------------------------------------------------------------
# Criteria
# ------------------------------------------------------------------------------------------------

@dataclass
class Criterion:
    text: str
    figure: str
    failing: list[int]
    tag: str  # the short mark in the table's fails column

    @property
    def met(self) -> bool:
        return not self.failing


def is_sawtooth_peak(level: int) -> bool:
    """Every fifth level from 15 on is a harder one; 5 and 10 are still first steps."""
    return level % 5 == 0 and level > FIRST_LEVELS


def check(expert: dict[int, LevelResult], casual: dict[int, LevelResult], time_levels: set[int]) -> list[Criterion]:
    """The criteria over the levels played; each lists the levels that fail it."""
    levels = sorted(casual)
    win = {n: casual[n].win_rate for n in levels}
    criteria = []

    first = [n for n in levels if n <= FIRST_LEVELS]
    if first:
        low = min(first, key=lambda n: win[n])
        criteria.append(Criterion(
            f"casual wins levels 1-{FIRST_LEVELS} in at least {MIN_WIN_FIRST_LEVELS:.0%} of games",
            f"lowest {win[low]:.0%} (level {low})",
            [n for n in first if win[n] < MIN_WIN_FIRST_LEVELS], f"first<{MIN_WIN_FIRST_LEVELS:.0%}"))

    low = min(levels, key=lambda n: win[n])
    criteria.append(Criterion(
        f"casual wins every level in at least {MIN_WIN_ANY_LEVEL:.0%} of games",
        f"lowest {win[low]:.0%} (level {low})",
        [n for n in levels if win[n] < MIN_WIN_ANY_LEVEL], f"win<{MIN_WIN_ANY_LEVEL:.0%}"))

    for a, b, floor in MEAN_WIN_RANGES:
        span = [n for n in levels if a <= n <= b]
        if len(span) == b - a + 1:
            mean = sum(win[n] for n in span) / len(span)
            criteria.append(Criterion(
                f"casual's mean win rate over levels {a}-{b} at least {floor:.0%}", f"{mean:.1%}",
                [] if mean >= floor else span, f"mean{a}-{b}<{floor:.0%}"))

    # The sawtooth: the fifth level of a step is harder than the four before it, and the next
    # level gives a rest.
    peaks = [n for n in levels if is_sawtooth_peak(n) and all(m in win for m in range(n - 4, n))]
    failing, dips = [], []
    for n in peaks:
        before = sum(win[m] for m in range(n - 4, n)) / 4
        rest_ok = n + 1 not in win or win[n + 1] > win[n]
        dips.append(before - win[n])
        if not (win[n] < before and rest_ok):
            failing.append(n)
    if peaks:
        criteria.append(Criterion(
            "sawtooth: every fifth level from 15 on is won less often by casual than the four before it, "
            "and the level after it more often",
            f"{len(peaks) - len(failing)} of {len(peaks)} steps; mean dip {sum(dips) / len(dips):.0%}",
            failing, "sawtooth"))

    timed = [n for n in levels if n in time_levels]
    if timed:
        low = min(timed, key=lambda n: win[n])
        criteria.append(Criterion(
            f"casual (2 s per chain) wins every time-limited level in at least {MIN_WIN_ANY_LEVEL:.0%} of games",
            f"lowest {win[low]:.0%} (level {low}) over {len(timed)} levels",
            [n for n in timed if win[n] < MIN_WIN_ANY_LEVEL], f"time<{MIN_WIN_ANY_LEVEL:.0%}"))

    starred = {n: casual[n].starred_win_share for n in levels if casual[n].wins}
    if starred:
        low = min(starred, key=lambda n: starred[n])
        criteria.append(Criterion(
            f"a casual win saves at least 1 star in at least {MIN_STARRED_WIN_SHARE:.0%} of won games",
            f"lowest {starred[low]:.0%} (level {low})",
            [n for n in starred if starred[n] < MIN_STARRED_WIN_SHARE], f"starred<{MIN_STARRED_WIN_SHARE:.0%}"))

    both = [n for n in levels if n in expert]
    if both:
        over = [n for n in both if expert[n].three_star_share >= THREE_STAR_SHARE_MARK]
        allowed = int(MAX_LEVELS_OVER_THREE_STAR_MARK * len(both))
        criteria.append(Criterion(
            f"3 stars stay rare: the expert gets 3 stars in {THREE_STAR_SHARE_MARK:.0%} of games or more on at "
            f"most half the levels",
            f"{len(over)} of {len(both)} levels",
            over if len(over) > allowed else [], f"3star>={THREE_STAR_SHARE_MARK:.0%}"))

        # Where both win every game, neither can win more.
        not_better = [n for n in both if expert[n].win_rate < casual[n].win_rate or
                      (expert[n].win_rate == casual[n].win_rate and expert[n].win_rate < 1.0)]
        contested = [n for n in both if casual[n].win_rate < 1.0] or both
        gap = min(contested, key=lambda n: expert[n].win_rate - casual[n].win_rate)
        criteria.append(Criterion(
            "the expert wins more often than casual on every level (or both win every game)",
            f"smallest lead where casual loses a game: {expert[gap].win_rate - casual[gap].win_rate:+.0%} "
            f"(level {gap}: {expert[gap].win_rate:.0%} against {casual[gap].win_rate:.0%})",
            not_better, "expert<=casual"))
    return criteria


def fails_by_level(criteria: list[Criterion]) -> dict[int, list[str]]:
    out: dict[int, list[str]] = {}
    for c in criteria:
        for n in c.failing:
            out.setdefault(n, []).append(c.tag)
    return out


# ------------------------------------------------------------------------------------------------
# Inputs
# ------------------------------------------------------------------------------------------------

def ensure_simulator() -> Path:
    """Builds the simulator (Release) when it is missing, and brings it up to date otherwise; a
    build that fails with a simulator already there only warns, so a run can go on meanwhile."""
    if not (BUILD_DIR / "CMakeCache.txt").exists():
        print(f"configuring a Release build in {BUILD_DIR} ...", file=sys.stderr)
        subprocess.run(["cmake", "-S", str(ROOT), "-B", str(BUILD_DIR), "-DCMAKE_BUILD_TYPE=Release",
                        "-DLINKLINGS_TESTS=OFF"], check=True, stdout=subprocess.DEVNULL)
    build = subprocess.run(["cmake", "--build", str(BUILD_DIR), "--target", "linklings-sim", "-j",
                            str(os.cpu_count() or 2)], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if build.returncode != 0:
        if not SIMULATOR.exists():
            raise SystemExit(f"cannot build the simulator:\n{build.stderr}")
        print(f"warning: the simulator did not build; using the one in {BUILD_DIR}", file=sys.stderr)
    return SIMULATOR


def mechanics() -> dict[int, str]:
    out = subprocess.run([sys.executable, str(LEVEL_TOOL), "--mechanics"], check=True, capture_output=True, text=True)
    table = {}
    for line in out.stdout.splitlines():
        number, _, names = line.partition(",")
        table[int(number)] = names
    return table


def scaled(value: int) -> int:
    """A score value as the game holds it: float32 times 0.8f, truncated toward zero."""
    as_float = struct.unpack("f", struct.pack("f", value))[0]
    factor = struct.unpack("f", struct.pack("f", 0.8))[0]
    return int(struct.unpack("f", struct.pack("f", as_float * factor))[0])


def level_settings() -> dict[int, tuple[str, tuple[int, int, int]]]:
    """Per level: the limit as the game starts it, and the star thresholds as the game holds them."""
    settings = {}
    rows = [line.split("\t") for line in (DATA_DIR / "LevelSetting1.txt").read_text().splitlines() if line.strip()]
    for index, row in enumerate(rows):
        kind, count = int(row[1]), int(row[2])
        limit = f"{count + 15}s" if kind == 1 else f"{count + 5} moves"
        settings[index + 1] = (limit, tuple(scaled(int(v)) for v in row[3:6]))
    return settings


def parse_levels(text: str) -> list[int]:
    """"A-B", "N", or several of them separated by commas."""
    levels: set[int] = set()
    for part in text.split(","):
        first, _, last = part.partition("-")
        try:
            a, b = int(first), int(last or first)
        except ValueError:
            raise argparse.ArgumentTypeError(f"not a level range: {part!r}") from None
        if not 1 <= a <= b <= LEVEL_COUNT:
            raise argparse.ArgumentTypeError(f"levels must lie within 1-{LEVEL_COUNT}")
        levels.update(range(a, b + 1))
    return sorted(levels)


# ------------------------------------------------------------------------------------------------
# Running
# ------------------------------------------------------------------------------------------------

def play_level(simulator: Path, level: int, games: int, seed: int, model: Model = EXPERT,
               data: Path | None = None) -> LevelResult:
    started = time.monotonic()
    command = [str(simulator), "--level", str(level), "--seed", str(seed), "--autoplay", "--games", str(games)]
    command += model.options()
    if data is not None:
        command += ["--data", str(data)]
    out = subprocess.run(command, capture_output=True, text=True)
    if out.returncode != 0:
        raise RuntimeError(f"level {level}: {shlex.join(command)} failed: {out.stderr.strip()}")
    result = LevelResult(level, model.name)
    for line in out.stdout.splitlines():
        record = json.loads(line)
        if "result" in record:
            result.games.append(record)
            result.frames += record["frames"]
    if len(result.games) != games:
        raise RuntimeError(f"level {level}: expected {games} games, got {len(result.games)}")
    result.seconds = time.monotonic() - started
    return result


def run_all(levels: list[int], games: int, seed: int, jobs: int, data: Path | None = None,
            models: tuple[Model, ...] = MODELS) -> dict[str, dict[int, LevelResult]]:
    """Per model name, per level: the games played."""
    simulator = ensure_simulator()
    results: dict[str, dict[int, LevelResult]] = {m.name: {} for m in models}
    work = [(model, level) for model in models for level in levels]
    started = time.monotonic()
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        futures = [pool.submit(play_level, simulator, level, games, seed, model, data) for model, level in work]
        for done, future in enumerate(concurrent.futures.as_completed(futures), 1):
            r = future.result()
            results[r.model][r.level] = r
            elapsed = time.monotonic() - started
            eta = elapsed / done * (len(work) - done)
            print(f"[{done:3}/{len(work)}] {r.model:>8} level {r.level:3}: win {r.win_rate:4.0%}  "
                  f"stars {r.mean('stars'):.2f}  3-star {r.three_star_share:4.0%}  "
                  f"{elapsed:6.1f}s elapsed, ~{eta:5.0f}s to go", file=sys.stderr, flush=True)
    return results


# ------------------------------------------------------------------------------------------------
# Reports
# ------------------------------------------------------------------------------------------------

PER_MODEL = ("win_rate", "mean_stars", "three_star_share", "starred_win_share", "mean_limit_left", "mean_score")


def columns(models: list[str]) -> list[str]:
    return (["level", "mechanics", "limit", "star1", "star2", "star3", "games"] +
            [f"{m}_{c}" for m in models for c in PER_MODEL] + ["fails"])


def table_rows(results: dict[str, dict[int, LevelResult]], fails: dict[int, list[str]]) -> list[dict]:
    models = list(results)
    rows = []
    for level in sorted(next(iter(results.values()))):
        any_result = results[models[0]][level]
        row = {"level": level, "mechanics": any_result.mechanics, "limit": any_result.limit,
               "star1": any_result.stars_needed[0], "star2": any_result.stars_needed[1],
               "star3": any_result.stars_needed[2], "games": len(any_result.games)}
        for m in models:
            r = results[m][level]
            row.update({
                f"{m}_win_rate": f"{r.win_rate:.2f}",
                f"{m}_mean_stars": f"{r.mean('stars'):.2f}",
                f"{m}_three_star_share": f"{r.three_star_share:.2f}",
                f"{m}_starred_win_share": f"{r.starred_win_share:.2f}",
                f"{m}_mean_limit_left": f"{r.mean('limitLeft'):.1f}",
                f"{m}_mean_score": f"{r.mean('score'):.0f}",
            })
        row["fails"] = " ".join(fails.get(level, []))
        rows.append(row)
    return rows


def write_csv(path: Path, rows: list[dict], models: list[str]) -> None:
    with path.open("w", newline="") as out:
        writer = csv.DictWriter(out, fieldnames=columns(models), lineterminator="\n")
        writer.writeheader()
        writer.writerows(rows)


MODEL_COLOURS = ("#3d85c6", "#e69138", "#6aa84f")
DOT_COLOURS = ("#1c4587", "#b45f06", "#274e13")


def svg_chart(results: dict[str, dict[int, LevelResult]], fails: dict[int, list[str]]) -> str:
    """Per level, the win rate of each model as bars side by side, its three-star share as dots;
    a level failing a criterion is marked with a red tick under its bars."""
    models = list(results)
    levels = sorted(next(iter(results.values())))
    left, right, top, bottom = 56, 24, 56, 48
    bar = 4
    slot = bar * len(models) + 3
    width = left + right + slot * len(levels)
    height = 380
    plot = height - top - bottom

    def y_share(share: float) -> float:
        return top + plot * (1 - share)

    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
             f'viewBox="0 0 {width} {height}" font-family="sans-serif" font-size="11">',
             f'<rect width="{width}" height="{height}" fill="white"/>',
             f'<text x="{left}" y="20" font-size="14">Win rate per level (bars) and 3-star share (dots), '
             f'by player model; red ticks: a criterion fails</text>']
    for i, m in enumerate(models):
        x = left + i * 140
        parts.append(f'<rect x="{x}" y="30" width="10" height="10" fill="{MODEL_COLOURS[i % 3]}"/>'
                     f'<text x="{x + 14}" y="39">{m}</text>')
    for tick in range(0, 101, 20):
        y = y_share(tick / 100)
        parts.append(f'<line x1="{left}" y1="{y:.1f}" x2="{width - right}" y2="{y:.1f}" stroke="#ddd"/>')
        parts.append(f'<text x="{left - 6}" y="{y + 4:.1f}" text-anchor="end">{tick}%</text>')
    for floor, colour in ((MIN_WIN_ANY_LEVEL, "#c33"), (MIN_WIN_FIRST_LEVELS, "#c93")):
        y = y_share(floor)
        parts.append(f'<line x1="{left}" y1="{y:.1f}" x2="{width - right}" y2="{y:.1f}" '
                     f'stroke="{colour}" stroke-dasharray="4 3"/>')
    for k, level in enumerate(levels):
        x0 = left + k * slot
        for i, m in enumerate(models):
            r = results[m][level]
            x = x0 + i * bar
            y = y_share(r.win_rate)
            parts.append(f'<rect x="{x}" y="{y:.1f}" width="{bar}" height="{top + plot - y:.1f}" '
                         f'fill="{MODEL_COLOURS[i % 3]}"><title>level {level}, {m}: win {r.win_rate:.0%}, '
                         f'stars {r.mean("stars"):.2f}, 3 stars {r.three_star_share:.0%}</title></rect>')
            parts.append(f'<circle cx="{x + bar / 2:.1f}" cy="{y_share(r.three_star_share):.1f}" r="1.6" '
                         f'fill="{DOT_COLOURS[i % 3]}"/>')
        if level in fails:
            parts.append(f'<rect x="{x0}" y="{top + plot + 2}" width="{slot - 3}" height="4" fill="#c00">'
                         f'<title>level {level}: {" ".join(fails[level])}</title></rect>')
        if level % 10 == 0 or level == 1:
            parts.append(f'<text x="{x0 + slot / 2:.1f}" y="{top + plot + 18}" text-anchor="middle">{level}</text>')
    parts.append(f'<text x="{width / 2:.0f}" y="{height - 10}" text-anchor="middle">level</text>')
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


def markdown(rows: list[dict], models: list[Model], criteria: list[Criterion], command: str, seconds: float,
             games: int, frames: int, jobs: int, seeds: tuple[int, int] = (1, 100)) -> str:
    fps = frames / seconds if seconds > 0 else 0.0
    names = [m.name for m in models]
    lines = [
        "# Level balance",
        "",
        "The simulator's bot played every level as each player model below; each row of the table sums "
        "up its games, the models side by side.",
        "",
        *[f"- {m.describe()}" for m in models],
        "",
        f"Command: `{command}` (seeds {seeds[0]} to {seeds[1]} for each level and model; the tuner "
        "plays other seeds, from 1001 on).",
        "",
        f"Run time: {seconds:.0f} s with {jobs} processes for {games} games "
        f"({frames:,} simulated frames, {fps:,.0f} frames per second).",
        "",
        "## Criteria",
        "",
        "| criterion | figure | met | failing levels |",
        "|---|---|---|---|",
    ]
    for c in criteria:
        lines.append(f"| {c.text} | {c.figure} | {'yes' if c.met else '**no**'} | "
                     f"{', '.join(map(str, c.failing)) or '-'} |")
    failing = sorted({n for c in criteria for n in c.failing})
    lines += [
        "",
        f"Levels failing a criterion: {', '.join(map(str, failing)) if failing else 'none'}.",
        "",
        "In the table, per model: win = share of games won, stars = mean stars per game, 3* = share of "
        "games with 3 stars, starred = share of won games with at least 1 star, left = mean limit left "
        "when the level ended (before bonus stars spent it). All columns are in balance.csv.",
        "",
        "Scores and star thresholds are as the game holds them (after its 0.8 scaling); the limit is as "
        "play starts (listed moves + 5, seconds + 15). A game that runs past the bot's frame bound counts "
        "as lost.",
        "",
        "![Win rate and 3-star share per level and model](balance.svg)",
        "",
    ]
    short = {"win_rate": "win", "mean_stars": "stars", "three_star_share": "3*", "starred_win_share": "starred",
             "mean_limit_left": "left"}
    per_model = [(f"{m}_{c}", f"{m} {label}") for m in names for c, label in short.items()]
    shown = [("level", "level"), ("mechanics", "mechanics"), ("limit", "limit")] + per_model + [("fails", "fails")]
    lines += ["| " + " | ".join(label for _, label in shown) + " | stars needed |",
              "|" + "---|" * (len(shown) + 1)]
    lines += ["| " + " | ".join(str(row[key]) for key, _ in shown) +
              f" | {row['star1']} / {row['star2']} / {row['star3']} |" for row in rows]
    return "\n".join(lines) + "\n"


def time_levels() -> set[int]:
    rows = [line.split("\t") for line in (DATA_DIR / "LevelSetting1.txt").read_text().splitlines() if line.strip()]
    return {index + 1 for index, row in enumerate(rows) if int(row[1]) == 1}


def parser() -> argparse.ArgumentParser:
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--games", type=int, default=100, help="games per level and model (default 100)")
    p.add_argument("--levels", type=parse_levels, default=list(range(1, LEVEL_COUNT + 1)),
                   help="levels: N, A-B, or a comma list of them (default 1-120)")
    p.add_argument("--jobs", type=int, default=min(MAX_JOBS, os.cpu_count() or 1),
                   help=f"simulator processes at once (default: the cores, at most {MAX_JOBS})")
    p.add_argument("--seed", type=int, default=1, help="seed of the first game of each level")
    p.add_argument("--out", type=Path, default=DEFAULT_OUT,
                   help="folder of the reports (default build/balance/; --out docs for the shipped report)")
    return p


def main(argv: list[str]) -> int:
    args = parser().parse_args(argv)
    if args.games < 1 or args.jobs < 1:
        parser().error("--games and --jobs must be positive")

    started = time.monotonic()
    results = run_all(args.levels, args.games, args.seed, args.jobs)
    seconds = time.monotonic() - started
    names = mechanics()
    settings = level_settings()
    for per_level in results.values():
        for r in per_level.values():
            r.mechanics = names.get(r.level, "")
            r.limit, r.stars_needed = settings.get(r.level, ("", (0, 0, 0)))
    criteria = check(results[EXPERT.name], results[CASUAL.name], time_levels())
    fails = fails_by_level(criteria)
    frames = sum(r.frames for per_level in results.values() for r in per_level.values())
    games = sum(len(r.games) for per_level in results.values() for r in per_level.values())

    args.out.mkdir(parents=True, exist_ok=True)
    rows = table_rows(results, fails)
    write_csv(args.out / "balance.csv", rows, list(results))
    (args.out / "balance.svg").write_text(svg_chart(results, fails))
    command = ("python3 tools/balance/balance.py " + shlex.join(argv)).strip()
    (args.out / "balance.md").write_text(markdown(rows, list(MODELS), criteria, command, seconds, games, frames,
                                                  args.jobs, (args.seed, args.seed + args.games - 1)))

    for c in criteria:
        print(f"{'met ' if c.met else 'FAIL'}  {c.text}: {c.figure}"
              + ("" if c.met else f"; levels {' '.join(map(str, c.failing))}"))
    print(f"{len(args.levels)} levels x {len(MODELS)} models x {args.games} games in {seconds:.0f} s; "
          f"reports in {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
