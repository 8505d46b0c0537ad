#!/usr/bin/env python3
"""Prints every benchmark figure of a scripts/bench run beside its goal.

Reads the Google Benchmark JSON files and the autoplay report in the run folder given as the
first argument; prints one table, figures without a goal included, and lists unmet goals."""
import glob
import json
import os
import sys

# (benchmark name prefix, figure: counter name or "real_time", goal test, goal text)
GOALS = [
    ("BM_RaiseEventTenListeners", "allocs_per_iter", lambda v: v == 0, "no allocation"),
    ("BM_FrameOfComponents", "ns_per_component", lambda v: v < 25, "< 25 ns per component"),
    ("BM_FrameOfComponents", "allocs_per_iter", lambda v: v == 0, "no allocation"),
    ("BM_StepWaitingTasks", "ns_per_resume", lambda v: v < 100, "< 100 ns per resumption"),
    ("BM_StepWaitingTasks", "allocs_per_iter", lambda v: v == 0, "no allocation"),
    ("BM_Mix", "core_percent", lambda v: v < 2, "< 2 % of one core"),
    ("BM_StageRestart", "frames_per_restart", lambda v: v <= 2, "2 frames"),
    ("BM_StageRestart", "cpu_ms_per_restart", lambda v: v < 5, "< 5 ms CPU"),
    ("BM_StageFight", "game_s_per_wall_s", lambda v: v >= 200, ">= 200"),
    ("BM_StartupHeadless", "ms_to_exit_median", lambda v: v < 40, "< 40 ms, one core"),
    ("BM_StartupWindow", "ms_to_first_frame_median", lambda v: v < 200, "< 200 ms, one core"),
    ("BM_StageFight", "physics_step_share", lambda v: v > 2 / 3, "> 2/3 (outside < 1/3)"),
    ("BM_IndicatorsFacingAway", "ms_per_frame", lambda v: v < 2, "< 2 ms per frame"),
    ("BM_IndicatorsFacingAway", "allocs_per_frame", lambda v: v < 0.01, "no allocation in a steady frame"),
    ("BM_CountersChasing", "ms_per_frame", lambda v: v < 0.1, "< 0.1 ms per frame"),
    ("BM_CountersChasing", "allocs_per_step", lambda v: v <= 1, "<= 1 (the label)"),
    ("BM_BadgeChecks", "ms_per_check", lambda v: v < 0.05, "< 0.05 ms"),
    ("BM_RankingResort200", "ms_per_dirty_frame", lambda v: v < 0.2, "< 0.2 ms per dirty frame"),
    ("BM_AutoplayAllCores", "scaling", lambda v: v >= 0.8, ">= 0.8 x cores x one-core rate"),
]

# (engine run, bare Bullet run, goal): time ratios of runs measured in the same binary.
RATIOS = [
    ("BM_ArenaEngine/1", "BM_ArenaBare/1", 1.15),
    ("BM_ArenaEngine/4", "BM_ArenaBare/4", 1.25),
]

def ratio_rows(run):
    times = {}
    for path in glob.glob(os.path.join(run, "*.json")):
        try:
            data = json.load(open(path))
        except (OSError, ValueError):
            continue
        for b in data.get("benchmarks", []) if isinstance(data, dict) else []:
            if b.get("run_type") != "aggregate":
                times[b["name"].split("/min_time")[0]] = b.get("real_time", 0)
    out = []
    for engine, bare, goal in RATIOS:
        if times.get(engine) and times.get(bare):
            value = times[engine] / times[bare]
            out.append(("ratio", f"{engine} / {bare}", "time ratio", value, f"<= {goal}", value <= goal))
    return out

def rows(run):
    out = []
    for path in sorted(glob.glob(os.path.join(run, "*.json"))):
        if path.endswith("autoplay.json"):
            continue
        try:
            data = json.load(open(path))
        except (OSError, ValueError):
            continue
        for b in data.get("benchmarks", []):
            if b.get("run_type") == "aggregate":
                continue
            name = b["name"]
            figures = {"time": f'{b.get("real_time", 0):.4g} {b.get("time_unit", "")}'}
            for k, v in b.items():
                if isinstance(v, (int, float)) and k not in (
                        "real_time", "cpu_time", "iterations", "repetitions", "repetition_index",
                        "threads", "family_index", "per_family_instance_index"):
                    figures[k] = v
            for key, value in figures.items():
                goal, ok = "", None
                for prefix, counter, test, text in GOALS:
                    if name.startswith(prefix) and counter == key:
                        goal, ok = text, test(value)
                out.append((os.path.basename(path)[:-5], name, key, value, goal, ok))
    return out

def main():
    run = sys.argv[1]
    table = rows(run) + ratio_rows(run)
    auto = os.path.join(run, "autoplay.json")
    if os.path.exists(auto):
        r = json.load(open(auto))
        rate = r.get("game_seconds_per_wall_second", 0)
        table.append(("autoplay", f'{r["fights"]} fights', "game s per wall s", rate, ">= 450 (one core)", rate >= 450))
        table.append(("autoplay", "", "timeouts", r["timeouts"], "0", r["timeouts"] == 0))
        step = r.get("physics_step_share", 0)
        table.append(("autoplay", "", "outside the world step", 1 - step, "< 0.15", 1 - step < 0.15))
        fixed = r.get("physics_fixed_step_share", 0)
        table.append(("autoplay", "", "outside the fixed step", 1 - fixed, "", None))
        for kind, count in r.get("bodies", {}).items():
            table.append(("autoplay", "", f"peak {kind}" + ("" if kind == "triggers" else " bodies"), count, "", None))
        table.append(("autoplay", "", "peak_rss_kb", r["peak_rss_kb"], "", None))
        cpu = r["frames"] / r["wall_seconds"] if r["wall_seconds"] else 0
        table.append(("autoplay", "", "frames per CPU second", cpu, "", None))
    width = max(len(t[1]) for t in table) if table else 10
    print(f'{"suite":<18} {"benchmark":<{width}} {"figure":<24} {"value":>14}  goal')
    unmet = []
    for suite, name, key, value, goal, ok in table:
        shown = f"{value:.4g}" if isinstance(value, float) else str(value)
        mark = "" if ok is None else ("  met" if ok else "  NOT MET")
        print(f"{suite:<18} {name:<{width}} {key:<24} {shown:>14}  {goal}{mark}")
        if ok is False:
            unmet.append(f"{name} {key}")
    if unmet:
        print("\nunmet goals: " + ", ".join(unmet))

if __name__ == "__main__":
    main()
