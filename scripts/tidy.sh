#!/usr/bin/env bash
# Runs clang-tidy (the checks of .clang-tidy, every warning an error) on the C++ sources
# changed since BASE: by default the commits not yet on origin/main, or else the last
# commit. A changed header brings in the source file of the same name. `--all` checks
# every source. Needs a configured build tree (BUILD_DIR, default build) for its
# compile_commands.json.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
if [ "${1:-}" = --all ]; then
  mapfile -t changed < <(git ls-files -- 'src/*.cpp' 'tests/*.cpp' 'bench/*.cpp' 'fuzz/*.cpp')
else
  base=${1:-}
  if [ -z "$base" ]; then
    if git rev-parse -q --verify origin/main >/dev/null &&
      [ "$(git merge-base HEAD origin/main)" != "$(git rev-parse HEAD)" ]; then
      base=$(git merge-base HEAD origin/main)
    elif git rev-parse -q --verify HEAD~1 >/dev/null; then
      base=HEAD~1
    else
      echo "tidy: no earlier commit to compare with"
      exit 0
    fi
  fi
  changed=()
  while IFS= read -r f; do
    case "$f" in
    *.cpp) changed+=("$f") ;;
    *.h) [ -f "${f%.h}.cpp" ] && changed+=("${f%.h}.cpp") ;;
    esac
  done < <(git diff --name-only --diff-filter=AMR "$base" -- src tests bench fuzz)
fi
# Only sources the build compiles (the fuzz targets are in the sanitized tree only).
sources=()
for f in "${changed[@]}"; do
  if grep -q "\"file\": \"[^\"]*/${f//\//\\/}\"" "$BUILD_DIR/compile_commands.json"; then
    sources+=("$f")
  fi
done
if [ ${#sources[@]} -eq 0 ]; then
  echo "tidy: no changed sources to check"
  exit 0
fi
echo "tidy: checking ${#sources[@]} sources"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
# One source per clang-tidy run: clang-tidy 14 crashes when one run checks several.
printf '%s\n' "${sources[@]}" | sort -u |
  xargs -P "$(nproc)" -n 1 "${CLANG_TIDY:-clang-tidy}" -p "$BUILD_DIR" --quiet >"$log" 2>&1 || status=$?
grep -v -E '^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$|^Suppressed [0-9]+ warnings|^Use -header-filter' "$log" || true
if [ $status -ne 0 ]; then
  echo "tidy: findings above (.clang-tidy treats every warning as an error)" >&2
  exit 1
fi
echo "tidy: no findings"
