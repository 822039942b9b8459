#!/bin/sh
# Loading a stored document of many performed elements, as whole processes: run from a build
# tree, run-document-benchmarks.sh [build dir] [elements]. One energy test is performed on the
# built-in simulator and its saved element repeated (1,000 times by default); then a bare
# pugixml parse of that file, tessig-run's load of it, and the load with its report are each
# timed with /usr/bin/time (elapsed seconds, peak resident memory). Goal of the load with its
# report: within 3x the bare parse's time and under 40 MB peak.
set -e
build=$(cd "${1:-build}" && pwd)
count=${2:-1000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TESSIG_REGISTRY="$work/registry.xml" TESSIG_LOG_DIR="$work"
cd "$work"
"$build/bin/tessig-run" perform --test 100 --simulator --out one.xml >/dev/null 2>&1
# The saved element between the root's tags, repeated; the document's list of analyzers once.
awk -v count="$count" '
    NR == 1 { print; next }
    /^<TessigDocument/ { print; next }
    /^<\/TessigDocument>/ { close_tag = $0; next }
    /<Analyzers>/ { in_list = 1 }
    in_list { print; if ($0 ~ /<\/Analyzers>/) in_list = 0; next }
    { element = element $0 "\n" }
    END { for (i = 0; i < count; ++i) printf "%s", element; print close_tag }' one.xml >many.xml
echo "load average: $(cut -d" " -f1-3 /proc/loadavg) on $(nproc) cores; document: $count elements, $(wc -c <many.xml) bytes"

measure() {  # name, command...: the best elapsed time of three runs and the largest peak memory
    name=$1
    shift
    : >all
    for run in 1 2 3; do
        /usr/bin/time -f "%e %M" -o figures "$@" >/dev/null 2>&1
        cat figures >>all
    done
    awk -v name="$name" 'NR == 1 || $1 < best { best = $1 } $2 > peak { peak = $2 }
        END { print name, best, peak }' all
}

bare=$(measure bare "$build/bin/bench-xml_bare_parse" many.xml)
load=$(measure load "$build/bin/tessig-run" load many.xml)
report=$(measure report "$build/bin/tessig-run" load many.xml --report many.html)
printf '%s\n%s\n%s\n' "$bare" "$load" "$report" | awk '
    $1 == "bare" { base = $2 }
    { printf "%-7s %6.2f s  %7.1f MB peak", $1, $2, $3 / 1024;
      if ($1 != "bare") printf "  %5.1fx the bare parse", (base > 0) ? $2 / base : 0;
      printf "\n" }'
