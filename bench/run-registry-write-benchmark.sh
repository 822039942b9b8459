#!/bin/sh
# How often a first run with a new (absent) registry replaces the registry file, and the time its
# system calls for that take: the file's replacements (renames onto it), the fsyncs (file and
# folder), and the summed time of those calls, for an energy run on the built-in simulator.
#   run-registry-write-benchmark.sh [build dir] [runs, default 5]
# Needs strace. Each run starts with no registry file; the median of the runs is printed.
set -e
build=$(cd "${1:-build}" && pwd)
runs=${2:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export TESSIG_REGISTRY="$work/registry.xml" TESSIG_LOG_DIR="$work"
i=0
while [ "$i" -lt "$runs" ]; do
    rm -f registry.xml registry.xml.lock
    start=$(date +%s%N)
    strace -f -T -e trace=fsync,rename,renameat,renameat2 -o trace.txt \
        "$build/bin/tessig-run" perform --test 100 --simulator >run.out 2>run.err || { cat run.err; exit 1; }
    end=$(date +%s%N)
    # The run writes no other file, so every fsync is the registry's (its file or its folder).
    awk -v wall="$(( (end - start) / 1000000 ))" '
        /rename.*registry\.xml"/ { replaced++ }
        /fsync\(/ { synced++ }
        /(fsync|rename)[a-z0-9]*\(/ { n = split($0, parts, "<"); sub(">.*", "", parts[n]); spent += parts[n] }
        END { printf "%d %d %.2f %d\n", replaced, synced, spent * 1000, wall }' trace.txt >>figures.txt
    i=$((i + 1))
done
sort -n -k3 figures.txt | awk -v runs="$runs" '
    NR == int((runs + 1) / 2) {
        printf "first run, new registry (median of %d): %d replacements of the file, %d fsyncs, %.2f ms in fsync/rename, run %d ms under strace\n", runs, $1, $2, $3, $4
    }'
