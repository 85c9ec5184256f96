#!/usr/bin/env bash
# Start-up time of the built program: from the start of the process to its main window
# being mapped, on a first start (the database is created) and on a database that holds
# 100,000 invoices. Runs on an Xvfb of its own.
#   bench/app/startup-time.sh [runs]
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
exe=${ORV_BUILD_DIR:-$here/build}/app/orvanta
runs=${1:-5}
work=$(mktemp -d /tmp/orvanta-startup.XXXXXX)
fifo=$work/display
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xvfb=$!
read -r -t 20 display <"$fifo"
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY=":$display" ORVANTA_TIME_SERVER=

# Starts the program on folder $1 and prints the milliseconds until the window is mapped.
time_start() {
  local start end pid
  start=$(date +%s%N)
  HOME=$work/home "$exe" --dbdir "$1" 2>/dev/null &
  pid=$!
  until xdotool search --onlyvisible --name '^Orvanta v' >/dev/null 2>&1; do sleep 0.005; done
  end=$(date +%s%N)
  kill -TERM $pid
  wait $pid || true
  echo $(((end - start) / 1000000))
}

mkdir -p "$work/home"
echo "first start, database created (ms):"
for i in $(seq "$runs"); do time_start "$work/first$i"; done | tr '\n' ' '
echo
time_start "$work/big" >/dev/null
sqlite3 "$work/big/orvanta.db" "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000)
  INSERT INTO facturi (serie, nr, data, benef_den, val, tva, tot, produse)
  SELECT 'ORV', i, date('2020-01-01', '+' || (i % 2000) || ' days'), 'Client ' || (i % 500), 100, 19, 119, '' FROM n"
echo "database of $(sqlite3 "$work/big/orvanta.db" 'SELECT COUNT(*) FROM facturi') invoices, $(du -h "$work/big/orvanta.db" | cut -f1) (ms):"
for i in $(seq "$runs"); do time_start "$work/big"; done | tr '\n' ' '
echo
