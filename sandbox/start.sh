#!/usr/bin/env bash
# Starts the sandbox: the pomelo gate and connectors, the web services and the
# control interface, all on 127.0.0.1. Prints the addresses (JSON) once every
# port answers.
#
#   start.sh [--daemon] [--addr-file F] [--app-settings INI] [server.js options]
#
# --daemon       detach and return once every port answers (needs --addr-file)
# --addr-file F  write the addresses there (removed again when the sandbox stops)
# --app-settings write the app's settings file pointing at this sandbox
# Without --daemon it runs in the foreground and stops on SIGTERM or Ctrl-C.
# Other options (ports, --connectors N, --heartbeat S, --cdn-shift N): see
# sandbox/README.md.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

daemon=0
addr_file=""
args=()
while (($#)); do
    case "$1" in
        --daemon) daemon=1; shift ;;
        --addr-file)
            [ $# -ge 2 ] || { echo "start.sh: --addr-file needs a file" >&2; exit 2; }
            addr_file="$(realpath -m "$2")"; args+=(--addr-file "$addr_file"); shift 2 ;;
        *) args+=("$1"); shift ;;
    esac
done

command -v node >/dev/null || { echo "start.sh: node is not installed" >&2; exit 2; }
if [ ! -d "$here/node_modules/pomelo" ]; then
    (cd "$here" && npm ci --no-audit --no-fund --loglevel=error) >&2
fi

if ((daemon == 0)); then
    exec node "$here/server.js" "${args[@]}"
fi

[ -n "$addr_file" ] || { echo "start.sh: --daemon needs --addr-file" >&2; exit 2; }
mkdir -p "$(dirname "$addr_file")"
if [ -f "$addr_file" ]; then
    # A sandbox of an earlier run may still hold this file.
    "$here/stop.sh" --addr-file "$addr_file" || true
    rm -f "$addr_file"
fi
log="${addr_file%.json}.log"
# Free ports are chosen before they are bound: one sandbox at a time on this
# machine goes from choosing to listening, so that two starting together never
# take the same port. The server does not inherit the lock.
exec 8>"${TMPDIR:-/tmp}/keldora-sandbox-start.lock"
flock -w 120 8 || echo "start.sh: starting without the start lock" >&2
setsid node "$here/server.js" "${args[@]}" >"$log" 2>&1 < /dev/null 8>&- &
pid=$!

for _ in $(seq 1 600); do
    if [ -s "$addr_file" ]; then
        exec 8>&-
        cat "$addr_file"
        exit 0
    fi
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "start.sh: the sandbox ended before it was ready; its log ($log):" >&2
        tail -n 40 "$log" >&2 || true
        exit 1
    fi
    sleep 0.1
done
echo "start.sh: the sandbox did not answer within 60 s; its log ($log):" >&2
tail -n 40 "$log" >&2 || true
kill -TERM -- "-$pid" 2>/dev/null || true
exit 1
