#!/usr/bin/env bash
# Configures and builds into ./build (Ninja). Extra arguments go to ninja (targets).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
BUILD_DIR=${BUILD_DIR:-build}
# ZENTAF_WERROR=ON|OFF turns warnings into errors (also in a tree configured before).
werror=()
[ -n "${ZENTAF_WERROR:-}" ] && werror=(-DZENTAF_WERROR="$ZENTAF_WERROR")
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} ${CMAKE_ARGS:-} "${werror[@]}"
elif [ ${#werror[@]} -gt 0 ]; then
  cmake "$BUILD_DIR" "${werror[@]}" >/dev/null
fi
cmake --build "$BUILD_DIR" -- "$@"
