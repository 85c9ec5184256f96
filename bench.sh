#!/usr/bin/env bash
# Builds and runs every benchmark under bench/ (not part of ./test.sh).
#   ./bench.sh [benchmark-filter-regex]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/scripts/install-deps"
"$here/scripts/build" >/dev/null
for b in "${ORV_BUILD_DIR:-$here/build}"/bench/*Bench; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" ${1:+--benchmark_filter="$1"}
done
