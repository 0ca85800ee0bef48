#!/usr/bin/env bash
# Runs the Pomelo codec benchmark and the same read work on the server's npm
# codec under Node, on this machine in this run, and prints the ratio of
# packages per second. Not part of the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
(cd tools/pomelo-ref && [ -d node_modules ] || npm ci --no-audit --no-fund --loglevel=error)
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD_DIR" -j "${JOBS:-4}" --target bench_pomelo_codec >/dev/null

out=$(mktemp)
trap 'rm -f "$out"' EXIT
"$BUILD_DIR/bench/codec/bench_pomelo_codec" --benchmark_format=json --benchmark_repetitions="${REPS:-3}" \
    --benchmark_report_aggregates_only=true >"$out"
node_rates=$(node tools/pomelo-ref/bench-baseline.js)

node - "$out" "$node_rates" <<'JS'
const fs = require('fs');
const ours = JSON.parse(fs.readFileSync(process.argv[2], 'utf8').replace(/\b-?(nan|NaN|inf|Infinity)\b/g, 'null')).benchmarks;
const theirs = JSON.parse(process.argv[3]);
const median = (name) => ours.find((b) => b.run_name === name && b.aggregate_name === 'median');
let worst = Infinity;
for (const b of ours.filter((b) => b.aggregate_name === 'median' && b['pkg/s'])) {
  const rate = b['pkg/s'];
  const base = theirs[b.run_name];
  let line = `${b.run_name.padEnd(20)} ${(rate / 1000).toFixed(0).padStart(7)}k pkg/s  allocs/pkg ${b['allocs/pkg'].toFixed(2)} (body alone ${b['body_allocs/pkg'].toFixed(2)})`;
  if (base) {
    const ratio = rate / base;
    worst = Math.min(worst, ratio);
    line += `  node ${(base / 1000).toFixed(0)}k pkg/s  ratio ${ratio.toFixed(2)}x`;
  }
  console.log(line);
}
if (!median('BM_MatchActionPush')) throw new Error('no benchmark results');
console.log(`lowest ratio: ${worst.toFixed(2)}x (target 5x)`);
JS
