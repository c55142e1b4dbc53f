#!/bin/sh
# Builds the benchmarks and the soak run in a release build and runs them.
#
#     scripts/bench.sh [judgements]     (the soak run's length; 100000 when not given)
#
# The judgement and the press are measured on the offscreen platform; the
# start both offscreen and on a real X server (Xvfb). Run on a quiet machine.
set -eu
. "$(dirname "$0")/lib.sh"
install_for test
build_preset bench
bench=build/bench/bench

echo "== the judgement alone and a whole press of the judge button (offscreen)"
QT_QPA_PLATFORM=offscreen $bench/bench_judgement --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
echo "== the start, offscreen"
QT_QPA_PLATFORM=offscreen $bench/bench_startup
echo "== the start, on an X server (Xvfb)"
env -u QT_QPA_PLATFORM xvfb-run -a $bench/bench_startup
echo "== long texts and an oversized window, on an X server (Xvfb)"
env -u QT_QPA_PLATFORM xvfb-run -a -s "-screen 0 1280x800x24" $bench/large_texts
echo "== the soak run"
QT_QPA_PLATFORM=offscreen $bench/soak "${1:-100000}"
