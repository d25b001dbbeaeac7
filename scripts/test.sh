#!/usr/bin/env bash
# Installs what is missing, builds everything, starts a throwaway PostgreSQL
# server on 127.0.0.1 and runs every test with ctest.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/build.sh" -DZELVAN_BUILD_TESTS=ON -DZELVAN_BUILD_BENCH=ON
build_dir=${ZELVAN_BUILD_DIR:-$root/build}

pgdir=$(mktemp -d /tmp/zelvan-pg.XXXXXX)
trap 'bash "$root/scripts/pg-test-server.sh" stop "$pgdir"' EXIT
bash "$root/scripts/pg-test-server.sh" start "$pgdir"
# shellcheck disable=SC1091
source "$pgdir/env"

# The parsers that read outside input are fuzzed first, for a bounded time,
# so that ctest's summary stays the last thing printed.
ZELVAN_FUZZ_SECONDS=${ZELVAN_FUZZ_SECONDS:-20} bash "$root/scripts/fuzz.sh"

cd "$build_dir"
ctest --output-on-failure -j"$(nproc)" --timeout 900 "$@"
