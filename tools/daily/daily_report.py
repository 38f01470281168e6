#!/usr/bin/env python3
"""Makes the daily puzzle of a run of days and reports how each plays, as docs/daily.md shows it.

    python3 tools/daily/daily_report.py [--first YYYY-MM-DD] [--days N] [--games K] [--seed S]
                                        [--jobs N] [--web FILE] [--out DIR]

`linklings-daily FIRST N` makes each day's puzzle in turn (one process, so the times are those of
one core) and says how it was balanced and how long it took. Then, for every day, the simulator
plays the puzzle in the full game scene (`linklings-sim --daily DAY --autoplay --games K`) as the
casual model (casual skill, 2 s per chain) and as the expert, on seeds from S on (default 900001):
other seeds than the games on the board's model that chose the puzzle, which draw from the day's
own generators. Writes DIR/daily.csv (a row per day), DIR/daily.svg (the win rates and the times
per day) and DIR/daily.md (the goals with their figures, the mix of mechanics, the chart, the
table). DIR defaults to build/daily/; the shipped report is written with `--out docs`. `--web FILE`
adds the times of the browser's build (the JSON lines of tools/daily/web_check.sh).
"""

from __future__ import annotations

import argparse
import collections
import concurrent.futures
import csv
import datetime
import json
import os
import shlex
import statistics
import subprocess
import sys
import time
from dataclasses import dataclass, field
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
BUILD_DIR = ROOT / "build" / "release"
SIMULATOR = BUILD_DIR / "linklings-sim"
MAKER = BUILD_DIR / "linklings-daily"
DEFAULT_OUT = ROOT / "build" / "daily"
MAX_JOBS = 8

# What the year must show.
CHECK_BAND = (0.30, 0.80)       # the casual win rate on fresh full-scene games, every day
MAKER_BAND = (0.40, 0.70)       # what the puzzle's own games must give
MAX_MILLISECONDS_NATIVE = 300
MAX_MILLISECONDS_BROWSER = 1000
MECHANICS = ("colour", "score", "ice", "shaped", "crystal", "egg", "time", "five", "fixed")


@dataclass
class Model:
    name: str
    options: tuple[str, ...]


CASUAL = Model("casual", ("--skill", "casual", "--chain-seconds", "2"))
EXPERT = Model("expert", ())
MODELS = (CASUAL, EXPERT)


@dataclass
class Day:
    made: dict
    # Per model: games, wins, stars (summed) and games with three stars.
    played: dict[str, dict] = field(default_factory=dict)

    @property
    def name(self) -> str:
        return self.made["day"]

    def win_rate(self, model: str) -> float:
        return self.played[model]["wins"] / self.played[model]["games"]

    def three_star_share(self, model: str) -> float:
        return self.played[model]["threeStars"] / self.played[model]["games"]

    def mean_stars(self, model: str) -> float:
        return self.played[model]["stars"] / self.played[model]["games"]


def summary(games: list[dict]) -> dict:
    return {"games": len(games), "wins": sum(g["result"] == "won" for g in games),
            "stars": sum(g["stars"] for g in games), "threeStars": sum(g["stars"] == 3 for g in games)}


# ------------------------------------------------------------------------------------------------
# Running
# ------------------------------------------------------------------------------------------------

def ensure_tools() -> None:
    if not (BUILD_DIR / "CMakeCache.txt").exists():
        subprocess.run(["cmake", "-S", str(ROOT), "-B", str(BUILD_DIR), "-DCMAKE_BUILD_TYPE=Release",
                        "-DLINKLINGS_TESTS=OFF"], check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", str(BUILD_DIR), "--target", "linklings-sim", "linklings-daily", "-j3"],
                   check=True, stdout=subprocess.DEVNULL)


def make_days(first: str, days: int) -> list[Day]:
    print(f"making {days} puzzles from {first} ...", file=sys.stderr, flush=True)
    out = subprocess.run([str(MAKER), first, str(days)], check=True, capture_output=True, text=True)
    return [Day(json.loads(line)) for line in out.stdout.splitlines()]


def play(day: str, model: Model, games: int, seed: int) -> tuple[str, str, list[dict]]:
    command = [str(SIMULATOR), "--daily", day, "--seed", str(seed), "--autoplay", "--games", str(games),
               *model.options]
    out = subprocess.run(command, capture_output=True, text=True)
    if out.returncode != 0:
        raise RuntimeError(f"{shlex.join(command)} failed: {out.stderr.strip()}")
    records = [json.loads(line) for line in out.stdout.splitlines()]
    played = [r for r in records if "result" in r]
    if len(played) != games:
        raise RuntimeError(f"{day} {model.name}: expected {games} games, got {len(played)}")
    return day, model.name, played


def play_all(days: list[Day], games: int, seed: int, jobs: int) -> None:
    by_name = {d.name: d for d in days}
    work = [(d.name, m) for m in MODELS for d in days]
    started = time.monotonic()
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        futures = [pool.submit(play, name, model, games, seed) for name, model in work]
        for done, future in enumerate(concurrent.futures.as_completed(futures), 1):
            name, model, played = future.result()
            by_name[name].played[model] = summary(played)
            elapsed = time.monotonic() - started
            if done % 20 == 0 or done == len(work):
                print(f"[{done:4}/{len(work)}] {elapsed:6.0f} s, ~{elapsed / done * (len(work) - done):5.0f} s to go",
                      file=sys.stderr, flush=True)


# ------------------------------------------------------------------------------------------------
# Figures
# ------------------------------------------------------------------------------------------------

@dataclass
class Goal:
    text: str
    figure: str
    failing: list[str]

    @property
    def met(self) -> bool:
        return not self.failing


def limit_text(made: dict) -> str:
    return f"{made['limit'] + 15} s" if made["limitType"] == 1 else f"{made['limit'] + 5} moves"


def goals(days: list[Day], web: list[dict]) -> list[Goal]:
    low, high = CHECK_BAND
    rates = {d.name: d.win_rate(CASUAL.name) for d in days}
    lowest = min(rates, key=rates.get)
    highest = max(rates, key=rates.get)
    out = [Goal(f"the casual model wins every day's puzzle in {low:.0%} to {high:.0%} of fresh full-scene games",
                f"{rates[lowest]:.0%} ({lowest}) to {rates[highest]:.0%} ({highest})",
                [n for n, r in rates.items() if not low <= r <= high])]
    made_low, made_high = MAKER_BAND
    own = {d.name: d.made["wins"] / d.made["games"] for d in days}
    out.append(Goal(f"the puzzle's own casual games give {made_low:.0%} to {made_high:.0%} "
                    "(the plain level of last resort takes the limit nearest 55 % without this)",
                    f"{min(own.values()):.0%} to {max(own.values()):.0%}",
                    [n for n, r in own.items() if not made_low <= r <= made_high and not days_by(days)[n].made["plain"]]))
    alike = [b.name for a, b in zip(days, days[1:]) if a.made["mechanics"] == b.made["mechanics"]]
    out.append(Goal("no two days in a row alike in mechanics", f"{len(days) - 1 - len(alike)} of {len(days) - 1} "
                    "pairs differ", alike))
    times = [d.made["milliseconds"] for d in days]
    slow = [d.name for d in days if d.made["milliseconds"] > MAX_MILLISECONDS_NATIVE]
    out.append(Goal(f"making a day's puzzle takes at most {MAX_MILLISECONDS_NATIVE / 1000:g} s (native)",
                    f"median {statistics.median(times):.0f} ms, 95th percentile {percentile(times, 95):.0f} ms, "
                    f"longest {max(times):.0f} ms", slow))
    if web:
        web_times = [w["milliseconds"] for w in web]
        out.append(Goal(f"the same in the browser's build (WebAssembly under node) takes at most "
                        f"{MAX_MILLISECONDS_BROWSER / 1000:g} s",
                        f"{len(web)} days: median {statistics.median(web_times):.0f} ms, longest {max(web_times):.0f} ms",
                        [w["day"] for w in web if w["milliseconds"] > MAX_MILLISECONDS_BROWSER]))
    return out


def days_by(days: list[Day]) -> dict[str, Day]:
    return {d.name: d for d in days}


def percentile(values: list[float], q: int) -> float:
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, len(ordered) * q // 100)]


def mix(days: list[Day]) -> tuple[collections.Counter, collections.Counter]:
    each = collections.Counter(m for d in days for m in d.made["mechanics"].split("+"))
    combos = collections.Counter(d.made["mechanics"] for d in days)
    return each, combos


# ------------------------------------------------------------------------------------------------
# Reports
# ------------------------------------------------------------------------------------------------

COLUMNS = ["day", "mechanics", "plain", "candidates", "history", "limit", "colours", "star1", "star2", "star3",
           "milliseconds", "own_casual_win", "casual_win", "casual_stars", "expert_win", "expert_three_star",
           "fingerprint"]


def table_rows(days: list[Day]) -> list[dict]:
    rows = []
    for d in days:
        m = d.made
        rows.append({
            "day": d.name, "mechanics": m["mechanics"], "plain": "yes" if m["plain"] else "",
            "candidates": m["candidates"], "history": m["history"], "limit": limit_text(m),
            "colours": m["colours"], "star1": m["stars"][0], "star2": m["stars"][1], "star3": m["stars"][2],
            "milliseconds": f"{m['milliseconds']:.0f}", "own_casual_win": f"{m['wins'] / m['games']:.2f}",
            "casual_win": f"{d.win_rate(CASUAL.name):.2f}", "casual_stars": f"{d.mean_stars(CASUAL.name):.2f}",
            "expert_win": f"{d.win_rate(EXPERT.name):.2f}",
            "expert_three_star": f"{d.three_star_share(EXPERT.name):.2f}", "fingerprint": m["fingerprint"],
        })
    return rows


def write_csv(path: Path, rows: list[dict]) -> None:
    with path.open("w", newline="") as out:
        writer = csv.DictWriter(out, fieldnames=COLUMNS, lineterminator="\n")
        writer.writeheader()
        writer.writerows(rows)


def svg_chart(days: list[Day]) -> str:
    """Top: each day's win rate, casual and expert, with the bands; bottom: the time each took."""
    left, right, top = 56, 24, 56
    step = 3
    width = left + right + step * len(days)
    rate_height, time_height, gap = 240, 110, 46
    height = top + rate_height + gap + time_height + 40
    longest = max(MAX_MILLISECONDS_NATIVE, max(d.made["milliseconds"] for d in days))

    def y_rate(share: float) -> float:
        return top + rate_height * (1 - share)

    def y_time(ms: float) -> float:
        return top + rate_height + gap + time_height * (1 - ms / longest)

    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
             f'viewBox="0 0 {width} {height}" font-family="sans-serif" font-size="11">',
             f'<rect width="{width}" height="{height}" fill="white"/>',
             f'<text x="{left}" y="20" font-size="14">The daily puzzle, day by day: win rate on fresh full-scene '
             f'games (casual, expert) and the time to make it</text>']
    for i, (name, colour) in enumerate((("casual", "#e69138"), ("expert", "#3d85c6"))):
        x = left + i * 120
        parts.append(f'<rect x="{x}" y="30" width="10" height="10" fill="{colour}"/>'
                     f'<text x="{x + 14}" y="39">{name}</text>')
    parts.append(f'<text x="{left + 260}" y="39">dashed: the check band 30-80 %; dotted: the band the '
                 f'puzzle aims for, 40-70 %</text>')
    for tick in range(0, 101, 20):
        y = y_rate(tick / 100)
        parts.append(f'<line x1="{left}" y1="{y:.1f}" x2="{width - right}" y2="{y:.1f}" stroke="#eee"/>'
                     f'<text x="{left - 6}" y="{y + 4:.1f}" text-anchor="end">{tick}%</text>')
    for share, dash in ((CHECK_BAND[0], "5 3"), (CHECK_BAND[1], "5 3"), (MAKER_BAND[0], "1 3"), (MAKER_BAND[1], "1 3")):
        y = y_rate(share)
        parts.append(f'<line x1="{left}" y1="{y:.1f}" x2="{width - right}" y2="{y:.1f}" stroke="#c33" '
                     f'stroke-dasharray="{dash}"/>')
    for model, colour in ((EXPERT.name, "#3d85c6"), (CASUAL.name, "#e69138")):
        points = " ".join(f"{left + k * step + step / 2:.1f},{y_rate(d.win_rate(model)):.1f}"
                          for k, d in enumerate(days))
        parts.append(f'<polyline points="{points}" fill="none" stroke="{colour}" stroke-width="1.2"/>')
    for tick in (0, 100, 200, 300):
        if tick > longest:
            continue
        y = y_time(tick)
        parts.append(f'<line x1="{left}" y1="{y:.1f}" x2="{width - right}" y2="{y:.1f}" stroke="#eee"/>'
                     f'<text x="{left - 6}" y="{y + 4:.1f}" text-anchor="end">{tick} ms</text>')
    y0 = y_time(0)
    for k, d in enumerate(days):
        ms = d.made["milliseconds"]
        fill = "#999" if d.made["plain"] else "#6aa84f"
        parts.append(f'<rect x="{left + k * step}" y="{y_time(ms):.1f}" width="{step - 0.6}" '
                     f'height="{y0 - y_time(ms):.1f}" fill="{fill}"><title>{d.name} {d.made["mechanics"]}: '
                     f'{ms:.0f} ms, {d.made["candidates"]} candidates</title></rect>')
    limit = y_time(MAX_MILLISECONDS_NATIVE)
    parts.append(f'<line x1="{left}" y1="{limit:.1f}" x2="{width - right}" y2="{limit:.1f}" stroke="#c33" '
                 f'stroke-dasharray="5 3"/>')
    parts.append(f'<text x="{left}" y="{top + rate_height + gap - 8}">time to make the puzzle (native; grey: the '
                 f'plain level of last resort)</text>')
    for k, d in enumerate(days):
        if d.name.endswith("-01"):
            x = left + k * step
            parts.append(f'<line x1="{x}" y1="{top}" x2="{x}" y2="{y0}" stroke="#ccc"/>'
                         f'<text x="{x + 2}" y="{height - 22}">{d.name[:7]}</text>')
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


def markdown(days: list[Day], rows: list[dict], goal_list: list[Goal], command: str, seconds: float, games: int,
             seed: int, jobs: int, web: list[dict]) -> str:
    each, combos = mix(days)
    plain = [d.name for d in days if d.made["plain"]]
    candidates = collections.Counter(d.made["candidates"] for d in days)
    casual = [d.win_rate(CASUAL.name) for d in days]
    expert = [d.win_rate(EXPERT.name) for d in days]
    lines = [
        "# The daily puzzle",
        "",
        f"{len(days)} days from {days[0].name} to {days[-1].name}: each day's puzzle as the game makes it "
        "on the device, then played in the full game scene by the simulator's bot, as the casual model "
        "(casual skill, 2 s per chain) and as the expert, "
        f"{games} games each on seeds {seed} to {seed + games - 1}: other games than the ones on the board's "
        "model that balanced the puzzle, whose seeds come from the day.",
        "",
        f"Command: `{command}` ({seconds:.0f} s with {jobs} processes). The times of the native build are "
        "those of one core of the shared build machine (AMD EPYC, about 2.45 GHz) while other work ran.",
        "",
        "## Goals",
        "",
        "| goal | figure | met | days that miss it |",
        "|---|---|---|---|",
    ]
    for g in goal_list:
        lines.append(f"| {g.text} | {g.figure} | {'yes' if g.met else '**no**'} | {', '.join(g.failing) or '-'} |")
    lines += [
        "",
        f"Casual win rate over the days: mean {statistics.mean(casual):.1%}, standard deviation "
        f"{statistics.pstdev(casual):.1%}; the expert's: mean {statistics.mean(expert):.1%}; the expert wins "
        f"more often than casual on {sum(e > c for e, c in zip(expert, casual))} of {len(days)} days.",
        "",
        f"Candidates tried per day: " + ", ".join(f"{n}: {candidates[n]} days" for n in sorted(candidates)) +
        f". Days on the plain level of last resort: {len(plain)}" + (f" ({', '.join(plain)})." if plain else "."),
        "",
        "![Win rates and times per day](daily.svg)",
        "",
        "## The mix of mechanics",
        "",
        "How many days play with each mechanic (a day has several):",
        "",
        "| " + " | ".join(MECHANICS) + " |",
        "|" + "---|" * len(MECHANICS),
        "| " + " | ".join(str(each[m]) for m in MECHANICS) + " |",
        "",
        f"{len(combos)} combinations of them, most often:",
        "",
        "| mechanics | days |",
        "|---|---|",
    ]
    lines += [f"| {name} | {count} |" for name, count in combos.most_common(12)]
    if web:
        lines += ["", "## The browser's build", "",
                  f"{len(web)} days made by the same generator compiled to WebAssembly and run by node "
                  "(tools/daily/web_check.sh), their levels compared with the native build's text byte for byte: "
                  f"{sum(w.get('same', False) for w in web)} of {len(web)} the same.",
                  "", "| day | milliseconds | same text |", "|---|---|---|"]
        lines += [f"| {w['day']} | {w['milliseconds']:.0f} | {'yes' if w.get('same') else '**no**'} |" for w in web]
    lines += [
        "",
        "## Every day",
        "",
        "own = the casual win rate of the puzzle's own games on the board's model (at the chosen limit); "
        "casual and expert = on the fresh full-scene games; 3* = the expert's share of 3-star games; "
        "history = what each candidate's games said at its goal percentage (ok; easy, hard; long: a "
        "median game over 20 chains or 60 s; costly: more work than was left; uneven: the rate leapt "
        "over the band; spent: no work left; unplayable: the layout failed its checks). Star scores as the game holds them. All columns are in daily.csv.",
        "",
        "| day | mechanics | limit | stars | ms | own | casual | expert | 3* | history |",
        "|---|---|---|---|---|---|---|---|---|---|",
    ]
    lines += [f"| {r['day']} | {r['mechanics']}{' (plain)' if r['plain'] else ''} | {r['limit']} | "
              f"{r['star1']} / {r['star2']} / {r['star3']} | {r['milliseconds']} | {r['own_casual_win']} | "
              f"{r['casual_win']} | {r['expert_win']} | {r['expert_three_star']} | {r['history']} |" for r in rows]
    return "\n".join(lines) + "\n"


def parse_day(text: str) -> str:
    try:
        datetime.date.fromisoformat(text)
    except ValueError:
        raise argparse.ArgumentTypeError(f"not a day (YYYY-MM-DD): {text!r}") from None
    return text


def parser() -> argparse.ArgumentParser:
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--first", type=parse_day, default="2026-11-01", help="the first day (default 2026-11-01)")
    p.add_argument("--days", type=int, default=365, help="how many days (default 365)")
    p.add_argument("--games", type=int, default=100, help="full-scene games per day and model (default 100)")
    p.add_argument("--seed", type=int, default=900001, help="seed of the first full-scene game (default 900001)")
    p.add_argument("--jobs", type=int, default=min(MAX_JOBS, os.cpu_count() or 1),
                   help=f"simulator processes at once (default: the cores, at most {MAX_JOBS})")
    p.add_argument("--web", type=Path, help="the browser build's times (JSON lines of tools/daily/web_check.sh)")
    p.add_argument("--replay", type=Path, help="write the reports from a run's daily-days.json instead of playing")
    p.add_argument("--out", type=Path, default=DEFAULT_OUT, help="folder of the reports (default build/daily/)")
    return p


def main(argv: list[str]) -> int:
    args = parser().parse_args(argv)
    if args.days < 2 or args.games < 1 or args.jobs < 1:
        parser().error("--days must be 2 or more, --games and --jobs positive")
    web = [json.loads(line) for line in args.web.read_text().splitlines() if line.strip()] if args.web else []
    if args.replay:
        saved = json.loads(args.replay.read_text())
        days = [Day(d["made"], d["played"]) for d in saved["days"]]
        seconds, played_with = saved["seconds"], saved["argv"]
    else:
        ensure_tools()
        started = time.monotonic()
        days = make_days(args.first, args.days)
        play_all(days, args.games, args.seed, args.jobs)
        seconds, played_with = time.monotonic() - started, argv
    run = parser().parse_args(played_with)

    goal_list = goals(days, web)
    rows = table_rows(days)
    args.out.mkdir(parents=True, exist_ok=True)
    if not args.replay:
        DEFAULT_OUT.mkdir(parents=True, exist_ok=True)
        (DEFAULT_OUT / "daily-days.json").write_text(json.dumps(
            {"argv": argv, "seconds": seconds, "days": [{"made": d.made, "played": d.played} for d in days]}) + "\n")
    write_csv(args.out / "daily.csv", rows)
    (args.out / "daily.svg").write_text(svg_chart(days))
    command = ("python3 tools/daily/daily_report.py " + shlex.join(played_with)).strip()
    (args.out / "daily.md").write_text(markdown(days, rows, goal_list, command, seconds, run.games, run.seed,
                                                run.jobs, web))
    for g in goal_list:
        print(f"{'met ' if g.met else 'FAIL'}  {g.text}: {g.figure}" + ("" if g.met else f"; {' '.join(g.failing)}"))
    print(f"reports in {args.out}")
    return 0 if all(g.met for g in goal_list) else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
