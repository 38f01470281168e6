#!/usr/bin/env python3
"""Crash safety of the saved progress.

Plays a one-move level with the simulator and a store of earlier progress, and:
  kill     kills it with SIGKILL at a random moment, N times (default 1000), half of them close
           to the moment the save lands;
  syscall  kills it (strace) exactly at each system call a save makes: the temporary file's
           creation, its write, its flush, the rename and the folder's flush;
  faults   makes each of those calls (and the store's open and read) fail with an error (strace).
After every run the store must hold either the old content or the old content plus the whole win:
no earlier key lost, no half-saved win, nothing else. A failed save must be told (exit status 3).
With --damaged the old store holds a damaged line: the new content is then only right with the
untouched original beside it as progress.txt.bak.

    tools/crashcheck/crashcheck.py [--sim build/asan/linklings-sim] [--runs 1000] [kill|syscall|faults|all]
"""
import argparse
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

BOARD = ["61 61 61 63 63 63", "63 62 63 62 63 62", "62 63 62 63 62 63", "63 62 63 62 63 62",
         "62 63 62 63 62 63", "63 62 63 62 63 62", "62 63 62 63 62 63", "63 62 63 62 63 62"]
SCRIPT = "drag 0,0 0,1 0,2\nseconds 2\ndump\n"
WIN = {"LevelHighScore-1": 300, "LevelStar-1": 0, "LevelUnlocked-2": 1}
SAVE_FAILED = 3


def earlier_progress():
    """174 keys of levels 3 to 60, as a player far into the game has them."""
    keys = {}
    for level in range(3, 61):
        keys[f"LevelHighScore-{level}"] = 1000 + level
        keys[f"LevelStar-{level}"] = level % 4
        keys[f"LevelUnlocked-{level}"] = 1
    return keys


def store_text(values):
    return "".join(f"{k}\t{v}\n" for k, v in sorted(values.items()))


def write_level(folder):
    os.makedirs(os.path.join(folder, "MapData"))
    with open(os.path.join(folder, "LevelSetting1.txt"), "w") as f:
        f.write("1\t0\t-4\t1000\t2000\t3000\t3\n")  # one move
    with open(os.path.join(folder, "LevelSetting2.txt"), "w") as f:
        f.write("1\t3\t0\t0\t0\t0\t0\t0\t0\t0\n")  # three blue monsters
    with open(os.path.join(folder, "MapData", "LevelData-1.txt"), "w") as f:
        f.write("".join("\t".join(row.split()) + "\n" for row in BOARD))
    with open(os.path.join(folder, "win.txt"), "w") as f:
        f.write(SCRIPT)


DAMAGED_LINE = "a line the game did not write\n"


class Check:
    def __init__(self, sim, damaged=False):
        self.sim = os.path.abspath(sim)
        self.root = tempfile.mkdtemp(prefix="linklings-crashcheck-")
        self.data = os.path.join(self.root, "data")
        self.saves = os.path.join(self.root, "saves")
        write_level(self.data)
        self.old = earlier_progress()
        self.new = dict(self.old, **WIN)
        self.store = os.path.join(self.saves, "progress.txt")
        # With a damaged line, the first save must keep the original beside it as .bak.
        self.old_text = store_text(self.old) + (DAMAGED_LINE if damaged else "")
        self.damaged = damaged

    def fresh_store(self):
        shutil.rmtree(self.saves, ignore_errors=True)
        os.makedirs(self.saves)
        with open(self.store, "w") as f:
            f.write(self.old_text)

    def command(self):
        return [self.sim, "--data", self.data, "--store", self.store, "--script", os.path.join(self.data, "win.txt")]

    def read_store(self):
        values, damaged = {}, 0
        with open(self.store, "rb") as f:
            for line in f.read().split(b"\n"):
                if not line:
                    continue
                key, tab, value = line.partition(b"\t")
                try:
                    values[key.decode()] = int(value)
                except ValueError:
                    damaged += 1
        return values, damaged

    def judge(self):
        """'old', 'new', or what is wrong with the store."""
        if not os.path.exists(self.store):
            return "missing"
        with open(self.store) as f:
            if f.read() == self.old_text:
                return "old"
        values, damaged = self.read_store()
        if self.damaged and values == self.new and not damaged:
            backup = self.store + ".bak"
            if not os.path.exists(backup) or open(backup).read() != self.old_text:
                return "damaged original lost"
            return "new"
        if damaged:
            return "corrupt"
        if values == self.old:
            return "old"
        if values == self.new:
            return "new"
        if any(values.get(k) != v for k, v in self.old.items()):
            return "lost keys"
        if any(k in values for k in WIN):
            return "half-saved win"
        return "other content"

    def leftovers(self):
        kept = ("progress.txt", "progress.txt.bak", "progress.txt.lock")  # the lock file stays by design
        return sum(1 for name in os.listdir(self.saves) if name not in kept)

    def run_once(self, prefix=(), kill_after=None):
        self.fresh_store()
        start = time.monotonic()
        proc = subprocess.Popen(list(prefix) + self.command(), stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        if kill_after is not None:
            time.sleep(kill_after)
            proc.send_signal(signal.SIGKILL)
        _, err = proc.communicate()
        return proc.returncode, err.decode(errors="replace"), time.monotonic() - start


def save_moment(check):
    """Seconds from the start of a run to the moment the store's file is replaced."""
    check.fresh_store()
    first = os.stat(check.store).st_ino
    start = time.monotonic()
    proc = subprocess.Popen(check.command(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    moment = None
    while proc.poll() is None and moment is None:
        try:
            if os.stat(check.store).st_ino != first:
                moment = time.monotonic() - start
        except FileNotFoundError:
            pass
    proc.wait()
    return moment, time.monotonic() - start


def kill_check(check, runs):
    """Half the kills fall anywhere in a run, half within 3 ms of the moment the save lands, where a
    torn or half-done save would show."""
    calibration = [save_moment(check) for _ in range(5)]
    if check.judge() != "new" or any(m is None for m, _ in calibration):
        sys.exit("crashcheck: an undisturbed run did not save the win")
    span = max(d for _, d in calibration) * 1.1
    moment = sorted(m for m, _ in calibration)[2]
    tally = {}
    leftovers = 0
    for run in range(runs):
        delay = random.uniform(0, span) if run % 2 == 0 else max(0.0, random.uniform(moment - 0.003, moment + 0.003))
        check.run_once(kill_after=delay)
        verdict = check.judge()
        tally[verdict] = tally.get(verdict, 0) + 1
        leftovers += check.leftovers()
    bad = runs - tally.get("old", 0) - tally.get("new", 0)
    print(f"kill -9: {runs} runs (runs take {span * 1000:.0f} ms, the save lands at {moment * 1000:.0f} ms): "
          f"old {tally.get('old', 0)}, new {tally.get('new', 0)}, corrupt/lost/half-saved {bad} "
          f"{dict(tally) if bad else ''}; temporary files left {leftovers} (cleared by the next run)")
    return bad == 0


TRACED = "openat,read,write,fsync,rename,link"


def strace_prefix(extra):
    return ["strace", "-f", "-qq", "-e", f"trace={TRACED}"] + extra


def store_calls(check):
    """Each call the store makes on its folder in an undisturbed run, as (name, n): the n-th call
    of that name in the whole run, which is what strace's when= counts."""
    log = os.path.join(check.root, "strace.log")
    check.run_once(prefix=strace_prefix(["-y", "-o", log]))
    seen, calls = {}, []
    with open(log) as f:
        for line in f:
            name = line.split(None, 1)[1].split("(", 1)[0] if " " in line else ""
            if name not in TRACED.split(","):
                continue
            seen[name] = seen.get(name, 0) + 1
            if check.saves in line:
                calls.append((name, seen[name], line.split(None, 1)[1][:110].rstrip()))
    return calls


def inject(check, call, when, what):
    return check.run_once(prefix=strace_prefix(["-o", os.devnull, "-e", f"inject={call}:{what}:when={when}"]))


def syscall_check(check, calls):
    ok, results = True, []
    for name, when, _ in calls:
        inject(check, name, when, "signal=SIGKILL")
        verdict = check.judge()
        results.append(f"{name}#{when}:{verdict}")
        ok = ok and verdict in ("old", "new")
    print(f"kill -9 at each of the {len(calls)} store calls (strace): " + ", ".join(results))
    return ok


ERRORS = {"openat": "EACCES", "read": "EIO", "write": "ENOSPC", "fsync": "EIO", "rename": "EXDEV", "link": "EPERM"}


def faults_check(check, calls):
    ok, results = True, []
    for name, when, _ in calls:
        status, err, _ = inject(check, name, when, f"error={ERRORS[name]}")
        verdict = check.judge()
        told = err.count("could not save") + err.count("cannot read")
        # The old file or the new one, and a save that did not happen is told once and ends the run with 3.
        fine = verdict in ("old", "new") and ((verdict == "new" and status in (0, SAVE_FAILED)) or
                                               (status == SAVE_FAILED and told >= 1))
        results.append(f"{name}#{when}={ERRORS[name]}:{verdict}/exit {status}")
        ok = ok and fine
    print(f"an error at each of the {len(calls)} store calls (strace): " + ", ".join(results))
    return ok


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--sim", default="build/asan/linklings-sim")
    parser.add_argument("--runs", type=int, default=1000)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--damaged", action="store_true", help="the old store holds a damaged line (kept as .bak)")
    parser.add_argument("what", nargs="?", default="all", choices=["kill", "syscall", "faults", "all"])
    args = parser.parse_args()
    random.seed(args.seed)
    check = Check(args.sim, args.damaged)
    ok = True
    try:
        if args.what in ("kill", "all"):
            ok = kill_check(check, args.runs) and ok
        if args.what in ("syscall", "faults", "all"):
            if not shutil.which("strace"):
                print("crashcheck: strace is not installed; the strace checks are skipped")
            else:
                os.environ["ASAN_OPTIONS"] = "detect_leaks=0"  # the leak check cannot run under ptrace
                calls = store_calls(check)
                for name, when, text in calls:
                    print(f"  store call {name}#{when}: {text}")
                if args.what in ("syscall", "all"):
                    ok = syscall_check(check, calls) and ok
                if args.what in ("faults", "all"):
                    ok = faults_check(check, calls) and ok
    finally:
        shutil.rmtree(check.root, ignore_errors=True)
    print("crashcheck:", "passed" if ok else "FAILED")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
