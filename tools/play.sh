#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh build
cmake -S . -B build/play -DCMAKE_BUILD_TYPE=Release -DSKAKI_BUILD_TESTS=OFF >/dev/null
cmake --build build/play -j"$(nproc)" --target skaki
exec build/play/app/skaki
