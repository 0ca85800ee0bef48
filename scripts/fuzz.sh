#!/usr/bin/env bash
# Builds every libFuzzer target with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in $FUZZ_BUILD_DIR (default: build-fuzz) and runs
# each for FUZZ_SECONDS (default 60) on its seeds and kept crashers.
# A target fuzz_<folder>_<name> in fuzz/<folder>/ reads its seeds from
# fuzz/<folder>/corpus/<name> and fuzz/<folder>/regressions/<name>; a finding is
# copied into that regressions folder and fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
FUZZ_BUILD_DIR=${FUZZ_BUILD_DIR:-build-fuzz}
FUZZ_SECONDS=${FUZZ_SECONDS:-60}

cmake -S . -B "$FUZZ_BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DKELDORA_FUZZ=ON -DKELDORA_SANITIZE=ON -DKELDORA_TESTS=OFF -DKELDORA_BENCH=OFF >/dev/null

mapfile -t targets < <(cmake --build "$FUZZ_BUILD_DIR" --target help | sed -n 's/^\.\.\. \(fuzz_[A-Za-z0-9_]*\).*/\1/p' | grep -v '_autogen$' | sort -u)
if ((${#targets[@]} == 0)); then
    echo "fuzz: no targets"
    exit 0
fi
if ! cmake --build "$FUZZ_BUILD_DIR" -j "${JOBS:-4}" --target "${targets[@]}" >"$FUZZ_BUILD_DIR/build.log" 2>&1; then
    tail -n 40 "$FUZZ_BUILD_DIR/build.log"
    echo "fuzz: build failed"
    exit 1
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=offscreen

status=0
for t in "${targets[@]}"; do
    exe=$(find "$FUZZ_BUILD_DIR/fuzz" -type f -name "$t" -perm -u+x | head -n1)
    [ -n "$exe" ] || { echo "fuzz: $t not built"; status=1; continue; }
    folder=$(basename "$(dirname "$exe")")
    name=${t#fuzz_"$folder"_}
    seeds=fuzz/$folder/corpus/$name
    kept=fuzz/$folder/regressions/$name
    work=$FUZZ_BUILD_DIR/work/$t
    artifacts=$FUZZ_BUILD_DIR/artifacts/$t
    mkdir -p "$seeds" "$kept" "$work" "$artifacts"
    echo "fuzz: $t for ${FUZZ_SECONDS}s"
    if ! "$exe" -max_total_time="$FUZZ_SECONDS" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$artifacts/" "$work" "$seeds" "$kept" >"$FUZZ_BUILD_DIR/$t.log" 2>&1; then
        echo "fuzz: $t found a problem (log: $FUZZ_BUILD_DIR/$t.log)"
        tail -n 40 "$FUZZ_BUILD_DIR/$t.log"
        status=1
    fi
    for f in "$artifacts"/*; do
        [ -e "$f" ] || continue
        cp "$f" "$kept/"
        echo "fuzz: kept $(basename "$f") in $kept"
        status=1
    done
    grep -h "stat::number_of_executed_units\|stat::peak_rss_mb" "$FUZZ_BUILD_DIR/$t.log" | sed "s/^/fuzz: $t /" || true
done
exit $status
