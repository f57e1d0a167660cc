#!/usr/bin/env python3
"""Runs the headless and the Qt benchmarks once each and prints what the user waits for as a
multiple of the analysis alone (BM_AnalyseBeam), against the aims; beside it, as before, the
multiple of one whole headless recalculation (BM_DesignCalculation), which holds the label
placing too. The exit status is 0 whatever the times; 1 when a benchmark did not run.

    tools/bench_ratios.py BUILD_DIR [extra benchmark arguments]
"""
import json
import subprocess
import sys
import tempfile
from pathlib import Path

BASE = "BM_AnalyseBeam"  # the analysis alone, the measure of every aim
RECALCULATION = "BM_DesignCalculation"
AIMS = [
    ("whole recalculation", "BM_DesignCalculation", 10.0),
    # The result pictures with their labels placed, drawn again on every recalculation.
    ("result pictures with labels placed", "BM_ResultDiagramLabels", 7.0),
    ("detailed report", "BM_DetailedReportFiveSpans", 100.0),
    ("an edit through the widgets until repainted", "BM_QtSpanEdit", 50.0),
]
# The labels of crowded beams: the worst beam's placing as a multiple of its own analysis.
CROWDED = "BM_CrowdedBeamLabels"
CROWDED_AIM = 20.0
START_UP = ["BM_QtStartUp", "BM_QtStartUpProcess"]
START_UP_AIM = 250.0  # milliseconds


def run(exe: Path, extra: list[str]) -> tuple[dict[str, float], dict[str, dict], list[str]]:
    """Real time per iteration in milliseconds by benchmark name (the median of repetitions), the
    last report of each benchmark (its counters and label), and the benchmarks that failed."""
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        subprocess.run([str(exe), f"--benchmark_out={out.name}", "--benchmark_out_format=json", *extra], check=True)
        data = json.load(open(out.name))
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
    times, medians, reports, failed = {}, {}, {}, []
    for b in data["benchmarks"]:
        name = b.get("run_name", b["name"]).split("/")[0]
        if b.get("error_occurred"):
            print(f"{name}: {b.get('error_message', 'failed')}")
            failed.append(name)
            continue
        ms = b["real_time"] * scale[b["time_unit"]]
        if b.get("run_type") == "aggregate":
            if b.get("aggregate_name") == "median":
                medians[name] = ms
        else:
            times[name] = ms
            reports[name] = b
    times.update(medians)  # of repeated runs the median counts
    return times, reports, failed


def verdict(ratio: float, aim: float) -> str:
    return "within" if ratio <= aim else "NOT within"


def main() -> int:
    build = Path(sys.argv[1] if len(sys.argv) > 1 else "build-release")
    extra = sys.argv[2:]
    times, reports, failed = run(build / "tovran_bench", extra)
    qt = build / "tovran_qt_bench"
    if qt.exists():
        qt_times, qt_reports, qt_failed = run(qt, extra)
        times.update(qt_times)
        reports.update(qt_reports)
        failed += qt_failed
    base = times.get(BASE)
    if not base:
        print(f"no time for {BASE}")
        return 1
    recalculation = times.get(RECALCULATION)
    print(f"\nThe analysis alone ({BASE}): {base:.3f} ms; every aim is a multiple of it.")
    print(f"{'figure':<64} {'ms':>9} {'x analysis':>11} {'aim':>7}  {'':<10} {'(old: x ' + RECALCULATION + ')':>30}")
    for what, name, aim in AIMS:
        if name not in times:
            continue
        ratio = times[name] / base
        old = f"{times[name] / recalculation:.2f}x" if recalculation and name != RECALCULATION else "-"
        print(f"{what + ' (' + name + ')':<64} {times[name]:>9.3f} {ratio:>10.1f}x {'<= ' + format(aim, 'g') + 'x':>7}  "
              f"{verdict(ratio, aim):<10} {old:>30}")
    if CROWDED in reports:
        r = reports[CROWDED]
        ratio = r["worst_ratio"]
        print(f"\n{CROWDED}: the labels of {r['beams']:.0f} crowded beams placed in {times[CROWDED]:.1f} ms together.")
        print(f"  {r.get('label', '')}")
        print(f"  worst, beam {r['worst_beam']:.0f}: placing {r['worst_placing_ms']:.3f} ms = {ratio:.1f}x its own "
              f"analysis ({r['worst_analysis_ms']:.4f} ms); aim <= {CROWDED_AIM:g}x: {verdict(ratio, CROWDED_AIM)}")
        print(f"  slowest, beam {r['slowest_beam']:.0f}: placing {r['slowest_placing_ms']:.3f} ms = "
              f"{r['slowest_ratio']:.1f}x its own analysis, {r['slowest_placing_ms'] / base:.1f}x {BASE}")
    for name in START_UP:
        if name in times:
            print(f"{name} = {times[name]:.1f} ms (aim < {START_UP_AIM:g} ms)")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
