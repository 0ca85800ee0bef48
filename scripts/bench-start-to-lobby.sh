#!/usr/bin/env bash
# Time from process start to the lobby shown, with a stored own-account
# sign-in record, against the sandbox on loopback, offscreen: the median of
# N runs (default 10), each a fresh process. Goals: the road's own work (the
# lobby less its prescribed waits of 2.2 s) under 1 s, the handshake accepted
# under 1.2 s, the lobby shown under 3.2 s; exits 1 on a miss.
#
#   scripts/bench-start-to-lobby.sh [N]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
bench="$BUILD_DIR/bench/entry/bench_start_to_lobby"
[ -x "$bench" ] || { echo "build first: $bench is missing" >&2; exit 2; }

work=$(mktemp -d)
addr="$work/sandbox.json"
sandbox/start.sh --daemon --addr-file "$addr" --app-settings "$work/app.ini" >/dev/null
trap 'sandbox/stop.sh --addr-file "$addr" || true; rm -rf "$work"' EXIT

export QT_QPA_PLATFORM=offscreen
export KELDORA_SANDBOX_FILE="$addr"
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
# The stored record lives in the keychain: a private D-Bus session with an unlocked one.
dbus-run-session -- scripts/with-keyring.sh "$bench" --settings "$work/app.ini" --runs "${1:-10}"
