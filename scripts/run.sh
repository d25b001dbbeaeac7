#!/usr/bin/env bash
# Builds the program and starts it on the embedded database (Data/Zelvan.db
# beside the executable, created on first start).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
ZELVAN_BUILD_TESTS=${ZELVAN_BUILD_TESTS:-OFF}
bash "$root/scripts/build.sh" -DZELVAN_BUILD_TESTS=OFF -DZELVAN_BUILD_BENCH=OFF
exec "${ZELVAN_BUILD_DIR:-$root/build}/bin/zelvan" "$@"
