#!/usr/bin/env bash
# Set-up and the two everyday commands:
#   ./run.sh demo   builds and performs the energy test on the built-in analyzer simulator
#   ./run.sh test   builds and runs every test
# Further: ./run.sh sanitize (tests under ASan+UBSan), ./run.sh fuzz (short fuzzing runs).
# TESSIG_DEBUG_INFO=full|lines|none chooses the debug information (default: lines).
set -euo pipefail
cd "$(dirname "$0")"
ROOT=$(pwd)

PACKAGES=(cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libpugixml-dev libserialport-dev)
FUZZ_PACKAGES=(clang libclang-rt-dev)

install_missing() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "run.sh: installing ${missing[*]}" >&2
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# The tests check that numbers on the wire ignore a comma-decimal locale; make one available.
ensure_test_locale() {
  locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$' && return 0
  [ "$(id -u)" -eq 0 ] || return 0
  install_missing locales
  sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen 2>/dev/null || true
  grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null || echo 'de_DE.UTF-8 UTF-8' >> /etc/locale.gen
  locale-gen >/dev/null 2>&1 || true
}

# Debug information: line tables by default (file and line in backtraces and sanitizer reports);
# TESSIG_DEBUG_INFO=full ./run.sh test builds for a debugger, at a third more compile time.
DEBUG_INFO=${TESSIG_DEBUG_INFO:-lines}

# Configured every time, so that a tree made before an option changed takes it too.
configure() {  # configure <dir> [cmake options...]
  local dir=$1; shift
  cmake -S "$ROOT" -B "$dir" -G Ninja -DTESSIG_DEBUG_INFO="$DEBUG_INFO" "$@" >/dev/null
}

build() {  # build <dir> [cmake options...]
  configure "$@"
  cmake --build "$1"
}

# The test programs compile in batches of files (unity build); should two files of a batch not
# compile together (the same name defined in both), the tree is built again file by file, so a
# clash costs time, never a check.
build_with_tests() {  # build_with_tests <dir> [cmake options...]
  local dir=$1; shift
  build "$dir" -DTESSIG_UNITY_TESTS=ON "$@" && return 0
  echo "run.sh: the test files did not compile in batches; building them one by one" >&2
  build "$dir" -DTESSIG_UNITY_TESTS=OFF "$@"
}

cores() { nproc 2>/dev/null || echo 2; }
# The tests spend about half their time waiting for the analyzer simulator and the processes they
# start, so twice as many run at once as there are cores.
test_jobs() { echo $(( 2 * $(cores) )); }

# One clang tree for the sanitizers and the fuzz targets: the libraries, test programs and fuzz
# targets are built once with ASan+UBSan and libFuzzer's coverage, instead of once per purpose.
SANITIZE_TREE=build-sanitize
SANITIZE_OPTIONS=(-DCMAKE_CXX_COMPILER=clang++ -DTESSIG_SANITIZE=ON -DTESSIG_FUZZ=ON -DTESSIG_BENCH=OFF
  -DTESSIG_TEST_SHARDS=8)

case "${1:-}" in
  test)
    install_missing "${PACKAGES[@]}"
    ensure_test_locale
    build_with_tests build
    ctest --test-dir build --output-on-failure -j "$(test_jobs)"
    ;;
  demo)
    install_missing "${PACKAGES[@]}"
    build build
    mkdir -p demo
    # The energy test on the built-in analyzer simulator, with the operator's default script
    # (start, wait for the result, next); the settings live in a registry of the demo's own.
    TESSIG_REGISTRY="$ROOT/demo/registry.xml" TESSIG_LOG_DIR="$ROOT/demo" \
      build/bin/tessig-run perform --test 100 --simulator \
        --out demo/energy.xml --report demo/energy-report.html
    echo "wrote demo/energy.xml and demo/energy-report.html"
    ;;
  sanitize)
    install_missing "${PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"
    ensure_test_locale
    # Each test program runs as a few shards of its cases rather than one process per case.
    build_with_tests "$SANITIZE_TREE" "${SANITIZE_OPTIONS[@]}"
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
      ctest --test-dir "$SANITIZE_TREE" --output-on-failure -j "$(test_jobs)"
    ;;
  fuzz)
    install_missing "${PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"
    # The fuzz targets of the sanitizer tree: after ./run.sh sanitize nothing is left to build.
    configure "$SANITIZE_TREE" "${SANITIZE_OPTIONS[@]}"
    cmake --build "$SANITIZE_TREE" --target fuzz-targets
    fuzz=$SANITIZE_TREE
    # Each target starts from its committed seeds (real documents and replies) and keeps what it
    # finds in a corpus of the build tree, so the seeds stay as they are.
    # The targets run side by side, as many at once as there are cores.
    fuzz_one() {
      local f=$1 name
      name=$(basename "$f")
      mkdir -p "$fuzz/corpus/$name"
      if "$f" "$fuzz/corpus/$name" "unittests/fuzz/corpus/$name" -max_total_time="${FUZZ_SECONDS:-30}" \
        -rss_limit_mb=2048 -timeout=10 -artifact_prefix="$fuzz/$name-" >/dev/null 2>"$fuzz/$name.log"; then
        echo "$name: $(grep -E "DONE +cov" "$fuzz/$name.log" | tail -1)"
      else
        echo "$name FAILED:"; tail -40 "$fuzz/$name.log"; return 1
      fi
    }
    echo "fuzzing each target for ${FUZZ_SECONDS:-30} s"
    rm -f "$fuzz"/*.failed
    # The targets keep their files in a temporary folder of their own and remove it as they
    # end: given a TMPDIR of the tree's, whatever one leaves behind is seen.
    export TMPDIR=$ROOT/$fuzz/tmp
    rm -rf "$TMPDIR"
    mkdir -p "$TMPDIR"
    for f in "$fuzz"/bin/fuzz_*; do
      [ -x "$f" ] || continue
      while [ "$(jobs -rp | wc -l)" -ge "$(cores)" ]; do wait -n || true; done
      { fuzz_one "$f" || touch "$fuzz/$(basename "$f").failed"; } &
    done
    wait
    if ls "$fuzz"/*.failed >/dev/null 2>&1; then exit 1; fi
    if [ -n "$(ls -A "$TMPDIR")" ]; then
      echo "the fuzz targets left files in their temporary folder:"; ls -A "$TMPDIR"; exit 1
    fi
    ;;
  *)
    echo "usage: ./run.sh demo | test | sanitize | fuzz" >&2
    exit 2
    ;;
esac
