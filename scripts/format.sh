#!/usr/bin/env bash
# Lays out every C++ file of the repository as .clang-format says.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
find src tests tools bench fuzz \( -name '*.h' -o -name '*.cpp' \) -print0 | xargs -0 clang-format --style=file -i
