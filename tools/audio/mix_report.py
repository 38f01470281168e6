#!/usr/bin/python3
"""Records a played level through SDL's disk audio driver and measures what comes out.

A scripted session (a level won with many moves left, so its bonus phase blasts the board, with
a pause, a refused chain and a backed-up one on the way) is played by `linklings --realtime`, its
frames at 60 a second, once with the music and once without it. sox measures each recording;
clipped frames are those with a sample at full scale. The figures go to the README's sound
section.

Needs sox (scripts/setup.sh art) and a built game (default build/release).
Usage: tools/audio/mix_report.py [--build DIR] [--level N] [--seed S] [--keep DIR]
"""

import argparse
import array
import json
import math
import os
import re
import subprocess
import sys
import tempfile

RATE = 44100
CHANNELS = 2  # the game opens the device as 44 100 Hz stereo, mixed in 32-bit floats
FULL_SCALE = 32767 / 32768  # what a 16-bit device could still carry


def sim_state(sim, level, seed, script):
    run = subprocess.run([sim, "--level", str(level), "--seed", str(seed), "--script", "-"],
                         input=script + "dump\n", capture_output=True, text=True, check=True)
    return json.loads(run.stdout.strip().splitlines()[-1])


def colour_grid(board):
    grid = [row.split() for row in board]

    def colour(r, c):
        ok = 0 <= r < 8 and 0 <= c < 6 and grid[r][c][0] in "MBHV"
        return int(grid[r][c][1:]) if ok else None
    return colour


def neighbours(r, c):
    return [(r + dr, c + dc) for dr in (-1, 0, 1) for dc in (-1, 0, 1) if dr or dc]


def longest_chains(board, limit=8):
    """The longest chain the search finds of each colour on the board."""
    colour = colour_grid(board)
    best = {}

    def grow(path, col):
        if len(path) > len(best.get(col, [])):
            best[col] = list(path)
        if len(path) == limit:
            return
        for n in neighbours(*path[-1]):
            if n not in path and colour(*n) == col:
                path.append(n)
                grow(path, col)
                path.pop()
    for r in range(8):
        for c in range(6):
            if colour(r, c) is not None:
                grow([(r, c)], colour(r, c))
    return best


def drag(path):
    return "drag " + " ".join(f"{r},{c}" for r, c in path) + "\n"


def session_script(sim, level, seed):
    """The session, planned on the simulator: the same build, level and seed play it the same."""
    script = "seconds 1\ntap PauseButton\nseconds 1.5\ntap ResumeButton\nseconds 1\n"
    chains = longest_chains(sim_state(sim, level, seed, script)["board"])
    two = next(path[:2] for path in chains.values() if len(path) >= 2)
    script += drag(two) + "seconds 0.5\n"  # refused: fewer than three
    chains = longest_chains(sim_state(sim, level, seed, script)["board"])
    four = next(path[:4] for path in chains.values() if len(path) >= 4)
    script += drag(four + [four[2]]) + "seconds 0.5\n"  # backs up one piece, then goes
    left = 0
    for _ in range(60):
        state = sim_state(sim, level, seed, script)
        if state["result"] != "playing":
            break
        left = state["limitCount"] - 1  # after the next chain, should it win
        wanted = {i for i, n in enumerate(state["objectives"][:5]) if n > 0}
        chains = {col: path for col, path in longest_chains(state["board"]).items() if len(path) >= 3}
        col, path = max(chains.items(), key=lambda kv: (kv[0] in wanted, len(kv[1])))
        script += drag(path) + "seconds 0.3\n"
    # The bonus phase, the victory popup and its stars.
    return script + "seconds 4\ndump\n", state["result"], left


def record(game, level, seed, script_file, out_file, music):
    env = dict(os.environ, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=out_file, SDL_VIDEODRIVER="offscreen",
               SDL_VIDEO_EGL_DRIVER="none")
    args = [game, "--level", str(level), "--seed", str(seed), "--script", script_file, "--realtime"]
    if not music:
        args.append("--no-music")
    run = subprocess.run(args, env=env, capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit(f"mix_report: the game failed: {run.stderr.strip()}")
    dumps = [json.loads(line) for line in run.stdout.splitlines() if line.startswith("{")]
    return sum(len(d["sounds"]) for d in dumps)


def sox_stats(raw):
    fmt = ["-t", "raw", "-r", str(RATE), "-e", "floating-point", "-b", "32", "-c", str(CHANNELS), "-L"]
    run = subprocess.run(["sox", *fmt, raw, "-n", "stats"], capture_output=True, text=True, check=True)
    stats = {}
    for line in run.stderr.splitlines():
        match = re.match(r"^(Pk lev dB|RMS lev dB|RMS Pk dB|Length s)\s+(-?[\d.]+|-inf)", line)
        if match:
            stats[match.group(1)] = float(match.group(2))
    return stats


def clipped_frames(raw):
    samples = array.array("f")
    with open(raw, "rb") as fh:
        samples.frombytes(fh.read())
    if sys.byteorder != "little":
        samples.byteswap()
    clipped = 0
    for i in range(0, len(samples) - CHANNELS + 1, CHANNELS):
        if any(abs(samples[i + c]) >= FULL_SCALE for c in range(CHANNELS)):
            clipped += 1
    return clipped


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(root, "build", "release"))
    parser.add_argument("--level", type=int, default=1)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--keep", help="keep the script and the recordings in this folder")
    args = parser.parse_args()
    game, sim = os.path.join(args.build, "linklings"), os.path.join(args.build, "linklings-sim")
    for tool in (game, sim):
        if not os.access(tool, os.X_OK):
            sys.exit(f"mix_report: no {tool}: build the game first (cmake --build {args.build})")

    with tempfile.TemporaryDirectory() as scratch:
        work = args.keep or scratch
        os.makedirs(work, exist_ok=True)
        script, result, left = session_script(sim, args.level, args.seed)
        script_file = os.path.join(work, "session.txt")
        with open(script_file, "w") as fh:
            fh.write(script)
        chains = script.count("drag ")
        print(f"level {args.level}, seed {args.seed}: {chains} chains, {result} with {left} moves left "
              "for the bonus phase")
        rms = {}
        for music in (True, False):
            raw = os.path.join(work, "with-music.raw" if music else "without-music.raw")
            asked = record(game, args.level, args.seed, script_file, raw, music)
            stats = sox_stats(raw)
            rms[music] = stats["RMS lev dB"]
            print(f"{'with music   ' if music else 'without music'}  {stats.get('Length s', 0):5.1f} s  "
                  f"peak {stats['Pk lev dB']:6.2f} dBFS  RMS {stats['RMS lev dB']:6.2f} dBFS  "
                  f"loudest 50 ms {stats['RMS Pk dB']:6.2f} dBFS  clipped frames {clipped_frames(raw)}  "
                  f"clips asked {asked}")
        # The two runs are the same session, the music and the effects unrelated: their powers add.
        music_power = 10 ** (rms[True] / 10) - 10 ** (rms[False] / 10)
        if music_power > 0:
            print(f"the music alone        RMS {10 * math.log10(music_power):6.2f} dBFS (the difference of the two)")


if __name__ == "__main__":
    main()
