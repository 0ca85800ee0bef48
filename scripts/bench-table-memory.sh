#!/usr/bin/env bash
# Peak resident memory of the app seated at a four-player sandbox table for
# N seconds (default 60), offscreen at 1280 x 720, with the bots playing and
# the clocks and rings running. Target: under 150 MB.
#
#   scripts/bench-table-memory.sh [N]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
bench="$BUILD_DIR/bench/table/bench_table_memory"
[ -x "$bench" ] || { echo "build first: $bench is missing" >&2; exit 2; }

work=$(mktemp -d)
addr="$work/sandbox.json"
sandbox/start.sh --daemon --addr-file "$addr" >/dev/null
trap 'sandbox/stop.sh --addr-file "$addr" || true; rm -rf "$work"' EXIT

export QT_QPA_PLATFORM=offscreen
export KELDORA_SANDBOX_FILE="$addr"
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
"$bench" "${1:-60}"
