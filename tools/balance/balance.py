#!/usr/bin/env python3
"""Plays every level many times with the simulator's bot and reports how the levels play.

    python3 tools/balance/balance.py [--games K] [--levels A-B] [--jobs N] [--seed S] [--out DIR]

One simulator process per level (`linklings-sim --level N --seed S --autoplay --games K`), run on
the machine's cores. Writes DIR/balance.csv (one row per level), DIR/balance.svg (win rate and
stars per level) and DIR/balance.md (the chart, the table, the command, the run time and the
simulated frames per second). DIR defaults to docs/. The simulator is built (Release, in
build/release) when it is missing, and brought up to date when it is there.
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
LEVEL_COUNT = 120
MAX_JOBS = 12

# What a level must give the bot (shown per level in the table).
MIN_WIN_RATE = 0.30
MIN_WIN_RATE_FIRST_LEVELS = 0.90
FIRST_LEVELS = 10
MIN_THREE_STAR_SHARE = 0.10
MIN_STARRED_WIN_SHARE = 0.90


@dataclass
class LevelResult:
    level: int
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

    def failures(self) -> list[str]:
        problems = []
        floor = MIN_WIN_RATE_FIRST_LEVELS if self.level <= FIRST_LEVELS else MIN_WIN_RATE
        if self.win_rate < floor:
            problems.append(f"win<{floor:.0%}")
        if self.three_star_share < MIN_THREE_STAR_SHARE:
            problems.append(f"3star<{MIN_THREE_STAR_SHARE:.0%}")
        if self.wins and self.starred_win_share < MIN_STARRED_WIN_SHARE:
            problems.append(f"starred-wins<{MIN_STARRED_WIN_SHARE:.0%}")
        return problems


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

def play_level(simulator: Path, level: int, games: int, seed: int, data: Path | None = None) -> LevelResult:
    started = time.monotonic()
    command = [str(simulator), "--level", str(level), "--seed", str(seed), "--autoplay", "--games", str(games)]
    if data is not None:
        command += ["--data", str(data)]
    out = subprocess.run(command, capture_output=True, text=True)
    if out.returncode != 0:
        raise RuntimeError(f"level {level}: {shlex.join(command)} failed: {out.stderr.strip()}")
    result = LevelResult(level)
    for line in out.stdout.splitlines():
        record = json.loads(line)
        if "result" in record:
            result.games.append(record)
            result.frames += record["frames"]
    if len(result.games) != games:
        raise RuntimeError(f"level {level}: expected {games} games, got {len(result.games)}")
    result.seconds = time.monotonic() - started
    return result


def run_all(levels: list[int], games: int, seed: int, jobs: int, data: Path | None = None) -> list[LevelResult]:
    simulator = ensure_simulator()
    results = []
    started = time.monotonic()
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        futures = [pool.submit(play_level, simulator, level, games, seed, data) for level in levels]
        for done, future in enumerate(concurrent.futures.as_completed(futures), 1):
            result = future.result()
            results.append(result)
            elapsed = time.monotonic() - started
            eta = elapsed / done * (len(levels) - done)
            flags = " ".join(result.failures())
            print(f"[{done:3}/{len(levels)}] level {result.level:3}: win {result.win_rate:4.0%}  "
                  f"stars {result.mean('stars'):.2f}  3-star {result.three_star_share:4.0%}  "
                  f"{elapsed:6.1f}s elapsed, ~{eta:5.0f}s to go  {flags}", file=sys.stderr, flush=True)
    return sorted(results, key=lambda r: r.level)


# ------------------------------------------------------------------------------------------------
# Reports
# ------------------------------------------------------------------------------------------------

COLUMNS = ("level", "mechanics", "limit", "games", "win_rate", "mean_stars", "three_star_share",
           "starred_win_share", "mean_limit_left", "mean_score", "star1", "star2", "star3", "fails")


def table_rows(results: list[LevelResult]) -> list[dict]:
    rows = []
    for r in results:
        rows.append({
            "level": r.level,
            "mechanics": r.mechanics,
            "limit": r.limit,
            "games": len(r.games),
            "win_rate": f"{r.win_rate:.2f}",
            "mean_stars": f"{r.mean('stars'):.2f}",
            "three_star_share": f"{r.three_star_share:.2f}",
            "starred_win_share": f"{r.starred_win_share:.2f}",
            "mean_limit_left": f"{r.mean('limitLeft'):.1f}",
            "mean_score": f"{r.mean('score'):.0f}",
            "star1": r.stars_needed[0],
            "star2": r.stars_needed[1],
            "star3": r.stars_needed[2],
            "fails": " ".join(r.failures()),
        })
    return rows


def write_csv(path: Path, rows: list[dict]) -> None:
    with path.open("w", newline="") as out:
        writer = csv.DictWriter(out, fieldnames=COLUMNS, lineterminator="\n")
        writer.writeheader()
        writer.writerows(rows)


def svg_chart(results: list[LevelResult]) -> str:
    """Win rate as bars, mean stars as a line (right axis, 0 to 3), three-star share as dots."""
    left, right, top, bottom = 56, 56, 40, 48
    bar = 9
    width = left + right + bar * len(results)
    height = 360
    plot = height - top - bottom

    def y_share(share: float) -> float:
        return top + plot * (1 - share)

    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
             f'viewBox="0 0 {width} {height}" font-family="sans-serif" font-size="11">',
             f'<rect width="{width}" height="{height}" fill="white"/>',
             f'<text x="{left}" y="20" font-size="14">Bot results per level: win rate (bars), '
             f'3-star share (dots), mean stars (line, right axis)</text>']
    for tick in range(0, 101, 20):
        y = y_share(tick / 100)
        parts.append(f'<line x1="{left}" y1="{y:.1f}" x2="{width - right}" y2="{y:.1f}" stroke="#ddd"/>')
        parts.append(f'<text x="{left - 6}" y="{y + 4:.1f}" text-anchor="end">{tick}%</text>')
        parts.append(f'<text x="{width - right + 6}" y="{y + 4:.1f}">{3 * tick / 100:.1f}</text>')
    for floor, colour in ((MIN_WIN_RATE, "#c33"), (MIN_WIN_RATE_FIRST_LEVELS, "#c93")):
        y = y_share(floor)
        parts.append(f'<line x1="{left}" y1="{y:.1f}" x2="{width - right}" y2="{y:.1f}" '
                     f'stroke="{colour}" stroke-dasharray="4 3"/>')
    line = []
    for i, r in enumerate(results):
        x = left + i * bar
        y = y_share(r.win_rate)
        fill = "#e07a5f" if r.failures() else "#3d85c6"
        parts.append(f'<rect x="{x + 1}" y="{y:.1f}" width="{bar - 2}" height="{top + plot - y:.1f}" fill="{fill}">'
                     f'<title>level {r.level}: win {r.win_rate:.0%}, stars {r.mean("stars"):.2f}, '
                     f'3 stars {r.three_star_share:.0%}</title></rect>')
        parts.append(f'<circle cx="{x + bar / 2:.1f}" cy="{y_share(r.three_star_share):.1f}" r="1.8" fill="#f1c232"/>')
        line.append(f"{x + bar / 2:.1f},{y_share(r.mean('stars') / 3):.1f}")
        if r.level % 10 == 0 or r.level == 1:
            parts.append(f'<text x="{x + bar / 2:.1f}" y="{top + plot + 16}" text-anchor="middle">{r.level}</text>')
    parts.append(f'<polyline points="{" ".join(line)}" fill="none" stroke="#222" stroke-width="1.2"/>')
    parts.append(f'<text x="{width / 2:.0f}" y="{height - 10}" text-anchor="middle">level</text>')
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


def markdown(rows: list[dict], results: list[LevelResult], command: str, seconds: float, fps: float) -> str:
    failing = [r.level for r in results if r.failures()]
    lines = [
        "# Level balance",
        "",
        "The bot of the simulator played every level; each row sums up its games.",
        "",
        f"Command: `{command}`",
        "",
        f"Run time: {seconds:.0f} s for {sum(len(r.games) for r in results)} games "
        f"({sum(r.frames for r in results):,} simulated frames, {fps:,.0f} frames per second).",
        "",
        f"Lowest win rate: {min(r.win_rate for r in results):.0%} (level "
        f"{min(results, key=lambda r: r.win_rate).level}). "
        f"Levels failing a criterion: {', '.join(map(str, failing)) if failing else 'none'}.",
        "",
        f"Criteria: win rate at least {MIN_WIN_RATE:.0%} ({MIN_WIN_RATE_FIRST_LEVELS:.0%} on levels 1 to "
        f"{FIRST_LEVELS}); 3 stars in at least {MIN_THREE_STAR_SHARE:.0%} of the games; at least 1 star in "
        f"{MIN_STARRED_WIN_SHARE:.0%} of the won games. Scores and star thresholds are as the game holds "
        "them (after its 0.8 scaling); the limit is as play starts (listed moves + 5, seconds + 15).",
        "",
        "![Win rate and stars per level](balance.svg)",
        "",
        "| " + " | ".join(COLUMNS) + " |",
        "|" + "---|" * len(COLUMNS),
    ]
    lines += ["| " + " | ".join(str(row[c]) for c in COLUMNS) + " |" for row in rows]
    return "\n".join(lines) + "\n"


def main(argv: list[str]) -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--games", type=int, default=100, help="games per level (default 100)")
    parser.add_argument("--levels", type=parse_levels, default=list(range(1, LEVEL_COUNT + 1)),
                        help="levels: N, A-B, or a comma list of them (default 1-120)")
    parser.add_argument("--jobs", type=int, default=min(MAX_JOBS, os.cpu_count() or 1),
                        help=f"simulator processes at once (default: the cores, at most {MAX_JOBS})")
    parser.add_argument("--seed", type=int, default=1, help="seed of the first game of each level")
    parser.add_argument("--out", type=Path, default=ROOT / "docs", help="folder of the reports (default docs/)")
    args = parser.parse_args(argv)
    if args.games < 1 or args.jobs < 1:
        parser.error("--games and --jobs must be positive")

    started = time.monotonic()
    results = run_all(args.levels, args.games, args.seed, args.jobs)
    seconds = time.monotonic() - started
    names = mechanics()
    settings = level_settings()
    for r in results:
        r.mechanics = names.get(r.level, "")
        r.limit, r.stars_needed = settings.get(r.level, ("", (0, 0, 0)))
    frames = sum(r.frames for r in results)
    fps = frames / seconds if seconds > 0 else 0.0

    args.out.mkdir(parents=True, exist_ok=True)
    rows = table_rows(results)
    write_csv(args.out / "balance.csv", rows)
    (args.out / "balance.svg").write_text(svg_chart(results))
    command = "python3 tools/balance/balance.py " + shlex.join(argv) if argv else "python3 tools/balance/balance.py"
    (args.out / "balance.md").write_text(markdown(rows, results, command.strip(), seconds, fps))

    failing = [r for r in results if r.failures()]
    print(f"{len(results)} levels x {args.games} games in {seconds:.0f} s, {fps:,.0f} simulated frames/s; "
          f"lowest win rate {min(r.win_rate for r in results):.0%}; "
          f"{len(failing)} levels failing: {' '.join(str(r.level) for r in failing) or 'none'}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
