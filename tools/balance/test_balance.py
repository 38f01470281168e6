"""Tests of the balancer's options and criteria, on made-up games (no simulator needed).

    python3 -m unittest discover -s tools/balance -p "test_*.py"
"""

from __future__ import annotations

import sys
import tempfile
import unittest
from pathlib import Path
from unittest import mock

sys.path.insert(0, str(Path(__file__).resolve().parent))
import balance  # noqa: E402


def result(level: int, model: str, wins: int, games: int = 100, stars_of_win: int = 1, three: int = 0):
    """Games of one level: `wins` won (`three` of them with 3 stars, the others with
    `stars_of_win`), the rest lost."""
    r = balance.LevelResult(level, model)
    for k in range(games):
        won = k < wins
        stars = 3 if k < three else (stars_of_win if won else 0)
        r.games.append({"result": "won" if won else "lost", "stars": stars, "score": 1000 * stars,
                        "limitLeft": 0, "frames": 100})
    return r


def fair_levels(levels=range(1, 121)):
    """Both models on every level, every criterion met: a sawtooth for casual, the expert above it."""
    expert, casual = {}, {}
    for n in levels:
        if n <= 10:
            rate = 100
        else:
            rate = (75 if n <= 40 else 60) + {0: -12, 1: 8, 2: 3, 3: 1, 4: 0}[n % 5]
        casual[n] = result(n, "casual", rate)
        expert[n] = result(n, "expert", 100, three=20)
    return expert, casual


def failing(criteria, word: str) -> list[int]:
    matches = [c for c in criteria if word in c.text]
    assert len(matches) == 1, [c.text for c in criteria]
    return matches[0].failing


class Options(unittest.TestCase):
    def test_reports_go_to_a_scratch_folder_unless_docs_are_asked_for(self):
        self.assertEqual(balance.parser().parse_args([]).out, balance.ROOT / "build" / "balance")
        self.assertEqual(balance.parser().parse_args(["--out", "docs"]).out, Path("docs"))

    def test_a_run_without_out_leaves_the_shipped_report_alone(self):
        expert, casual = fair_levels(range(1, 3))
        with tempfile.TemporaryDirectory() as scratch, \
                mock.patch.object(balance, "DEFAULT_OUT", Path(scratch) / "balance"), \
                mock.patch.object(balance, "run_all", return_value={"expert": expert, "casual": casual}), \
                mock.patch.object(balance, "mechanics", return_value={}), \
                mock.patch.object(balance, "ROOT", Path(scratch)):
            docs_before = {p: p.stat().st_mtime_ns for p in (Path(__file__).parents[2] / "docs").glob("balance.*")}
            self.assertEqual(balance.main(["--levels", "1-2", "--games", "100"]), 0)
            written = sorted(p.name for p in (Path(scratch) / "balance").iterdir())
            self.assertEqual(written, ["balance.csv", "balance.md", "balance.svg"])
            docs_after = {p: p.stat().st_mtime_ns for p in (Path(__file__).parents[2] / "docs").glob("balance.*")}
            self.assertEqual(docs_after, docs_before)

    def test_models_by_name_and_pace(self):
        self.assertEqual(balance.model_named("casual"), balance.CASUAL)
        self.assertEqual(balance.model_named("casual").options(), ["--skill", "casual", "--chain-seconds", "2"])
        self.assertEqual(balance.model_named("expert").options(), [])
        self.assertEqual(balance.model_named("good@3").options(), ["--skill", "good", "--chain-seconds", "3"])
        for bad in ("novice", "casual@soon"):
            with self.assertRaises(Exception):
                balance.model_named(bad)


class Criteria(unittest.TestCase):
    def test_fair_levels_meet_every_criterion(self):
        expert, casual = fair_levels()
        criteria = balance.check(expert, casual, time_levels={41, 45})
        self.assertEqual([c.text for c in criteria if not c.met], [])
        self.assertEqual(len(criteria), 9)

    def test_each_failure_is_listed_by_level(self):
        expert, casual = fair_levels()
        casual[3] = result(3, "casual", 94)                     # a first level lost too often
        casual[45] = result(45, "casual", 20)                   # a time level below a quarter
        casual[73] = result(73, "casual", 60, stars_of_win=0)   # wins that save no star
        casual[91] = result(91, "casual", 45)                   # no rest after the harder level 90
        expert[100] = result(100, "expert", casual[100].win_rate * 100)  # the expert no better
        for n in range(1, 62):
            expert[n] = result(n, "expert", 100, three=30)      # 3 stars common on 61 levels
        criteria = balance.check(expert, casual, time_levels={41, 45})
        self.assertEqual(failing(criteria, "levels 1-10"), [3])
        self.assertEqual(failing(criteria, "every level in"), [45])
        self.assertEqual(failing(criteria, "time-limited"), [45])
        self.assertEqual(failing(criteria, "saves at least 1 star"), [73])
        self.assertEqual(failing(criteria, "sawtooth"), [90])
        self.assertEqual(failing(criteria, "more often than casual"), [100])
        self.assertEqual(failing(criteria, "3 stars stay rare"), list(range(1, 62)))
        self.assertEqual(balance.fails_by_level(criteria)[45], ["win<25%", "time<25%", "3star>=30%"])
        self.assertEqual(balance.fails_by_level(criteria)[73], ["starred<90%"])

    def test_means_over_the_ranges(self):
        expert, casual = fair_levels()
        for n in range(41, 121):
            casual[n] = result(n, "casual", 39 if n % 5 else 30)
        criteria = balance.check(expert, casual, time_levels=set())
        self.assertEqual(failing(criteria, "41-120"), list(range(41, 121)))
        self.assertEqual(failing(criteria, "11-40"), [])


if __name__ == "__main__":
    unittest.main()
