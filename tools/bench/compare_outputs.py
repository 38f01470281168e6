#!/usr/bin/env python3
"""Records what a simulator binary prints for a fixed set of runs, and compares two records.

    python3 tools/bench/compare_outputs.py record SIM DIR      # every run's output into DIR
    python3 tools/bench/compare_outputs.py compare DIR_A DIR_B # byte for byte; lists what differs
    python3 tools/bench/compare_outputs.py scripts SIM         # writes tools/bench/replays/*.txt

A change that should not change behaviour (a faster engine, a faster bot search) records with the
binary from before and the one after, then compares. The runs: the board report of every level
for two seeds, the replays of tools/bench/replays (scripts of chains, pauses, the back key and a
restart on levels of every kind, each with a dump after every step), and bot games on every level
at two paces. The replays are made once with `scripts` from the board the simulator reports, so
they hold real chains; they are kept in the tree and must not be remade to hide a difference.
"""

from __future__ import annotations

import concurrent.futures
import os
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
DATA = ROOT / "assets" / "data"
REPLAYS = ROOT / "tools" / "bench" / "replays"
LEVELS = range(1, 121)
# Levels of each kind for the replays: moves, score, ice, crystals, eggs, time, fixed layouts of
# bombs and blitzes, five colours.
REPLAY_LEVELS = [(1, 1), (7, 2), (14, 2), (21, 3), (31, 4), (41, 5), (46, 5), (50, 6), (73, 7), (94, 8),
                 (100, 10), (113, 11), (120, 12)]
SELECTABLE = "MBHVCS"


def run(sim: str, args: list[str], script: str | None = None) -> str:
    out = subprocess.run([sim, "--data", str(DATA), *args], input=script, capture_output=True, text=True)
    return f"status {out.returncode}\n--- stdout\n{out.stdout}--- stderr\n{out.stderr}"


def jobs() -> dict[str, list[str]]:
    table: dict[str, list[str]] = {}
    for level in LEVELS:
        for seed in (1, 2):
            table[f"board-{level}-{seed}"] = ["--level", str(level), "--seed", str(seed), "--board"]
        table[f"autoplay-{level}"] = ["--level", str(level), "--seed", "1", "--autoplay", "--games", "3"]
        if level % 4 == 0:
            table[f"autoplay-fast-{level}"] = ["--level", str(level), "--seed", "40", "--autoplay", "--games", "2",
                                               "--cell-seconds", "0.05", "--chain-seconds", "0.1"]
    for path in sorted(REPLAYS.glob("*.txt")):
        level, seed = path.stem.split("-")[1:3]
        table[f"replay-{path.stem}"] = ["--level", level, "--seed", seed, "--script", str(path)]
    return table


def record(sim: str, folder: Path) -> int:
    folder.mkdir(parents=True, exist_ok=True)
    table = jobs()
    with concurrent.futures.ThreadPoolExecutor(max_workers=min(4, os.cpu_count() or 1)) as pool:
        outputs = dict(zip(table, pool.map(lambda args: run(sim, args), table.values())))
    for name, text in outputs.items():
        (folder / f"{name}.out").write_text(text)
    print(f"{len(outputs)} runs recorded in {folder}")
    return 0


def compare(a: Path, b: Path) -> int:
    names = sorted({p.name for p in a.glob("*.out")} | {p.name for p in b.glob("*.out")})
    differ = [n for n in names if not (a / n).exists() or not (b / n).exists()
              or (a / n).read_bytes() != (b / n).read_bytes()]
    for name in differ:
        print(f"differs: {name}")
    print(f"{len(names)} runs compared, {len(differ)} differ")
    return 1 if differ or not names else 0


# ------------------------------------------------------------------------------------------------
# Making the replays
# ------------------------------------------------------------------------------------------------

def last_dump(sim: str, level: int, seed: int, lines: list[str]) -> dict:
    import json
    out = subprocess.run([sim, "--data", str(DATA), "--level", str(level), "--seed", str(seed), "--script", "-"],
                         input="\n".join(lines + ["dump"]) + "\n", capture_output=True, text=True, check=True)
    return json.loads(out.stdout.splitlines()[-1])


def longest_chain(board: list[str], rank: int) -> list[tuple[int, int]]:
    """A chain of one colour found by a small depth-first search; `rank` varies which start wins."""
    cells = [row.split() for row in board]
    best: list[tuple[int, int]] = []
    starts = [(r, c) for r in range(8) for c in range(6)]
    starts = starts[rank % len(starts):] + starts[:rank % len(starts)]
    for r0, c0 in starts:
        token = cells[r0][c0]
        if token[0] not in SELECTABLE:
            continue
        colour = token[1:]
        path = [(r0, c0)]

        def grow() -> None:
            nonlocal best
            if len(path) > len(best) and len(path) >= 3:
                best = list(path)
            if len(path) >= 7:
                return
            r, c = path[-1]
            for dr in (-1, 0, 1):
                for dc in (-1, 0, 1):
                    nr, nc = r + dr, c + dc
                    if (dr or dc) and 0 <= nr < 8 and 0 <= nc < 6 and (nr, nc) not in path:
                        t = cells[nr][nc]
                        if t[0] in SELECTABLE and t[1:] == colour:
                            path.append((nr, nc))
                            grow()
                            path.pop()

        grow()
        if best:
            return best
    return best


def make_scripts(sim: str) -> int:
    REPLAYS.mkdir(parents=True, exist_ok=True)
    for level, seed in REPLAY_LEVELS:
        lines = ["dump"]
        for step in range(30):
            state = last_dump(sim, level, seed, lines)
            if state.get("ended"):
                break
            chain = longest_chain(state["board"], step * 7)
            if not chain:
                lines += ["frames 30", "dump"]
                continue
            lines.append("drag " + " ".join(f"{r},{c}" for r, c in chain))
            lines.append("dump")
            if step == 3:
                lines += ["pause", "frames 40", "dump", "unpause", "frames 10", "dump"]
            if step == 5:
                lines += ["key back", "frames 20", "dump", "key back", "frames 20", "dump"]
            if step % 4 == 2:
                lines += ["seconds 1.5", "dump"]
        lines += ["seconds 6", "dump", "restart"]
        (REPLAYS / f"replay-{level}-{seed}.txt").write_text(
            f"# Level {level}, seed {seed}: chains found on the reported board, with pauses and dumps.\n"
            + "\n".join(lines) + "\n")
        print(f"replay-{level}-{seed}.txt: {sum(1 for l in lines if l.startswith('drag'))} chains")
    return 0


def main(argv: list[str]) -> int:
    if len(argv) == 3 and argv[0] == "record":
        return record(argv[1], Path(argv[2]))
    if len(argv) == 3 and argv[0] == "compare":
        return compare(Path(argv[1]), Path(argv[2]))
    if len(argv) == 2 and argv[0] == "scripts":
        return make_scripts(argv[1])
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
