#!/usr/bin/env bash
# Configures and builds the app and its tests in $BUILD_DIR (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo}
jobs=${JOBS:-$(nproc)}

# Node packages of the sandbox server and the codec conformance tools.
for d in sandbox tools/pomelo-ref; do
    if [ -f "$d/package-lock.json" ] && [ ! -f "$d/node_modules/.package-lock.json" -o "$d/package-lock.json" -nt "$d/node_modules/.package-lock.json" ]; then
        (cd "$d" && npm ci --no-audit --no-fund --loglevel=error)
    fi
done

cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE="$BUILD_TYPE" "$@"
cmake --build "$BUILD_DIR" -j "$jobs"
