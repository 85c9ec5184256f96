#!/usr/bin/env bash
# Builds and runs every benchmark under bench/ (not part of ./test.sh).
#   ./bench.sh [benchmark-filter-regex]
# Each program runs on an X server of its own (tests/support/with-xvfb), so the GUI ones
# need no display; a failing program is reported and the next one still runs. The summary
# at the end repeats every "ratio" line (ours against the bare reference, measured in the
# same run) and names the programs that failed; the status is 1 when any did.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/scripts/install-deps" || exit 1
"$here/scripts/build" >/dev/null || { echo "bench.sh: the build failed" >&2; exit 1; }
log=$(mktemp /tmp/orv-bench.XXXXXX)
trap 'rm -f "$log" "$log.out"' EXIT
failed=()
count=0
for b in "${ORV_BUILD_DIR:-$here/build}"/bench/*Bench; do
  [ -x "$b" ] || continue
  name=$(basename "$b")
  count=$((count + 1))
  echo "== $name"
  "$here/tests/support/with-xvfb" "$b" ${1:+--benchmark_filter="$1"} 2>&1 | tee "$log.out"
  status=${PIPESTATUS[0]}
  grep '^ratio ' "$log.out" | sed "s/^/$name: /" >>"$log"
  if [ "$status" -ne 0 ]; then
    failed+=("$name (status $status)")
    echo "== $name failed with status $status"
  fi
done
rm -f "$log.out"
echo
echo "== Summary: $count programs, ${#failed[@]} failed"
cat "$log"
for f in "${failed[@]}"; do
  echo "FAILED $f"
done
[ "${#failed[@]}" -eq 0 ]
