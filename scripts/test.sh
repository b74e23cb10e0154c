#!/usr/bin/env bash
# Checks that every C++ file is formatted as .clang-format wants, builds everything
# (designer, tests, benchmarks) with warnings as errors, runs clang-tidy on the sources
# changed by the newest commits (scripts/tidy.sh) and every test headless. Then builds
# the designer, the tests and the fuzz targets once more with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in one tree (build-san, no benchmarks), runs every test there,
# where any sanitizer report fails the run, and runs each fuzz target over its seed corpus.
# SKIP_SANITIZED=1 leaves out the sanitized half.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
./scripts/format-check.sh
export ZENTAF_WERROR=ON
./scripts/build.sh
./scripts/tidy.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure --parallel "$(nproc)"
[ "${SKIP_SANITIZED:-0}" = 1 ] && exit 0

SAN=${SAN_BUILD_DIR:-build-san}
if [ ! -f "$SAN/build.ninja" ]; then
  cmake -S . -B "$SAN" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DZENTAF_SANITIZE=ON -DZENTAF_FUZZ=ON -DZENTAF_BUILD_BENCH=OFF ${CMAKE_ARGS:-}
fi
cmake "$SAN" -DZENTAF_WERROR=ON >/dev/null
cmake --build "$SAN"
# The sanitizer options (halt on the first report, stack traces, the suppressions of
# scripts/ubsan.supp) are set on each test by tests/CMakeLists.txt.
ctest --test-dir "$SAN" --output-on-failure --parallel "$(nproc)"
FUZZ_BUILD_DIR=$SAN ./fuzz/run-fuzzer.sh seeds
