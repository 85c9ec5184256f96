#!/usr/bin/env bash
# Installs what is missing, builds, and starts Orvanta with the given arguments.
# With no X display reachable it starts Xvfb on a free display and says so.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/scripts/install-deps"
"$here/scripts/build" >/dev/null
exe=${ORV_BUILD_DIR:-$here/build}/app/orvanta
for a in "$@"; do
  case "$a" in -h|--help|-v|--version) exec "$exe" "$@" ;; esac
done
if ! DISPLAY=${DISPLAY:-:0} xdpyinfo >/dev/null 2>&1; then
  for n in $(seq 90 130); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=":$n"; break; }
  done
  echo "run.sh: no X display reachable; starting Xvfb on $display" >&2
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  trap 'kill $xvfb_pid 2>/dev/null' EXIT
  for _ in $(seq 50); do DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  export DISPLAY=$display
fi
"$exe" "$@"
