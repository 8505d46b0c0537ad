#!/usr/bin/python3
"""The balance lab: plays every stage of the level list over many seeds and the campaign over a
few, as separate autoplay processes on all cores, and writes summary.json and a page of plots.

    tools/balance.py [SEEDS] [--compare OLD_SUMMARY] [--out DIR] ...

Progress goes to standard error; nothing is printed on standard output but the page's path.
"""
import argparse
import concurrent.futures
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFAULT_UPGRADES = "CrewToughness,InkSupply,EnginePower"


# ---------------------------------------------------------------- content

def load_json(assets, path):
    with open(os.path.join(assets, path + ".json"), encoding="utf-8") as f:
        return json.load(f)


def find_component(node, kind):
    for c in node.get("components", []):
        if isinstance(c, dict) and c.get("type") == kind:
            return c
    for child in node.get("children", []):
        found = find_component(child, kind)
        if found:
            return found
    return None


def read_stages(assets):
    """(level, stage, scenes) of every stage in the main scene's level list, in play order."""
    main = load_json(assets, "Scenes/Main")
    local = None
    for obj in main.get("objects", []):
        local = find_component(obj, "LevelDataLocal")
        if local:
            break
    if not local:
        raise SystemExit("balance: the main scene has no level list (LevelDataLocal)")
    stages = []
    if local.get("m_multiList"):
        data = load_json(assets, local["m_multiList"])
        for li, level in enumerate(data.get("levels", [])):
            for si, scene in enumerate(level.get("scenes", [])):
                stages.append((li, si, [scene] if isinstance(scene, str) else list(scene)))
    elif local.get("m_simpleList"):
        data = load_json(assets, local["m_simpleList"])
        for li, level in enumerate(data.get("levels", data.get("m_levels", []))):
            scenes = level.get("scenes", []) if isinstance(level, dict) else [level]
            for si, scene in enumerate(scenes):
                stages.append((li, si, [scene] if isinstance(scene, str) else list(scene)))
    if not stages:
        raise SystemExit("balance: the level list names no stages")
    return stages


def upgrade_cost(cost, level):
    """The cost curve of an UpgradeData config at level (0-based), as the game computes it."""
    table = cost.get("manualEntry") or []
    if table:
        return int(table[min(max(level, 0), len(table) - 1)])
    initial, step = cost.get("initialValue", 0), cost.get("increaseValue", 0.0)
    if cost.get("exponential"):
        return int(initial * step ** level)
    if cost.get("quadratic"):
        return int(step * level * level + initial)
    return int(initial + level * round(step))


def read_upgrades(assets, names):
    """Price of every level of the named upgrades, from Configs/Upgrades."""
    folder = os.path.join(assets, "Configs", "Upgrades")
    found = {}
    for file in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
        if not file.endswith(".json"):
            continue
        try:
            with open(os.path.join(folder, file), encoding="utf-8") as f:
                data = json.load(f)
        except (OSError, ValueError):
            continue
        # Named as the game registers it: by its file (the display name m_name may differ).
        name = file[:-5] if file[:-5] in names else data.get("m_name")
        if name not in names:
            continue
        cap = data.get("m_levelCap", {})
        levels = cap.get("maxLevel", 5) if cap.get("isCapped") else 5
        found[name] = [upgrade_cost(data.get("m_cost", {}), level) for level in range(max(levels, 1))]
    return {name: found[name] for name in names if name in found}


# ---------------------------------------------------------------- runs

class Progress:
    """done/total, fights per second and time left, redrawn on standard error."""

    def __init__(self, total):
        self.total, self.done, self.fights = total, 0, 0
        self.start = time.monotonic()
        self.tty = sys.stderr.isatty()
        self.lock = threading.Lock()
        self.last_line = -1

    def add(self, fights):
        with self.lock:
            self.done += 1
            self.fights += fights
            self.draw()

    def draw(self):
        elapsed = max(time.monotonic() - self.start, 1e-6)
        rate = self.fights / elapsed
        left = elapsed / self.done * (self.total - self.done) if self.done else 0.0
        width = 30
        filled = int(width * self.done / self.total) if self.total else width
        line = (f"[{'#' * filled}{'.' * (width - filled)}] {self.done}/{self.total} runs, "
                f"{self.fights} fights, {rate:.1f} fights/s, {left:.0f} s left")
        if self.tty:
            sys.stderr.write("\r" + line + "\x1b[K")
            if self.done == self.total:
                sys.stderr.write("\n")
        else:
            # A log, not a terminal: a line each tenth.
            tenth = self.done * 10 // self.total if self.total else 10
            if tenth != self.last_line:
                self.last_line = tenth
                sys.stderr.write(line + "\n")
        sys.stderr.flush()


def run_autoplay(exe, assets, args, scratch):
    """One autoplay process on a fresh data folder; its report, or an error text."""
    data = tempfile.mkdtemp(prefix="run-", dir=scratch)
    report = os.path.join(data, "report.json")
    command = [exe, "--autoplay", "--headless", "--assets", assets, "--data-dir", os.path.join(data, "save"),
               "--report", report] + args
    try:
        proc = subprocess.run(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                              stderr=subprocess.PIPE, timeout=1800)
        if proc.returncode != 0:
            tail = proc.stderr.decode("utf-8", "replace").strip().splitlines()[-3:]
            return None, f"{' '.join(args)}: exit {proc.returncode}: {' | '.join(tail)}"
        with open(report, encoding="utf-8") as f:
            return json.load(f), None
    except (subprocess.TimeoutExpired, OSError, ValueError) as e:
        return None, f"{' '.join(args)}: {e}"
    finally:
        shutil.rmtree(data, ignore_errors=True)


def run_all(jobs, exe, assets, workers):
    """Runs every (key, args) job; (key, report) of those that succeeded in job order, and the errors."""
    progress = Progress(len(jobs))
    progress.draw()
    results, errors = {}, []
    scratch = tempfile.mkdtemp(prefix="inkconvoy-balance-")
    try:
        with concurrent.futures.ThreadPoolExecutor(max_workers=workers) as pool:
            futures = {pool.submit(run_autoplay, exe, assets, args, scratch): key for key, args in jobs}
            for future in concurrent.futures.as_completed(futures):
                report, error = future.result()
                if error:
                    errors.append(error)
                else:
                    results[futures[future]] = report
                progress.add(report.get("fights", 0) if report else 0)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    elapsed = time.monotonic() - progress.start
    return [(key, results[key]) for key, _ in jobs if key in results], errors, progress.fights, elapsed


# ---------------------------------------------------------------- figures

def wilson(wins, n, z=1.96):
    """95 % interval of a win rate (Wilson score)."""
    if n == 0:
        return 0.0, 0.0
    p = wins / n
    centre = (p + z * z / (2 * n)) / (1 + z * z / n)
    half = z * math.sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n)
    return max(0.0, centre - half), min(1.0, centre + half)


def quantiles(values):
    if not values:
        return {"min": 0.0, "q1": 0.0, "median": 0.0, "q3": 0.0, "max": 0.0, "mean": 0.0}
    v = sorted(values)

    def q(p):
        at = p * (len(v) - 1)
        lo = math.floor(at)
        hi = min(lo + 1, len(v) - 1)
        return v[lo] + (v[hi] - v[lo]) * (at - lo)
    return {"min": v[0], "q1": q(0.25), "median": q(0.5), "q3": q(0.75), "max": v[-1], "mean": sum(v) / len(v)}


def r(x, digits=4):
    return round(x, digits) if isinstance(x, float) else x


def summarise_stage(level, stage, scenes, reports):
    fights = wins = losses = timeouts = stalls = placed = 0
    seconds, standing, coins, upgrades = [], [], [], {}
    for report in reports:
        for st in report.get("stages", []):
            if st["level"] != level or st["stage"] != stage:
                continue
            fights += st["fights"]
            wins += st["wins"]
            losses += st["losses"]
            timeouts += st["timeouts"]
            stalls += st["stalls"]
            placed += st["crew_placed_total"]
            seconds += st["seconds"]
            standing += st["crew_standing"]
            coins += st["coins"]
            for name, n in st.get("upgrades_bought", {}).items():
                upgrades[name] = upgrades.get(name, 0) + n
    lo, hi = wilson(wins, fights)
    return {
        "level": level, "stage": stage, "label": f"L{level + 1} S{stage + 1}", "scenes": scenes,
        "fights": fights, "wins": wins, "losses": losses, "timeouts": timeouts, "stalls": stalls,
        "win_rate": r(wins / fights if fights else 0.0), "win_rate_ci95": [r(lo), r(hi)],
        "stall_share": r(stalls / fights if fights else 0.0),
        "seconds": [r(s, 3) for s in seconds], "seconds_stats": {k: r(v, 3) for k, v in quantiles(seconds).items()},
        "crew_placed_mean": r(placed / fights if fights else 0.0),
        "crew_standing": standing, "crew_standing_mean": r(sum(standing) / len(standing) if standing else 0.0),
        "coins": coins, "coins_per_fight": r(sum(coins) / len(coins) if coins else 0.0),
        "upgrades_bought": upgrades,
    }


def cumulative(values):
    out, total = [], 0
    for v in values:
        total += v
        out.append(total)
    return out


def bought(report):
    """Upgrades bought over a run, by name."""
    total = {}
    for st in report.get("stages", []):
        for name, n in st.get("upgrades_bought", {}).items():
            total[name] = total.get(name, 0) + n
    return total


def summarise_campaign(reports, level_count):
    runs = []
    for report in reports:
        levels = {lv["level"]: lv for lv in report.get("levels", [])}
        runs.append({
            "fights": report.get("fights", 0), "wins": report.get("player_wins", 0),
            "fights_per_level": [levels[i]["fights"] if i in levels else None for i in range(level_count)],
            "finished_levels": sum(1 for lv in levels.values() if lv["finished"]),
            "coins_after_fight": report.get("coins_after_fight", []),
            "coins_earned_total": cumulative(report.get("coins_earned", [])),
            "upgrades_bought": bought(report),
            "looks_bought": sum(st.get("looks_bought", 0) for st in report.get("stages", [])),
            "coins_spent": sum(st.get("coins_spent", 0) for st in report.get("stages", [])),
        })
    per_level = []
    for i in range(level_count):
        # Fights needed counts runs that finished the level; the others show how far they got.
        needed = [run["fights_per_level"][i] for run in runs
                  if run["fights_per_level"][i] is not None and run["finished_levels"] > i]
        stuck = [run["fights_per_level"][i] for run in runs
                 if run["fights_per_level"][i] is not None and run["finished_levels"] <= i]
        per_level.append({"level": i, "label": f"L{i + 1}", "fights": needed, "unfinished_fights": stuck,
                          "finished_runs": len(needed), "fights_stats": {k: r(v, 3) for k, v in quantiles(needed).items()}})
    return {"runs": runs, "levels": per_level}


# ---------------------------------------------------------------- plots

def plot_all(summary, old, out):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    stages, labels = summary["stages"], [s["label"] for s in summary["stages"]]
    x = list(range(len(stages)))
    old_stages = {(s["level"], s["stage"]): s for s in old["stages"]} if old else {}
    NEW, OLD = "#3D2C8D", "#E8643A"
    files = []

    def matched(key):
        return [old_stages.get((s["level"], s["stage"])) for s in stages]

    def save(fig, name, title):
        fig.tight_layout()
        fig.savefig(os.path.join(out, name), dpi=100)
        plt.close(fig)
        files.append((name, title))

    def series(ax, getter, offset, colour, label, errors=None):
        xs = [i + offset for i in x]
        ax.plot(xs, getter, "o", color=colour, label=label)
        if errors:
            ax.errorbar(xs, getter, yerr=errors, fmt="none", ecolor=colour, capsize=3)

    # Win rate with its 95 % interval.
    fig, ax = plt.subplots(figsize=(max(6, len(stages) * 0.7), 4))
    rates = [s["win_rate"] for s in stages]
    err = [[s["win_rate"] - s["win_rate_ci95"][0] for s in stages], [s["win_rate_ci95"][1] - s["win_rate"] for s in stages]]
    series(ax, rates, -0.12 if old else 0, NEW, "this run", err)
    if old:
        o = matched(None)
        pts = [(i, s) for i, s in enumerate(o) if s]
        ax.plot([i + 0.12 for i, _ in pts], [s["win_rate"] for _, s in pts], "s", color=OLD, label="compared")
        ax.errorbar([i + 0.12 for i, _ in pts], [s["win_rate"] for _, s in pts],
                    yerr=[[s["win_rate"] - s["win_rate_ci95"][0] for _, s in pts],
                          [s["win_rate_ci95"][1] - s["win_rate"] for _, s in pts]], fmt="none", ecolor=OLD, capsize=3)
    ax.axhspan(0.4, 0.6, color="#cccccc", alpha=0.3, lw=0)
    ax.axhline(0.85, color="#888888", ls=":", lw=1)
    ax.set_ylim(0, 1.05)
    ax.set_xticks(x, labels)
    ax.set_ylabel("bot win rate (95 % interval)")
    ax.set_title("Win rate per stage, no upgrades")
    ax.legend(loc="lower left")
    save(fig, "win_rate.png", "Win rate per stage with a 95 % interval (goal: at least 85 % on the first, 40-60 % on the last)")

    # Fight length (box plot) and the share ended by the stall rule.
    fig, (ax, ax2) = plt.subplots(2, 1, figsize=(max(6, len(stages) * 0.7), 6), sharex=True,
                                  gridspec_kw={"height_ratios": [3, 1]})
    width = 0.35 if old else 0.6
    data = [s["seconds"] or [0] for s in stages]
    b = ax.boxplot(data, positions=[i - (0.2 if old else 0) for i in x], widths=width, patch_artist=True)
    for patch in b["boxes"]:
        patch.set_facecolor(NEW + "55")
    if old:
        o = matched(None)
        pts = [(i, s) for i, s in enumerate(o) if s]
        if pts:
            b2 = ax.boxplot([s["seconds"] or [0] for _, s in pts], positions=[i + 0.2 for i, _ in pts], widths=width,
                            patch_artist=True)
            for patch in b2["boxes"]:
                patch.set_facecolor(OLD + "55")
            ax2.bar([i + 0.2 for i, _ in pts], [s["stall_share"] * 100 for _, s in pts], width=width, color=OLD,
                    label="compared")
    ax.set_ylabel("fight length (game s)")
    ax.set_title("Fight length per stage")
    ax2.bar([i - (0.2 if old else 0) for i in x], [s["stall_share"] * 100 for s in stages], width=width, color=NEW,
            label="this run")
    ax2.axhline(2, color="#888888", ls=":", lw=1)
    ax2.set_ylabel("stall rule %")
    ax2.set_xticks(x, labels)
    ax2.legend(loc="upper left", fontsize="small")
    save(fig, "fight_length.png", "Fight length per stage (box plot) and the share of fights ended by the stall rule (goal: at most 2 %)")

    # Crew standing at the end.
    fig, ax = plt.subplots(figsize=(max(6, len(stages) * 0.7), 4))
    b = ax.boxplot([s["crew_standing"] or [0] for s in stages], positions=[i - (0.2 if old else 0) for i in x],
                   widths=width, patch_artist=True)
    for patch in b["boxes"]:
        patch.set_facecolor(NEW + "55")
    ax.plot([i - (0.2 if old else 0) for i in x], [s["crew_standing_mean"] for s in stages], "D", color=NEW,
            label="mean, this run")
    if old:
        o = matched(None)
        pts = [(i, s) for i, s in enumerate(o) if s]
        ax.plot([i + 0.2 for i, _ in pts], [s["crew_standing_mean"] for _, s in pts], "D", color=OLD, label="mean, compared")
    ax.set_xticks(x, labels)
    ax.set_ylabel("player's crew standing at the end")
    ax.set_title("Crew standing at the end of the fight")
    ax.legend(loc="upper right", fontsize="small")
    save(fig, "crew_standing.png", "The player's crew standing at the end of each fight, per stage")

    # Coins earned against the upgrade prices.
    fig, ax = plt.subplots(figsize=(max(6, len(stages) * 0.7), 4))
    ax.bar([i - (0.2 if old else 0) for i in x], [s["coins_per_fight"] for s in stages], width=width, color=NEW,
           label="coins per fight, this run")
    if old:
        o = matched(None)
        pts = [(i, s) for i, s in enumerate(o) if s]
        ax.bar([i + 0.2 for i, _ in pts], [s["coins_per_fight"] for _, s in pts], width=width, color=OLD,
               label="coins per fight, compared")
    styles = ["--", "-.", ":"]
    for n, (name, prices) in enumerate(summary["upgrade_prices"].items()):
        ax.axhline(prices[0], color="C%d" % (n + 2), ls=styles[n % 3], lw=1.2, label=f"{name} level 1: {prices[0]}")
        if len(prices) > 1:
            ax.axhline(prices[-1], color="C%d" % (n + 2), ls=styles[n % 3], lw=0.6, alpha=0.6,
                       label=f"{name} level {len(prices)}: {prices[-1]}")
    ax.set_xticks(x, labels)
    ax.set_ylabel("coins")
    ax.set_title("Coins earned per fight against the upgrade prices")
    ax.legend(loc="upper left", fontsize="x-small", ncol=2)
    save(fig, "coins.png", "Coins earned per fight, per stage, against the price of each upgrade's first and last level")

    # The campaign: fights needed per level, and coins over fights.
    camp = summary["campaign"]
    levels = camp["levels"]
    if levels:
        fig, (ax, ax2) = plt.subplots(1, 2, figsize=(11, 4))
        lx = list(range(len(levels)))
        b = ax.boxplot([lv["fights"] or [0] for lv in levels], positions=[i - (0.2 if old else 0) for i in lx],
                       widths=width, patch_artist=True)
        for patch in b["boxes"]:
            patch.set_facecolor(NEW + "55")
        for i, lv in enumerate(levels):
            ax.plot([i - (0.2 if old else 0)] * len(lv["fights"]), lv["fights"], ".", color=NEW)
            ax.plot([i - (0.2 if old else 0)] * len(lv["unfinished_fights"]), lv["unfinished_fights"], "x", color="#888888",
                    label="not finished" if i == 0 or not any(l["unfinished_fights"] for l in levels[:i]) else None)
        if old and old.get("campaign", {}).get("levels"):
            ol = old["campaign"]["levels"]
            ax.boxplot([lv["fights"] or [0] for lv in ol], positions=[i + 0.2 for i in range(len(ol))], widths=width)
            for i, lv in enumerate(ol):
                ax.plot([i + 0.2] * len(lv["fights"]), lv["fights"], ".", color=OLD)
        ax.axhline(10, color="#888888", ls=":", lw=1)
        if any(lv["unfinished_fights"] for lv in levels):
            ax.legend(loc="upper right", fontsize="small")
        ax.set_xticks(lx, [lv["label"] for lv in levels])
        ax.set_ylabel("fights to finish the level")
        ax.set_title("Campaign: fights needed per level")
        for which, colour in ((camp["runs"], NEW), (old.get("campaign", {}).get("runs", []) if old else [], OLD)):
            for n, run in enumerate(which):
                held, earned = run["coins_after_fight"], run.get("coins_earned_total", [])
                ax2.plot(range(1, len(earned) + 1), earned, color=colour, alpha=0.6, ls="--",
                         label=("earned in all" + (", compared" if colour == OLD else "")) if n == 0 else None)
                ax2.plot(range(1, len(held) + 1), held, color=colour, alpha=0.6,
                         label=("held after spending" + (", compared" if colour == OLD else "")) if n == 0 else None)
        for n, (name, prices) in enumerate(summary["upgrade_prices"].items()):
            ax2.axhline(prices[0], color="C%d" % (n + 2), ls=":", lw=0.8)
        ax2.legend(loc="upper left", fontsize="x-small")
        ax2.set_xlabel("fight")
        ax2.set_ylabel("coins (dotted: upgrade prices, level 1)")
        ax2.set_title("Campaign: coins over fights")
        save(fig, "campaign.png", "The campaign: fights needed to finish each level (goal: at most 10), and coins over fights")
    return files


def write_page(summary, old, files, out):
    rows = []
    for s in summary["stages"]:
        rows.append(f"<tr><td>{s['label']}</td><td>{', '.join(s['scenes'])}</td><td>{s['fights']}</td>"
                    f"<td>{s['win_rate'] * 100:.0f} % ({s['win_rate_ci95'][0] * 100:.0f}-{s['win_rate_ci95'][1] * 100:.0f})</td>"
                    f"<td>{s['seconds_stats']['median']:.1f}</td><td>{s['stall_share'] * 100:.1f} %</td>"
                    f"<td>{s['crew_standing_mean']:.2f}</td><td>{s['coins_per_fight']:.0f}</td></tr>")
    camp_rows = []
    for lv in summary["campaign"]["levels"]:
        st = lv["fights_stats"]
        camp_rows.append(f"<tr><td>{lv['label']}</td><td>{lv['finished_runs']}/{len(summary['campaign']['runs'])}</td>"
                         f"<td>{st['median']:.0f}</td><td>{st['max']:.0f}</td></tr>")
    images = "\n".join(f'<h2>{title}</h2>\n<img src="{name}" alt="{title}">' for name, title in files)
    compared = f"<p>Compared with <code>{summary['compared_with']}</code> (orange).</p>" if old else ""
    page = f"""<!doctype html>
<html><head><meta charset="utf-8"><title>Ink Convoy balance</title>
<style>body{{font-family:sans-serif;margin:2em;max-width:1200px}} table{{border-collapse:collapse}}
td,th{{border:1px solid #ccc;padding:3px 8px;text-align:right}} img{{max-width:100%}}</style></head><body>
<h1>Ink Convoy balance</h1>
<p>{summary['seeds']} seeds &times; {summary['fights_per_run']} fights on each of {len(summary['stages'])} stages,
and {len(summary['campaign']['runs'])} campaign runs; {summary['fights']} fights in {summary['wall_seconds']:.0f} s
({summary['fights_per_second']:.1f} fights/s on {summary['workers']} workers). Figures: <a href="summary.json">summary.json</a>.</p>
{compared}
<table><tr><th>stage</th><th>scenes</th><th>fights</th><th>win rate (95 %)</th><th>median s</th><th>stall rule</th>
<th>crew standing</th><th>coins/fight</th></tr>
{''.join(rows)}</table>
<h2>Campaign</h2>
<table><tr><th>level</th><th>finished</th><th>median fights</th><th>most fights</th></tr>{''.join(camp_rows)}</table>
{images}
</body></html>
"""
    with open(os.path.join(out, "index.html"), "w", encoding="utf-8") as f:
        f.write(page)


# ---------------------------------------------------------------- main

def main(argv=None):
    ap = argparse.ArgumentParser(description="Plays every stage over SEEDS seeds and the campaign, and plots the figures.")
    ap.add_argument("seeds", nargs="?", type=int, default=50, help="seeds per stage (default 50)")
    ap.add_argument("--compare", metavar="OLD_SUMMARY", help="a summary.json of an earlier run to show beside this one")
    ap.add_argument("--out", default=os.path.join(ROOT, "build", "balance"), help="output folder (default build/balance)")
    ap.add_argument("--exe", default=os.path.join(ROOT, "build", "inkconvoy"), help="the game (default build/inkconvoy)")
    ap.add_argument("--assets", default=os.path.join(ROOT, "assets"), help="content folder (default assets/)")
    ap.add_argument("--fights-per-run", type=int, default=2, help="fights in each stage run (default 2)")
    ap.add_argument("--campaign-seeds", type=int, default=5, help="campaign runs (default 5)")
    ap.add_argument("--campaign-fights", type=int, default=200, help="most fights of a campaign run (default 200)")
    ap.add_argument("--upgrades", default=DEFAULT_UPGRADES, help=f"upgrades whose prices are plotted (default {DEFAULT_UPGRADES})")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 1, help="processes at once (default: every core)")
    ap.add_argument("--no-plots", action="store_true", help="write summary.json only")
    a = ap.parse_args(argv)
    if a.seeds < 1 or a.fights_per_run < 1 or a.campaign_seeds < 0 or a.jobs < 1:
        ap.error("seeds, fights per run and jobs must be at least 1")
    if not os.access(a.exe, os.X_OK):
        raise SystemExit(f"balance: no game at {a.exe}; build it first (scripts/build build)")
    old = None
    if a.compare:
        with open(a.compare, encoding="utf-8") as f:
            old = json.load(f)

    stages = read_stages(a.assets)
    level_count = max(level for level, _, _ in stages) + 1
    jobs = []
    for level, stage, _ in stages:
        for seed in range(1, a.seeds + 1):
            jobs.append((("stage", level, stage, seed),
                         ["--level", str(level), "--stage", str(stage), "--seed", str(seed), "--fights", str(a.fights_per_run)]))
    for seed in range(1, a.campaign_seeds + 1):
        # Campaign runs are the longest: first in the queue, so they do not finish last alone.
        jobs.insert(seed - 1, (("campaign", seed), ["--campaign", "--seed", str(seed), "--fights", str(a.campaign_fights)]))
    sys.stderr.write(f"balance: {len(stages)} stages x {a.seeds} seeds and {a.campaign_seeds} campaign runs "
                     f"on {a.jobs} processes\n")
    results, errors, fights, elapsed = run_all(jobs, a.exe, a.assets, a.jobs)
    for e in errors:
        sys.stderr.write(f"balance: a run failed: {e}\n")
    summary = {
        "seeds": a.seeds, "fights_per_run": a.fights_per_run, "campaign_seeds": a.campaign_seeds,
        "stages": [], "upgrade_prices": read_upgrades(a.assets, [n for n in a.upgrades.split(",") if n]),
    }
    stage_runs = [rep for key, rep in results if key[0] == "stage"]
    camp_runs = [rep for key, rep in results if key[0] == "campaign"]
    for level, stage, scenes in stages:
        summary["stages"].append(summarise_stage(level, stage, scenes, stage_runs))
    summary["campaign"] = summarise_campaign(camp_runs, level_count)
    summary["fights"] = fights
    summary["failed_runs"] = len(errors)
    # Speed figures vary from run to run; they sit apart so summaries of equal runs compare equal.
    summary_speed = {"wall_seconds": round(elapsed, 2), "fights_per_second": round(fights / elapsed, 2) if elapsed else 0.0,
                     "workers": a.jobs}
    os.makedirs(a.out, exist_ok=True)
    with open(os.path.join(a.out, "summary.json"), "w", encoding="utf-8") as f:
        json.dump(summary, f, indent=1)
        f.write("\n")
    with open(os.path.join(a.out, "speed.json"), "w", encoding="utf-8") as f:
        json.dump(summary_speed, f)
    page_summary = dict(summary, **summary_speed, compared_with=a.compare or "")
    if not a.no_plots:
        files = plot_all(page_summary, old, a.out)
        write_page(page_summary, old, files, a.out)
        print(os.path.join(a.out, "index.html"))
    sys.stderr.write(f"balance: {fights} fights in {elapsed:.1f} s ({summary_speed['fights_per_second']} fights/s)"
                     f"{'; ' + str(len(errors)) + ' runs failed' if errors else ''}\n")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
