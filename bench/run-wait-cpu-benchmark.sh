#!/bin/sh
# CPU a normal-sinus (400) run uses while it waits out its simulation, against its wall time:
#   run-wait-cpu-benchmark.sh [build dir] [seconds of simulation, default 20]
# Prints the whole run's CPU (user + system) over its elapsed time, and the CPU of a stretch of
# the wait alone (from /proc, between 3 s into the run and 3 s before its end). Goal: under 1 %.
set -e
build=$(cd "${1:-build}" && pwd)
seconds=${2:-20}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export TESSIG_REGISTRY="$work/registry.xml"
printf '<PlugInData PlugIn="VandrelK40"><Duration>%s</Duration><Rate>72</Rate></PlugInData>' "$seconds" >nsw.xml
printf 'press start\nwait-result\ntype 72\nverdict pass\npress next\n' >pass.txt
tick=$(getconf CLK_TCK)

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

start=$(date +%s.%N)
"$build/bin/tessig-run" perform --test 400 --simulator --config nsw.xml --operator pass.txt >run.out 2>run.err &
pid=$!
sleep 3
first=$(cpu_ticks $pid)
window=$((seconds - 6))
sleep "$window"
last=$(cpu_ticks $pid)
wait $pid || { cat run.out run.err; exit 1; }
end=$(date +%s.%N)
# The whole run as the shell saw its child: user + system of the finished process.
times >times.txt
times=$(tail -1 times.txt)
awk -v s="$start" -v e="$end" -v t="$times" -v first="$first" -v last="$last" -v tick="$tick" -v window="$window" '
function seconds(text,   m, parts) {  # "0m0.123s"
    split(text, parts, "m"); sub("s", "", parts[2]); return parts[1] * 60 + parts[2]
}
BEGIN {
    split(t, f, " "); cpu = seconds(f[1]) + seconds(f[2]); wall = e - s
    printf "400 run of %.1f s: CPU %.3f s = %.2f %% of its wall time\n", wall, cpu, 100 * cpu / wall
    waited = (last - first) / tick
    printf "while it waits (%d s): CPU %.3f s = %.2f %%\n", window, waited, 100 * waited / window
}'
