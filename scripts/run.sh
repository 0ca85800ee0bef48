#!/usr/bin/env bash
# Installs, builds, starts the sandbox server on loopback and the app against it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
KELDORA_TESTS=${KELDORA_TESTS:-OFF}
scripts/build.sh -DKELDORA_TESTS="$KELDORA_TESTS"
BUILD_DIR=${BUILD_DIR:-build}

args=()
if [ -x sandbox/start.sh ]; then
    addr="$BUILD_DIR/run-sandbox.json"
    sandbox/start.sh --daemon --addr-file "$addr" --app-settings "$BUILD_DIR/run-sandbox.ini" \
        --option show_event_list=true --option pop_down_event_list=true
    trap 'sandbox/stop.sh --addr-file "$addr"' EXIT
    args+=(--settings "$BUILD_DIR/run-sandbox.ini")
fi
"$BUILD_DIR/src/keldora" "${args[@]}" "$@"
