#!/usr/bin/env bash
# Builds everything and runs every test headless. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# `make run` configures without the tests; turn them back on.
scripts/build.sh -DKELDORA_TESTS=ON
BUILD_DIR=${BUILD_DIR:-build}
export QT_QPA_PLATFORM=offscreen

status=0

# Tests run inside a private D-Bus session with an unlocked Secret Service,
# so the credential store talks to a real keyring.
dbus-run-session -- scripts/with-keyring.sh \
    ctest --test-dir "$BUILD_DIR" --output-on-failure --no-tests=error -j "${JOBS:-$(nproc)}" --timeout 600 \
    ${CTEST_ARGS:-} || status=1

# The screen stack's tests once more under AddressSanitizer: a small second
# build that makes only the tests labelled "asan" (set KELDORA_ASAN=0 to skip).
if [ "${KELDORA_ASAN:-1}" = 1 ]; then
    ASAN_DIR=${ASAN_BUILD_DIR:-build-asan}
    cmake -S . -B "$ASAN_DIR" -DCMAKE_BUILD_TYPE=Debug -DKELDORA_SANITIZE=ON -DKELDORA_BENCH=OFF >/dev/null || status=1
    cmake --build "$ASAN_DIR" -j "${JOBS:-$(nproc)}" --target keldora_asan_tests || status=1
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp \
        ctest --test-dir "$ASAN_DIR" -L asan --output-on-failure -j "${JOBS:-$(nproc)}" --timeout 600 || status=1
fi

# Fuzzers: a separate clang build with sanitizers, each run for a bounded time.
if [ -x scripts/fuzz.sh ]; then
    scripts/fuzz.sh || status=1
fi

exit $status
