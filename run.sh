#!/usr/bin/env bash
# Installs what is missing, builds, and starts Orvanta with the given arguments.
# With no X display reachable it starts Xvfb on a free display and says so. Xvfb runs in
# a session of its own, so that Ctrl-C reaches only the program (which closes cleanly on
# SIGINT); it is stopped when the program has ended.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/scripts/install-deps"

# The build shows its progress: Ninja's own status line on a terminal, otherwise one line
# for every tenth of the work, so that a first build of a few minutes is not silent.
echo "run.sh: building Orvanta (the first build takes a few minutes)..." >&2
if [ -t 2 ]; then
  "$here/scripts/build" >&2
else
  "$here/scripts/build" 2>&1 | awk '
    match($0, /^\[[0-9]+\/[0-9]+\]/) {
      split(substr($0, 2, RLENGTH - 2), n, "/")
      tenth = int(n[1] * 10 / n[2])
      if(tenth != last) { printf "run.sh: built %d of %d\n", n[1], n[2]; last = tenth; fflush() }
      next
    }
    /^ninja: no work to do/ { next }
    { print; fflush() }' >&2
fi

exe=${ORV_BUILD_DIR:-$here/build}/app/orvanta
for a in "$@"; do
  case "$a" in -h|--help|-v|--version) exec "$exe" "$@" ;; esac
done
if ! DISPLAY=${DISPLAY:-:0} xdpyinfo >/dev/null 2>&1; then
  display=
  for n in $(seq 90 130); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=":$n"; break; }
  done
  [ -n "$display" ] || { echo "run.sh: no free display number for Xvfb" >&2; exit 1; }
  echo "run.sh: no X display reachable; starting Xvfb on $display" >&2
  echo "run.sh: to see the window: x11vnc -display $display -localhost (then a VNC viewer on" \
    "localhost:5900), or a picture: xwd -root -display $display | convert xwd:- shot.png" >&2
  # Without job control a background job is not a group leader, so setsid makes the new
  # session in this very process and $! is Xvfb's own id.
  setsid Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  trap 'kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null || true' EXIT
  for _ in $(seq 50); do DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  export DISPLAY=$display
fi
"$exe" "$@"
