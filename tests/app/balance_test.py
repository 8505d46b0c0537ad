#!/usr/bin/python3
"""The balance lab's figures: a tiny run of known seeds gives the same summary twice, its stage
figures add up and follow the level list, and the price curves match the game's."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import balance  # noqa: E402

EXE = os.environ.get("INK_APP_PATH", os.path.join(ROOT, "build", "inkconvoy"))
TINY = ["--fights-per-run", "1", "--campaign-seeds", "1", "--campaign-fights", "3", "--jobs", "2"]


def run(out, *extra, seeds="2"):
    proc = subprocess.run([sys.executable, os.path.join(ROOT, "tools", "balance.py"), seeds, *TINY, "--exe", EXE,
                           "--out", out, *extra], capture_output=True, text=True, timeout=600)
    if proc.returncode != 0:
        raise AssertionError(proc.stderr[-2000:])
    with open(os.path.join(out, "summary.json"), encoding="utf-8") as f:
        return json.load(f), proc


class Figures(unittest.TestCase):
    def test_wilson_interval(self):
        for wins, n, lo, hi in [(0, 0, 0.0, 0.0), (50, 100, 0.4038, 0.5962), (100, 100, 0.9630, 1.0), (0, 10, 0.0, 0.2775)]:
            got = balance.wilson(wins, n)
            self.assertAlmostEqual(got[0], lo, places=3, msg=(wins, n))
            self.assertAlmostEqual(got[1], hi, places=3, msg=(wins, n))

    def test_price_curves(self):
        for cost, level, price in [({"initialValue": 120, "increaseValue": 180}, 3, 660),
                                   ({"initialValue": 150, "increaseValue": 60, "quadratic": True}, 2, 390),
                                   ({"initialValue": 100, "increaseValue": 1.6, "exponential": True}, 2, 256),
                                   ({"manualEntry": [5, 9], "initialValue": 1}, 7, 9)]:
            self.assertEqual(balance.upgrade_cost(cost, level), price, cost)


@unittest.skipUnless(os.access(EXE, os.X_OK), "needs the built game")
class TinyRun(unittest.TestCase):
    def test_same_seeds_same_summary_and_figures_add_up(self):
        with tempfile.TemporaryDirectory() as a, tempfile.TemporaryDirectory() as b:
            first, proc = run(a, "--no-plots")
            second, _ = run(b, "--no-plots")
        self.assertEqual(first, second)
        self.assertIn("runs,", proc.stderr, "the progress bar is drawn on standard error")
        self.assertEqual(proc.stdout, "")
        stages = balance.read_stages(os.path.join(ROOT, "assets"))
        self.assertEqual([(s["level"], s["stage"]) for s in first["stages"]], [(l, s) for l, s, _ in stages])
        played = 0
        for st in first["stages"]:
            self.assertEqual(st["fights"], 2, st["label"])
            self.assertEqual(st["wins"] + st["losses"] + st["timeouts"], st["fights"])
            self.assertEqual(len(st["seconds"]), st["fights"])
            self.assertLessEqual(st["win_rate_ci95"][0], st["win_rate"])
            self.assertGreaterEqual(st["win_rate_ci95"][1], st["win_rate"])
            played += st["fights"]
        campaign = first["campaign"]
        self.assertEqual(len(campaign["runs"]), 1)
        played += campaign["runs"][0]["fights"]
        self.assertEqual(first["fights"], played)
        self.assertEqual(first["failed_runs"], 0)

    def test_page_with_a_comparison(self):
        try:
            import matplotlib  # noqa: F401
        except ImportError:
            self.skipTest("needs python3-matplotlib")
        with tempfile.TemporaryDirectory() as a, tempfile.TemporaryDirectory() as b:
            run(a, "--no-plots", seeds="1")
            _, proc = run(b, "--compare", os.path.join(a, "summary.json"), seeds="1")
            with open(os.path.join(b, "index.html"), encoding="utf-8") as f:
                page = f.read()
            for png in ("win_rate.png", "fight_length.png", "crew_standing.png", "coins.png", "campaign.png"):
                self.assertIn(png, page)
                self.assertGreater(os.path.getsize(os.path.join(b, png)), 1000, png)
            self.assertIn("Compared with", page)
            self.assertEqual(proc.stdout.strip(), os.path.join(b, "index.html"))


if __name__ == "__main__":
    unittest.main()
