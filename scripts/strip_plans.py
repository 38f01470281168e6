#!/usr/bin/env python3
"""Plans the chains of a motion strip with the simulator, playing the chain the game's own hint
suggests until the board offers what the strip shows. Prints the script's drag lines.

    strip_plans.py SIM LEVEL SEED GOAL [MAX_CHAINS]

GOAL: "bomb", "hblitz" or "vblitz" (the chains up to a board with that special in a chain, then
that chain), "pair" (a chain of two same-coloured neighbours), "win" (hinted chains until the
level is won).
"""
import json
import subprocess
import sys

SPECIAL = {"bomb": "B", "hblitz": "H", "vblitz": "V"}


def state_after(sim, level, seed, script):
    # An idle spell after the last chain lets the hint show; waiting moves nothing on a board
    # with a move limit, so the same chains replay without it.
    run = subprocess.run([sim, "--level", level, "--seed", seed, "--script", "-"],
                         input=script + "seconds 5.2\ndump\n", capture_output=True, text=True, check=True)
    return json.loads(run.stdout.strip().splitlines()[-1])


def drag(cells):
    return "drag " + " ".join(f"{r},{c}" for r, c in cells) + "\n"


def colour_at(grid, r, c):
    if 0 <= r < 8 and 0 <= c < 6 and grid[r][c][0] in "MBHV":
        return grid[r][c][1:]
    return None


def neighbours(r, c):
    return [(r + dr, c + dc) for dr in (-1, 0, 1) for dc in (-1, 0, 1) if dr or dc]


def chain_through(grid, kind):
    """A chain of three ending on a special of the kind, or None."""
    for r in range(8):
        for c in range(6):
            if grid[r][c][0] != kind:
                continue
            colour = colour_at(grid, r, c)
            for a in neighbours(r, c):
                if colour_at(grid, *a) != colour:
                    continue
                for b in neighbours(*a):
                    if b not in ((r, c), a) and colour_at(grid, *b) == colour:
                        return [b, a, (r, c)]
    return None


def pair(grid):
    """Two same-coloured neighbours, the nearest the middle of the board, where a shake shows best."""
    cells = sorted(((r, c) for r in range(8) for c in range(6)), key=lambda rc: (rc[0] - 3.5) ** 2 + (rc[1] - 2.5) ** 2)
    for r, c in cells:
        for n in neighbours(r, c):
            if grid[r][c][0] == "M" and colour_at(grid, *n) == colour_at(grid, r, c):
                return [(r, c), n]
    return None


def main(sim, level, seed, goal, max_chains=30):
    script = ""
    for _ in range(int(max_chains)):
        state = state_after(sim, level, seed, script)
        if goal == "win" and state["result"] == "won":
            return script
        if state["result"] != "playing" or not state["hint"]:
            break
        grid = [row.split() for row in state["board"]]
        if goal in SPECIAL and (found := chain_through(grid, SPECIAL[goal])):
            return script + drag(found)
        if goal == "pair" and (found := pair(grid)):
            return script + drag(found)
        script += drag(state["hint"])
    sys.exit(f"strip_plans: no {goal} on level {level} seed {seed}")


if __name__ == "__main__":
    sys.stdout.write(main(*sys.argv[1:]))
