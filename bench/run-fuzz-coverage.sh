#!/bin/sh
# The line coverage each fuzz target reaches of the files it is written for (the reply parsers
# and the loaders of elements, configurations and documents), per source file: once over the
# committed seeds alone, and once after a fuzzing run of SECONDS that starts from them.
# Clang's source-based coverage: the targets are built with -fprofile-instr-generate
# -fcoverage-mapping into BUILD_DIR (the plug-in's libraries too), every module writes its own
# profile, llvm-profdata merges them and llvm-cov reports on the executable and the libraries.
#
#   sh bench/run-fuzz-coverage.sh [BUILD_DIR (build-fuzzcov)] [SECONDS (60)] [TARGET...]
#
# Prints, per target, "file  lines  seeds%  after-SECONDS%" and the same over all its files.
# The corpora grown by the runs stay in BUILD_DIR; the committed seeds are only read.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-build-fuzzcov}
SECONDS_FUZZ=${2:-60}
[ $# -ge 2 ] && shift 2 || shift $#
case "$BUILD" in /*) ;; *) BUILD="$ROOT/$BUILD" ;; esac
PROFDATA=$(command -v llvm-profdata || ls /usr/bin/llvm-profdata-* 2>/dev/null | tail -1)
COV=$(command -v llvm-cov || ls /usr/bin/llvm-cov-* 2>/dev/null | tail -1)

FLAGS="-fprofile-instr-generate -fcoverage-mapping"
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DTESSIG_FUZZ=ON -DTESSIG_TESTS=OFF \
  -DTESSIG_BENCH=OFF -DCMAKE_CXX_FLAGS="$FLAGS" -DCMAKE_EXE_LINKER_FLAGS="$FLAGS" \
  -DCMAKE_SHARED_LINKER_FLAGS="$FLAGS" -DCMAKE_MODULE_LINKER_FLAGS="$FLAGS" >/dev/null
cmake --build "$BUILD" >/dev/null

# The files each target is written to reach (an extended regular expression over the path).
files_of() {
  case "$1" in
    fuzz_analyzer_replies) echo 'src/driver/(ReplyCollector|MComm|MCommUtils|CVandrelK40VTi)\.cpp|frame/ReplyFrame\.cpp' ;;
    fuzz_discharge_report) echo 'defib/common/(DischargeReport|DischargeValues)\.cpp|defib/energy/CResultEnergy\.cpp|frame/CResultFrame\.cpp' ;;
    fuzz_type_replies) echo 'defib/common/(DischargeReport|DischargeValues)\.cpp|defib/(charge|sync|batcap|pulserep)/CResult[A-Za-z]*\.cpp|pacer/(pulse/PulseReading|refractory/RefractoryReply|sensitivity/SensitivityReply|[a-z]*/CResultPacer[A-Za-z]*)\.cpp|frame/(ReplyFrame|CResultFrame)\.cpp' ;;
    fuzz_element_load) echo 'testtypes/[a-z]*/[a-z]*/C(Config|Result)[A-Za-z]*\.cpp|frame/(CConfigFrame|CResultFrame|SettingsTable|CTestElementFrame)\.cpp|host/(CTestElementBase|CStandard|CStandardCollection|CLimit|StoredForms)\.cpp|model/CMeasurement\.cpp' ;;
    fuzz_run_configuration) echo 'tools/tessig-run/(Options|Configuration)\.cpp|frame/(CConfigFrame|SettingsTable)\.cpp|testtypes/[a-z]*/[a-z]*/CConfig[A-Za-z]*\.cpp' ;;
    fuzz_operator_script) echo 'tools/tessig-run/OperatorScript\.cpp' ;;
    fuzz_waveform_samples) echo 'guide/CWaveform\.cpp' ;;
    fuzz_xml) echo 'host/(CXmlDocument|CXmlElement|CXmlElementList|CXmlHelper|XmlState|StoredForms|CRegistry|CRegistrySetting|CStandard|CStandardCollection|CLimit)\.cpp' ;;
    *) echo 'src/' ;;
  esac
}

# Runs the target with LLVM_PROFILE_FILE into its own folder and merges what every module wrote.
profile() {  # target name, label, libFuzzer arguments...
  target=$1 label=$2
  shift 2
  dir="$BUILD/coverage/$target/$label"
  rm -rf "$dir" && mkdir -p "$dir"
  LLVM_PROFILE_FILE="$dir/%m-%p.profraw" "$BUILD/bin/$target" "$@" -rss_limit_mb=2048 -timeout=10 \
    -artifact_prefix="$BUILD/coverage/$target-" >"$dir/log" 2>&1 || { tail -20 "$dir/log"; return 1; }
  "$PROFDATA" merge -sparse "$dir"/*.profraw -o "$dir.profdata"
}

# "file lines cover%" of the files that match, from llvm-cov's per-file table.
lines() {  # target name, label
  objects=""
  for lib in "$BUILD"/lib/*.so; do objects="$objects -object $lib"; done
  # shellcheck disable=SC2086
  "$COV" report "$BUILD/bin/$1" $objects -instr-profile="$BUILD/coverage/$1/$2.profdata" 2>/dev/null |
    awk -v root="$ROOT/" '$1 ~ /\.cpp$/ { f = $1; sub(root, "", f); print f, $8, $10 }' | grep -E "$(files_of "$1")" | sort
}

targets=${*:-$(cd "$BUILD/bin" && ls fuzz_* | tr '\n' ' ')}
for target in $targets; do
  seeds="$ROOT/unittests/fuzz/corpus/$target"
  grown="$BUILD/coverage/$target/corpus"
  echo "== $target (line coverage: seeds, after $SECONDS_FUZZ s)"
  # A target that stops at a fault has no profile to show; the others are still measured.
  profile "$target" seeds -runs=0 "$seeds" || continue
  rm -rf "$grown" && mkdir -p "$grown"
  profile "$target" fuzzed "$grown" "$seeds" -max_total_time="$SECONDS_FUZZ" || continue
  lines "$target" seeds >"$BUILD/coverage/$target.seeds"
  lines "$target" fuzzed >"$BUILD/coverage/$target.fuzzed"
  join "$BUILD/coverage/$target.seeds" "$BUILD/coverage/$target.fuzzed" |
    awk '{ printf "  %-58s %5d lines  %7s  %7s\n", $1, $2, $3, $5
           lines += $2; seeds += $2 * $3 / 100; fuzzed += $4 * $5 / 100 }
         END { if (lines) printf "  %-58s %5d lines  %6.1f%%  %6.1f%%\n", "(all of them)", lines, 100 * seeds / lines, 100 * fuzzed / lines }'
done
