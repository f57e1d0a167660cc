#!/usr/bin/env python3
"""Runs the headless and the Qt benchmarks once each and prints what the user waits for as a
multiple of one headless recalculation, against the aims.

    tools/bench_ratios.py BUILD_DIR [extra benchmark arguments]
"""
import json
import subprocess
import sys
import tempfile
from pathlib import Path

AIMS = [
    ("BM_DetailedReportFiveSpans", 10.0),
    ("BM_QtSpanEdit", 8.0),
    # The result pictures with their labels placed, drawn again on every recalculation.
    ("BM_ResultDiagramLabels", 1.0),
]
START_UP = ["BM_QtStartUp", "BM_QtStartUpProcess"]
START_UP_AIM = 250.0  # milliseconds


def run(exe: Path, extra: list[str]) -> dict[str, float]:
    """Real time per iteration in milliseconds, by benchmark name (the median of repetitions)."""
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        subprocess.run([str(exe), f"--benchmark_out={out.name}", "--benchmark_out_format=json", *extra], check=True)
        data = json.load(open(out.name))
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
    times, medians = {}, {}
    for b in data["benchmarks"]:
        name = b.get("run_name", b["name"]).split("/")[0]
        if b.get("error_occurred"):
            print(f"{name}: {b.get('error_message', 'failed')}")
            continue
        ms = b["real_time"] * scale[b["time_unit"]]
        if b.get("run_type") == "aggregate":
            if b.get("aggregate_name") == "median":
                medians[name] = ms
        else:
            times[name] = ms
    times.update(medians)  # of repeated runs the median counts
    return times


def main() -> int:
    build = Path(sys.argv[1] if len(sys.argv) > 1 else "build-release")
    extra = sys.argv[2:]
    times = run(build / "tovran_bench", extra)
    qt = build / "tovran_qt_bench"
    if qt.exists():
        times.update(run(qt, extra))
    base = times.get("BM_DesignCalculation")
    if not base:
        print("no time for BM_DesignCalculation")
        return 1
    print(f"\nBM_DesignCalculation: {base:.3f} ms")
    for name, aim in AIMS:
        if name in times:
            ratio = times[name] / base
            print(f"{name} / BM_DesignCalculation = {ratio:.1f}x (aim <= {aim:g}x; {times[name]:.3f} ms)")
    for name in START_UP:
        if name in times:
            print(f"{name} = {times[name]:.1f} ms (aim < {START_UP_AIM:g} ms)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
