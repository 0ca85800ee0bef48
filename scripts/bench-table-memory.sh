#!/usr/bin/env bash
# Peak resident memory of the app seated at a four-player sandbox table at
# 1280 x 720 over whole hands (default 5), offscreen and in a real X window
# (a private Xvfb the benchmark starts): the bots play, the player's turns
# are played through the sandbox's control interface as soon as they are
# awaited, the clocks, rings and flights run. Goal: a median peak under
# 150 MB on both; exits 1 on a miss. Options go to the benchmark:
#
#   scripts/bench-table-memory.sh [--hands N] [--runs R] [--bot-ms MS]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
bench="$BUILD_DIR/bench/table/bench_table_memory"
[ -x "$bench" ] || { echo "build first: $bench is missing" >&2; exit 2; }

work=$(mktemp -d)
addr="$work/sandbox.json"
sandbox/start.sh --daemon --addr-file "$addr" >/dev/null
trap 'sandbox/stop.sh --addr-file "$addr" || true; rm -rf "$work"' EXIT

export KELDORA_SANDBOX_FILE="$addr"
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work"
"$bench" "$@"
