#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (address and undefined-behaviour
# sanitizers) and runs each for a bounded time on its corpus in fuzz/corpus.
#   ZELVAN_FUZZ_SECONDS   seconds per target (default 30)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${ZELVAN_FUZZ_SECONDS:-30}
build_dir=${ZELVAN_FUZZ_BUILD_DIR:-$root/build-fuzz}
CC=clang CXX=clang++ cmake -S "$root" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZELVAN_FUZZ=ON -DZELVAN_BUILD_TESTS=OFF -DZELVAN_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fsanitize=fuzzer-no-link -fno-sanitize-recover=undefined" >/dev/null
targets=(fuzz_ini fuzz_cipher fuzz_money fuzz_template fuzz_expression)
cmake --build "$build_dir" -j"$(nproc)" --target "${targets[@]}"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
work=$(mktemp -d /tmp/zelvan-fuzz.XXXXXX)
trap 'rm -rf "$work"' EXIT
failed=0
for t in "${targets[@]}"; do
  corpus=$root/fuzz/corpus/${t#fuzz_}
  mkdir -p "$work/$t"
  echo "== $t: ${seconds}s"
  if ! "$build_dir/bin/$t" "$work/$t" "$corpus" -max_total_time="$seconds" -timeout=10 \
       -rss_limit_mb=2048 -max_len=65536 -artifact_prefix="$work/$t-" -print_final_stats=1 \
       >"$work/$t.log" 2>&1; then
    failed=1
    echo "$t FAILED"; tail -n 40 "$work/$t.log"
    ls "$work"/"$t"-* 2>/dev/null && mkdir -p "$root/build/fuzz-artifacts" && cp "$work"/"$t"-* "$root/build/fuzz-artifacts/" || true
  else
    grep -E 'stat::number_of_executed_units|Done' "$work/$t.log" | tail -n 2
  fi
done
exit $failed
