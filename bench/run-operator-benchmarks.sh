#!/bin/sh
# How soon tessig-run ends after the last reply its run needs, with the scripted operator:
# each run's analyzer dialogue is traced (TESSIG_TRACE=1), every stderr line is time-stamped as
# it comes, and the time from the last reply line to the process's end is reported (median and
# worst of RUNS runs per case). Usage: run-operator-benchmarks.sh [build dir] (RUNS=10)
set -e
build=$(cd "${1:-build}" && pwd)
runs=${RUNS:-10}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'press start\nwait-result\nverdict pass\npress next\n' >"$work/pass.txt"
printf 'press start\nwait-result\npress next\n' >"$work/measure.txt"
# A short ramp (60 to 70 BPM in steps of 5, 1 s each): the run ends the same way as the default
# ramp's minute and a half does, in a few seconds.
printf '<PlugInData PlugIn="VandrelK40"><StartRate>60</StartRate><EndRate>70</EndRate><DurStep>1</DurStep><AutoIncDec>5</AutoIncDec></PlugInData>\n' >"$work/short-ramp.xml"
python3 - "$build/bin/tessig-run" "$work" "$runs" <<'PY'
import os, statistics, subprocess, sys, time
program, work, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
cases = [
    ("energy (100), measured", ["--test", "100", "--simulator", "--sim-option", "wave-trailer=*",
                                "--operator", "measure.txt"]),
    ("async pacing (1400, short ramp), verdict", ["--test", "1400", "--simulator", "--config", "short-ramp.xml",
                                                   "--operator", "pass.txt"]),
    ("energy (100), refused by the analyzer", ["--test", "100", "--simulator", "--sim-option", "error=MODE:7",
                                               "--operator", "measure.txt"]),
]
env = dict(os.environ, TESSIG_TRACE="1", TESSIG_REGISTRY=os.path.join(work, "registry.xml"), TESSIG_LOG_DIR=work)
for name, arguments in cases:
    after = []
    for _ in range(runs):
        child = subprocess.Popen([program, "perform"] + arguments, cwd=work, env=env,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        last = None
        for line in child.stderr:
            if b" < " in line:
                last = time.monotonic()
        child.wait()
        end = time.monotonic()
        if last is not None:
            after.append((end - last) * 1000)
    after.sort()
    print(f"{name:40s} end after the last reply: median {statistics.median(after):6.1f} ms, "
          f"worst {after[-1]:6.1f} ms ({len(after)} runs, exit {child.returncode})")
PY
