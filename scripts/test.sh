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

# Fuzzers: a separate clang build with sanitizers, each run for a bounded time.
if [ -x scripts/fuzz.sh ]; then
    scripts/fuzz.sh || status=1
fi

exit $status
