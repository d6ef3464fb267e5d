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

# The built-in sets and the captured-piece pictures must keep their exact sizes.
check() { [ "$(stat -c %s "$1")" = "$2" ] || { echo "$1: $(stat -c %s "$1") bytes, expected $2" >&2; exit 1; }; }
check resources/pieces/Size32.bmp 12406
check resources/pieces/Size40.bmp 19318
check resources/pieces/Size64.bmp 12350
check resources/pieces/Size80.bmp 19262
for f in resources/captured/*.bmp; do check "$f" 190; done
echo "artwork written under resources/"
