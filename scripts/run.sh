#!/usr/bin/env bash
# Builds the designer and starts it. Arguments are passed to the designer
# (for example a layout file to open). Without a display it exports the example
# layouts to PDF instead, which needs no screen.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh zentaf-designer
BUILD_DIR=${BUILD_DIR:-build}
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display: set DISPLAY (an X server, or Xvfb) or WAYLAND_DISPLAY to start the designer." >&2
  echo "To look at it without a screen: xvfb-run -a ./scripts/run.sh" >&2
  echo "Exporting the example layouts to PDF instead:" >&2
  mkdir -p "$BUILD_DIR/examples"
  "$BUILD_DIR"/src/zentaf-designer --export-pdf "$BUILD_DIR/examples/" examples/*.qzpage
  for f in examples/*.qzpage; do
    realpath "$BUILD_DIR/examples/$(basename "$f" .qzpage).pdf"
  done
  exit 0
fi
exec "$BUILD_DIR"/src/zentaf-designer "$@"
