#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh build
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DSKAKI_BUILD_TESTS=OFF >/dev/null
cmake --build build/release -j"$(nproc)" --target skaki
exec build/release/app/skaki
