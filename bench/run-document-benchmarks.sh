#!/bin/sh
# Loading stored documents of many performed elements, as whole processes: run from a build
# tree, run-document-benchmarks.sh [build dir] [elements...]. Two documents are made for each
# count (1,000 and 10,000 by default): one energy test performed on the built-in simulator and
# its saved element repeated, and all sixteen test types mixed (the stored element of each type
# among the XML fuzz corpus's documents, taken in turn). Then a bare pugixml parse of each file,
# tessig-run's load of it, and the load with its report are each timed with /usr/bin/time
# (elapsed seconds, peak resident memory). Goal of the load with its report: within 3x the bare
# parse's time and 1.5x its peak memory.
set -e
build=$(cd "${1:-build}" && pwd)
[ $# -gt 0 ] && shift
counts=${*:-1000 10000}
corpus=$(cd "$(dirname "$0")/../unittests/fuzz/corpus/fuzz_xml" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TESSIG_REGISTRY="$work/registry.xml" TESSIG_LOG_DIR="$work"
cd "$work"
"$build/bin/tessig-run" perform --test 100 --simulator --out one.xml >/dev/null 2>&1

# The elements between the root's tags of the given documents, taken in turn up to count; the
# first document's list of analyzers once.
repeat() {  # count, documents...
    count=$1
    shift
    awk -v count="$count" '
        FNR == 1 { ++file; next }
        /^<TessigDocument/ { if (file == 1) open_tag = $0; next }
        /^<\/TessigDocument>/ { if (file == 1) close_tag = $0; next }
        /<Analyzers>/ { in_list = 1 }
        in_list { if (file == 1) analyzers = analyzers $0 "\n"; if ($0 ~ /<\/Analyzers>/) in_list = 0; next }
        { element[file] = element[file] $0 "\n" }
        END {
            print "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"; print open_tag; printf "%s", analyzers
            for (i = 0; i < count; ++i) printf "%s", element[i % file + 1]
            print close_tag
        }' "$@"
}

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

echo "load average: $(cut -d" " -f1-3 /proc/loadavg) on $(nproc) cores"
for count in $counts; do
    repeat "$count" one.xml >energy.xml
    repeat "$count" $(grep -l '<TestElement' "$corpus"/*.xml | while read -r f; do
        printf '%s %s\n' "$(grep -o 'TestID="[0-9]*"' "$f" | head -1 | tr -dc 0-9)" "$f"; done |
        sort -n -u -k1,1 | cut -d" " -f2) >mixed.xml
    for kind in energy mixed; do
        echo "$kind, $count elements ($(grep -c '<TestElement' $kind.xml) in the file), $(wc -c <$kind.xml) bytes:"
        bare=$(measure bare "$build/bin/bench-xml_bare_parse" $kind.xml)
        load=$(measure load "$build/bin/tessig-run" load $kind.xml)
        report=$(measure report "$build/bin/tessig-run" load $kind.xml --report $kind.html)
        printf '%s\n%s\n%s\n' "$bare" "$load" "$report" | awk '
            $1 == "bare" { base = $2; basepeak = $3 }
            { printf "  %-7s %6.3f s  %7.1f MB peak", $1, $2, $3 / 1024;
              if ($1 != "bare") printf "  %5.1fx the bare parse, %4.2fx its peak",
                  (base > 0) ? $2 / base : 0, (basepeak > 0) ? $3 / basepeak : 0;
              printf "\n" }'
    done
done
