#!/bin/sh
# Time from the start of a battery-capacity (1500) run to its first command on the wire, for
# growing numbers of discharges: run-batcap-fill-benchmark.sh [build dir]
# The result's measurement list and its view are filled before the first command; the time
# must stay flat as the count grows (a fill that searched its list on every addition took
# seconds at 10,000 and minutes at 99,999).
set -e
build=$(cd "${1:-build}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export TESSIG_REGISTRY="$work/registry.xml"
printf 'press start\nwait-result\n' >start.txt
for total in 2 1000 10000 99999; do
    printf '<PlugInData PlugIn="VandrelK40"><PresetEnergy>200</PresetEnergy><DiscPerMin>100</DiscPerMin><TotalDisc>%s</TotalDisc><LoadCheckValue>0</LoadCheckValue></PlugInData>' \
        "$total" >config.xml
    rm -f trace
    mkfifo trace
    start=$(date +%s%N)
    TESSIG_TRACE=1 "$build/bin/tessig-run" perform --test 1500 --simulator --config config.xml \
        --operator start.txt >/dev/null 2>trace &
    pid=$!
    # The first line the driver traces is its first command to the analyzer.
    grep -m 1 -E '^[^ ]+ > ' trace >/dev/null || true
    end=$(date +%s%N)
    kill -TERM $pid 2>/dev/null || true
    wait $pid 2>/dev/null || true
    echo "TotalDisc $total: first command after $(( (end - start) / 1000000 )) ms"
done
