#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: the unit and scenario tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, the offscreen smoke test of the real program,
# the offscreen rendering tests of the Qt painting, the report printed to PDF, the scenario scripts once more through the Qt
# widgets (tovran-scenario --qt), and one short run of the benchmarks so they keep building and
# running, with the ratios of what the user waits for to the analysis alone.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
jobs="$(nproc)"
export QT_QPA_PLATFORM=offscreen

# Each build states every option it needs: build-release is also the folder of tools/run.sh,
# which leaves its own choices cached there. A ctest call that finds no test fails.
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DTOVRAN_SANITIZE=ON -DTOVRAN_BUILD_QT=OFF \
  -DTOVRAN_BUILD_TESTS=ON -DTOVRAN_BUILD_BENCH=OFF -DTOVRAN_FUZZ=OFF
cmake --build build-test -j"$jobs"
ctest --test-dir build-test --output-on-failure --no-tests=error -j"$jobs"

cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DTOVRAN_SANITIZE=OFF -DTOVRAN_BUILD_QT=ON \
  -DTOVRAN_BUILD_TESTS=ON -DTOVRAN_BUILD_BENCH=ON -DTOVRAN_FUZZ=OFF
cmake --build build-release -j"$jobs"
# The offscreen smoke test, the rendering tests, the report printed to PDF (its pages rendered
# to PNG in build-release/report_pages), and every scenario script played through the Qt widgets
# too, its answers compared with the headless ones.
ctest --test-dir build-release --output-on-failure --no-tests=error -j"$jobs" -R '^(smoke_offscreen|qt_render\..*|qt_report\..*|qt_mode_.*)$'
if [ -x build-release/tovran_bench ]; then
  build-release/tovran_bench --benchmark_min_time=0.01
fi
# The benchmarks through the Qt widgets (start-up, an edit until the repaint), briefly, and the
# figures the user waits for as multiples of the analysis alone, against their aims (printed,
# not gating).
if [ -x build-release/tovran_qt_bench ]; then
  build-release/tovran_qt_bench --benchmark_min_time=0.01
  if command -v python3 >/dev/null; then
    tools/bench_ratios.py build-release --benchmark_min_time=0.2 --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
  fi
fi
