#!/usr/bin/env bash
# Measures the installed program under Xvfb: time from start to the first
# drawn board, resident memory after start and after a 40-move game of the
# computer against itself, and CPU over 30 s idle at the board with the
# clocks running.
# Usage: tools/measure.sh [BUILD_DIR] [IDLE_SECONDS]   (default build/release, 30)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
idle=${2:-30}
[ -f "$build/CMakeCache.txt" ] ||
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DSKAKI_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target skaki skaki-engine >/dev/null
exec /usr/bin/python3 -B tests/e2e/measure_program.py "$build" "$idle"
