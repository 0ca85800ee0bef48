#!/usr/bin/env bash
# Runs a command with an unlocked gnome-keyring Secret Service on the current
# D-Bus session (start it under dbus-run-session). The password is throwaway;
# it is left in KELDORA_KEYRING_PASSWORD for the tests that lock the keyring
# and unlock it again.
set -euo pipefail
made=()
if [ -z "${XDG_DATA_HOME:-}" ]; then XDG_DATA_HOME=$(mktemp -d); made+=("$XDG_DATA_HOME"); fi
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then XDG_RUNTIME_DIR=$(mktemp -d); made+=("$XDG_RUNTIME_DIR"); fi
export XDG_DATA_HOME XDG_RUNTIME_DIR
chmod 700 "$XDG_RUNTIME_DIR"
KELDORA_KEYRING_PASSWORD=$(head -c 16 /dev/urandom | base64)
export KELDORA_KEYRING_PASSWORD
eval "$(printf %s "$KELDORA_KEYRING_PASSWORD" | gnome-keyring-daemon --unlock --components=secrets)"
export GNOME_KEYRING_CONTROL
cleanup() {
    kill "${GNOME_KEYRING_PID:-}" 2>/dev/null || true
    if [ ${#made[@]} -gt 0 ]; then rm -rf "${made[@]}"; fi
}
trap cleanup EXIT
"$@"
