#!/usr/bin/env bash
# Builds the artwork generator and rewrites every picture under resources/
# (piece sets, captured pieces, icons, cursors, application icon).
# Usage: tools/make-artwork.sh [PREVIEW-DIR]   (previews are written only when asked)
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build/artwork
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DSKAKI_BUILD_TOOLS=ON -DSKAKI_BUILD_TESTS=OFF >/dev/null
cmake --build "$dir" -j8 --target skaki-artwork
QT_QPA_PLATFORM=offscreen "$dir/tools/skaki-artwork" resources "${1:-}"
