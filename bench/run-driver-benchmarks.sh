#!/bin/sh
# Runs the instrument driver's benchmarks from a build tree: run-driver-benchmarks.sh [build dir]
set -e
build=${1:-build}
for bench in driver_late_reply driver_reply_latency driver_scan_256 energy_run; do
    "$build/bin/bench-$bench"
done
