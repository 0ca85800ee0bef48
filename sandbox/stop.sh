#!/usr/bin/env bash
# Stops the sandbox whose addresses are in the given file: SIGTERM to its
# master, which stops its frontends (SIGKILL after 10 s); then whatever is
# left of its process group.
#
#   stop.sh --addr-file F
set -euo pipefail
addr_file=""
while (($#)); do
    case "$1" in
        --addr-file)
            [ $# -ge 2 ] || { echo "stop.sh: --addr-file needs a file" >&2; exit 2; }
            addr_file="$2"; shift 2 ;;
        *) echo "stop.sh: unknown option $1" >&2; exit 2 ;;
    esac
done
[ -n "$addr_file" ] || { echo "usage: stop.sh --addr-file F" >&2; exit 2; }
[ -f "$addr_file" ] || exit 0

pid="$(sed -n 's/^  "pid": \([0-9][0-9]*\),\{0,1\}$/\1/p' "$addr_file" | head -n 1)"
run_dir="$(sed -n 's/^  "runDir": "\(.*\)",\{0,1\}$/\1/p' "$addr_file" | head -n 1)"
# The run folder is the master's to remove; after a SIGKILL it is left behind.
clean_up() {
    local tmp="${TMPDIR:-/tmp}"
    case "$run_dir" in
        "${tmp%/}"/keldora-sandbox-*/* | *..*) ;;
        "${tmp%/}"/keldora-sandbox-*) rm -rf -- "$run_dir" ;;
    esac
    rm -f "$addr_file"
}

if [ -z "$pid" ]; then
    echo "stop.sh: no pid in $addr_file" >&2
    clean_up
    exit 0
fi

# Only a sandbox master may be signalled: the pid could have been reused.
if [ -r "/proc/$pid/cmdline" ] && tr '\0' ' ' < "/proc/$pid/cmdline" | grep -q 'sandbox/server.js'; then
    kill -TERM "$pid" 2>/dev/null || true
    for _ in $(seq 1 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
fi
# Started with --daemon, the master leads its own process group: whatever is
# left of it (the frontends of a master that died) goes too.
if pgrep -g "$pid" -f 'sandbox/server.js' >/dev/null 2>&1; then
    kill -TERM -- "-$pid" 2>/dev/null || true
    for _ in $(seq 1 30); do
        pgrep -g "$pid" >/dev/null 2>&1 || break
        sleep 0.1
    done
    kill -KILL -- "-$pid" 2>/dev/null || true
fi
clean_up
exit 0
