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

# In the foreground of a background job, so that it is ours to end.
printf %s "$KELDORA_KEYRING_PASSWORD" |
    gnome-keyring-daemon --foreground --unlock --components=secrets >/dev/null &
daemon=$!
cleanup() {
    kill "$daemon" 2>/dev/null || true
    wait "$daemon" 2>/dev/null || true
    if [ ${#made[@]} -gt 0 ]; then rm -rf "${made[@]}"; fi
}
trap cleanup EXIT

# Until the daemon owns its name on the bus, a client would make D-Bus start
# a second one without the password.
owned() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q 'boolean true'
}
for _ in $(seq 100); do owned && break; sleep 0.1; done
owned || { echo "with-keyring.sh: the Secret Service did not start" >&2; exit 1; }
"$@"
