#!/usr/bin/env bash
# Runs the Pomelo codec benchmark and the same read work on the server's npm
# codec under Node, taking turns on this machine in this run (REPS rounds,
# default 5), and prints for each benchmark the medians of packages per
# second, the median of the rounds' ratios with their spread, and the goal
# beside it. Exits non-zero when a median ratio misses its goal. Not part of
# the tests. BEFORE=path/to/an/older/bench_pomelo_codec runs that build too,
# in the same rounds, and sets its ratios beside the pushes' ("before").
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
REPS=${REPS:-5}
(cd tools/pomelo-ref && [ -d node_modules ] || npm ci --no-audit --no-fund --loglevel=error)
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD_DIR" -j "${JOBS:-4}" --target bench_pomelo_codec >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
for ((r = 1; r <= REPS; r++)); do
    "$BUILD_DIR/bench/codec/bench_pomelo_codec" --benchmark_format=json --benchmark_min_time=0.3 >"$work/ours.$r.json"
    node tools/pomelo-ref/bench-baseline.js >"$work/node.$r.json"
    if [ -n "${BEFORE:-}" ]; then
        "$BEFORE" --benchmark_format=json --benchmark_min_time=0.3 --benchmark_filter='Push$' >"$work/before.$r.json"
    fi
done
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

node - "$work" "$REPS" "$load_before" "$load_after" "$(nproc)" <<'JS'
const fs = require('fs');
const [dir, reps, loadBefore, loadAfter, cpus] = process.argv.slice(2);
// Goals: packages per second against the server's own codec under Node.
const GOALS = {
  BM_ActionPush: 5,         // a match action, 208 B
  BM_TablePush: 5,          // a "table" snapshot, 1.7 kB
  BM_ChatPush: 2,           // a long table chat, 10 kB
  BM_TournamentListPush: 2, // the tournament list, 100 kB
};
const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  const m = s.length >> 1;
  return s.length % 2 ? s[m] : (s[m - 1] + s[m]) / 2;
};
const rounds = [];
const readBench = (file) => {
  const out = {};
  const text = fs.readFileSync(file, 'utf8').replace(/\b-?(nan|NaN|inf|Infinity)\b/g, 'null');
  for (const b of JSON.parse(text).benchmarks) {
    if (b.error_occurred) throw new Error(`${b.name}: ${b.error_message}`);
    out[b.name] = b;
  }
  return out;
};
for (let r = 1; r <= Number(reps); r++) {
  const round = {
    ours: readBench(`${dir}/ours.${r}.json`),
    node: JSON.parse(fs.readFileSync(`${dir}/node.${r}.json`, 'utf8')),
  };
  if (fs.existsSync(`${dir}/before.${r}.json`)) round.before = readBench(`${dir}/before.${r}.json`);
  rounds.push(round);
}
const names = Object.keys(rounds[0].ours).filter((n) => rounds[0].ours[n]['pkg/s']);
let missed = 0;
const k = (x) => `${(x / 1000).toFixed(x < 10000 ? 2 : 0)}k`.padStart(8);
for (const name of names) {
  const rates = rounds.map((r) => r.ours[name]['pkg/s']);
  const last = rounds[rounds.length - 1].ours[name];
  let line = `${name.padEnd(30)} ${k(median(rates))} pkg/s  allocs/pkg ${last['allocs/pkg'].toFixed(1).padStart(6)}`
    + ` (body alone ${String(last['body_allocs/pkg']).padStart(5)})`;
  // The body alone (by our reader, by simdjson only, by Qt's reader) is set
  // beside Node's whole push of the same body, for scale.
  const peer = rounds[0].node[name] ? name : name.replace(/(Qt)?BodyOnly$|ParseOnly$/, 'Push');
  if (rounds[0].node[peer]) {
    const base = median(rounds.map((r) => r.node[peer]));
    const ratios = rounds.map((r) => r.ours[name]['pkg/s'] / r.node[peer]);
    const ratio = median(ratios);
    line += `  node ${k(base)} pkg/s  ratio ${ratio.toFixed(2)}x`
      + ` (rounds ${Math.min(...ratios).toFixed(2)}-${Math.max(...ratios).toFixed(2)})`;
    if (rounds[0].before && rounds[0].before[name]) {
      const before = median(rounds.map((r) => r.before[name]['pkg/s'] / r.node[peer]));
      line += `  before ${before.toFixed(2)}x (${rounds[0].before[name]['allocs/pkg'].toFixed(0)} allocs/pkg)`;
    }
    const goal = peer === name && GOALS[name];
    if (goal) {
      const ok = ratio >= goal;
      if (!ok) missed++;
      line += `  goal ${goal}x ${ok ? 'met' : 'MISSED'}`;
    }
  }
  console.log(line);
}
console.log(`${reps} rounds; load average ${loadBefore} before, ${loadAfter} after, on ${cpus} CPUs`);
if (missed) {
  console.log(`${missed} goal(s) missed`);
  process.exit(1);
}
console.log('every goal met');
JS
