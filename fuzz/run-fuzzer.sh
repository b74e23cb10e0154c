#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (in the sanitized build tree, which the test
# command shares) and runs them.
#   ./fuzz/run-fuzzer.sh TARGET SECONDS [OPTION...]
#                                        fuzz one target for that long; new inputs go to
#                                        fuzz/corpus-work/TARGET, crashes to fuzz/crashes/;
#                                        further libFuzzer options follow (for example
#                                        -fork=1 -ignore_crashes=1 to go on after a crash)
#   ./fuzz/run-fuzzer.sh SECONDS         the same for the layout reader
#   ./fuzz/run-fuzzer.sh seeds           run every target once over its seed corpus (CI)
#   ./fuzz/run-fuzzer.sh list            the targets
# TARGET is a name from fuzz/targets.txt, with or without its "fuzz_" prefix. Seed
# corpora live in fuzz/corpus/TARGET/.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t TARGETS < <(awk '/^fuzz_/ { print $1 }' fuzz/targets.txt)
if [ "${1:-seeds}" = list ]; then
  printf '%s\n' "${TARGETS[@]}"
  exit 0
fi
./scripts/deps.sh
BUILD=${FUZZ_BUILD_DIR:-build-san}
if [ ! -f "$BUILD/build.ninja" ]; then
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DZENTAF_SANITIZE=ON -DZENTAF_FUZZ=ON -DZENTAF_BUILD_BENCH=OFF ${CMAKE_ARGS:-}
fi
export QT_QPA_PLATFORM=offscreen QT_ENABLE_HIGHDPI_SCALING=0
# Leaks are not checked: Qt keeps process-wide caches (fonts, image plugins) to the end.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1:suppressions=$PWD/scripts/ubsan.supp}

if [ "${1:-seeds}" = seeds ]; then
  cmake --build "$BUILD" --target fuzzers
  for t in "${TARGETS[@]}"; do
    echo "== $t over fuzz/corpus/$t"
    "$BUILD/fuzz/$t" -runs=0 "fuzz/corpus/$t"
  done
  exit 0
fi

if [[ "$1" =~ ^[0-9]+$ ]]; then
  set -- fuzz_layout_reader "$1"
fi
TARGET=$1
[[ "$TARGET" == fuzz_* ]] || TARGET=fuzz_$TARGET
SECONDS_TO_RUN=${2:?give the number of seconds to fuzz}
shift 2
if [[ ! " ${TARGETS[*]} " =~ " $TARGET " ]]; then
  echo "Unknown target $TARGET; the targets are: ${TARGETS[*]}" >&2
  exit 2
fi
cmake --build "$BUILD" --target "$TARGET"
mkdir -p "fuzz/corpus-work/$TARGET" fuzz/crashes
exec "$BUILD/fuzz/$TARGET" -max_total_time="$SECONDS_TO_RUN" -max_len=65536 -rss_limit_mb=4096 \
  -artifact_prefix=fuzz/crashes/ -print_final_stats=1 "$@" "fuzz/corpus-work/$TARGET" "fuzz/corpus/$TARGET"
