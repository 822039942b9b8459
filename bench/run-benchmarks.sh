#!/bin/sh
# The message loop's benchmarks, run from a build tree: run-benchmarks.sh [build dir]
# Each program prints its own figures; /usr/bin/time gives the whole process's CPU share
# (user + system over elapsed, children included), which must stay under 2% of one core.
set -e
build=${1:-build}
status=0
# Wake-up figures depend on how busy the machine is; show it beside them.
echo "load average: $(cut -d" " -f1-3 /proc/loadavg 2>/dev/null) on $(nproc 2>/dev/null) cores"
for bench in timer_wait fd_wait; do
    program="$build/bin/bench-$bench"
    if [ -x /usr/bin/time ]; then
        figures=$(mktemp)
        /usr/bin/time -f "%e %U %S" -o "$figures" "$program" || status=1
        # The figures are the last line (a failing program adds a line before them).
        tail -n 1 "$figures" | awk -v name="$bench" '{ share = ($1 > 0) ? 100 * ($2 + $3) / $1 : 0;
            printf "%s (whole process, /usr/bin/time): %.2f s elapsed, %.2f s user, %.2f s system = %.2f%% of one core (goal < 2%%): %s\n",
                   name, $1, $2, $3, share, (share < 2) ? "ok" : "FAIL";
            if (share >= 2) exit 1 }' || status=1
        rm -f "$figures"
    else
        "$program" || status=1
    fi
done
# The pulse-parameter test's live phase measures its own window (10 s of streamed readings).
"$build/bin/bench-pacer_live_phase" || status=1
exit $status
