#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test three times over:
# a plain build, AddressSanitizer + UndefinedBehaviorSanitizer, and
# ThreadSanitizer over the Qt-free layers (rules, engine and engine thread).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh test
jobs=$(nproc)
# Every test program links the whole program: full debug information made the
# three builds over 5 GB. Line tables, compressed, still give the sanitizers'
# reports and gdb their files and lines, in about a tenth of the space.
df -h . | tail -n 1 | awk '{print "free disk space: " $4}'

run() {   # run NAME CMAKE-ARGS...
    local dir=build/$1; shift
    echo "=== $dir ==="
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKAKI_BUILD_TESTS=ON \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
        -DCMAKE_CXX_FLAGS="-gz -pipe" -DCMAKE_EXE_LINKER_FLAGS="-gz" "$@" >/dev/null
    cmake --build "$dir" -j"$jobs"
    (cd "$dir" && ctest --output-on-failure --no-tests=error -j"$jobs" --timeout 600)
}

export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1

run release -DSKAKI_WERROR=ON
run asan -DSKAKI_SANITIZE=address -DSKAKI_WERROR=ON
run tsan -DSKAKI_SANITIZE=thread -DSKAKI_WITH_QT=OFF -DSKAKI_WERROR=ON
