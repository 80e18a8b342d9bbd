#!/usr/bin/env python3
"""Prints each speed goal beside its figure from a benchmark run's JSON
(--benchmark_out). With --benchmark_repetitions the medians are used."""
import json
import sys

# goal, benchmark, what (a counter, or real_time / cpu_time), limit, strict (under, not at most)
GOALS = [
    ("launch CPU, process start to the first playable board (ms)", "BM_ProcessToPlayableBoard", "cpu_ms", 60, False),
    ("launch to board in process, CPU (ms)", "BM_LaunchToPlayableBoard", "cpu_ms", 60, False),
    ("worst frame CPU from launch to board, level start included (ms)", "BM_LaunchToPlayableBoard",
     "max_frame_cpu_ms", 16, False),
    ("busiest frame at 1080 x 1920, wall (ms)", "BM_BusiestBoardFrame1080x1920", "real_time", 6, False),
    ("busiest frame at 1080 x 1920, CPU of all threads (ms)", "BM_BusiestBoardFrame1080x1920", "cpu_time", 12, False),
    ("a frame whose draw list did not change, CPU (ms)", "BM_IdleHomeFrame1080x1920", "idle_cpu_ms", 0.2, True),
    ("window: a changed frame shown, beyond its raster (ms)", "BM_WindowShowsAChangedFrame1080x1920",
     "beyond_raster_ms", 2, False),
    ("journey: a fast-scroll frame of a 300-node track (ms)", "BM_JourneyFastScrollFrame300Nodes", "real_time", 1,
     True),
    ("journey: a theme's home background drawn the first time (ms)", "BM_JourneyHomeBackgroundFirstDraw",
     "real_time", 16, False),
]


def to_ms(value, unit):
    return value * {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}.get(unit, 1.0)


def main(path):
    with open(path, encoding="utf-8") as f:
        runs = json.load(f).get("benchmarks", [])
    # One entry a benchmark: its median when repeated, else its (last) run.
    picked = {}
    for run in runs:
        base = run.get("run_name", run["name"]).split("/")[0]
        if run.get("error_occurred"):
            picked[base] = run
            continue
        if run.get("run_type") == "aggregate":
            if run.get("aggregate_name") == "median":
                picked[base] = run
        elif base not in picked or picked[base].get("run_type") != "aggregate":
            picked[base] = run
    print()
    print(f"{'goal':<66} {'figure':>9} {'limit':>7}  met")
    for goal, bench, what, limit, strict in GOALS:
        run = picked.get(bench)
        if run is None:
            continue
        if run.get("error_occurred"):
            print(f"{goal:<66} {'error':>9} {limit:>7}  -   {run.get('error_message', '')}")
            continue
        if what in ("real_time", "cpu_time"):
            figure = to_ms(run[what], run.get("time_unit", "ns"))
        elif what in run:
            figure = run[what]
        else:
            continue
        met = figure < limit if strict else figure <= limit
        print(f"{goal:<66} {figure:>9.3f} {limit:>7}  {'yes' if met else 'NO'}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
