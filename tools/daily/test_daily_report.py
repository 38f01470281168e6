"""Tests of the daily puzzle report's goals and reports, on made-up days (no simulator needed).

    python3 -m unittest discover -s tools/daily -p "test_*.py"
"""

from __future__ import annotations

import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import daily_report  # noqa: E402


def day(name: str, mechanics: str = "colour+ice", casual_wins: int = 55, milliseconds: float = 80.0,
        own_wins: int = 52, plain: bool = False) -> daily_report.Day:
    made = {"day": name, "mechanics": mechanics, "planned": mechanics, "candidates": 1, "history": "ok@100",
            "plain": plain, "games": 96, "wins": own_wins, "work": 1000, "milliseconds": milliseconds,
            "limitType": 0, "limit": 9, "colours": 4, "stars": [5000, 9000, 14000], "fingerprint": "0" * 16}
    played = {"casual": {"games": 100, "wins": casual_wins, "stars": casual_wins, "threeStars": 5},
              "expert": {"games": 100, "wins": 95, "stars": 200, "threeStars": 30}}
    return daily_report.Day(made, played)


def fair_days() -> list[daily_report.Day]:
    return [day("2026-11-01", "colour+ice"), day("2026-11-02", "score+shaped"), day("2026-11-03", "colour+ice")]


def failing(days: list[daily_report.Day]) -> dict[str, list[str]]:
    return {g.text: g.failing for g in daily_report.goals(days, []) if g.failing}


class Goals(unittest.TestCase):
    def test_fair_days_meet_every_goal(self):
        self.assertEqual(failing(fair_days()), {})

    def test_each_goal_names_the_days_that_miss_it(self):
        # A day like those on either side of it is like the one before, and so is the next one.
        cases = [
            ("a casual rate below the check's band", day("2026-11-02", "score", casual_wins=29), "30%", 1),
            ("a casual rate above it", day("2026-11-02", "score", casual_wins=81), "30%", 1),
            ("the puzzle's own games out of their band", day("2026-11-02", "score", own_wins=30), "40%", 1),
            ("a day like the one before", day("2026-11-02", "colour+ice"), "alike", 2),
            ("a day that took too long", day("2026-11-02", "score", milliseconds=301.0), "0.3 s", 1),
        ]
        for name, odd, goal, count in cases:
            with self.subTest(name):
                days = fair_days()
                days[1] = odd
                missed = failing(days)
                self.assertEqual(len(missed), 1, missed)
                text, names = next(iter(missed.items()))
                self.assertIn(goal, text)
                self.assertEqual(names, ["2026-11-02", "2026-11-03"][:count])

    def test_the_plain_level_of_last_resort_need_not_meet_the_puzzles_own_band(self):
        days = fair_days()
        days[1] = day("2026-11-02", "score+five", own_wins=30, plain=True)
        self.assertEqual(failing(days), {})


class Reports(unittest.TestCase):
    def test_the_reports_are_written_and_read_again_the_same(self):
        days = fair_days()
        with tempfile.TemporaryDirectory() as folder:
            out = Path(folder)
            rows = daily_report.table_rows(days)
            daily_report.write_csv(out / "daily.csv", rows)
            svg = daily_report.svg_chart(days)
            text = daily_report.markdown(days, rows, daily_report.goals(days, []), "command", 1.0, 100, 900001, 3, [])
            self.assertIn("2026-11-03", (out / "daily.csv").read_text())
            self.assertTrue(svg.startswith("<svg") and svg.rstrip().endswith("</svg>"))
            self.assertIn("| colour+ice | 2 |", text)


if __name__ == "__main__":
    unittest.main()
