#!/usr/bin/env bash
# Takes docs/screenshot.png: the built program under Xvfb with its move
# list and clock windows beside the board, after a couple of moves.
# Usage: tools/screenshot.sh [BUILD_DIR]   (default build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
if [ ! -x "$build/app/skaki" ]; then
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DSKAKI_BUILD_TESTS=OFF >/dev/null
    cmake --build "$build" -j"$(nproc)" --target skaki
fi
mkdir -p docs
exec /usr/bin/python3 -B tests/e2e/make_screenshot.py "$build/app/skaki" docs/screenshot.png
