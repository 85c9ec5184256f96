#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test with CTest.
# GUI tests (label gui) run under their own Xvfb. Exits non-zero on any failure.
#   ./test.sh                run everything
#   ./test.sh --sanitize     the same, built with AddressSanitizer + UBSan (build-sanitize/)
#   ./test.sh -R <regex>     only the tests whose names match (passed on to ctest)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cd "$here"
build_flag=()
if [ "${1:-}" = "--sanitize" ]; then build_flag=(--sanitize); shift; fi
./scripts/install-deps
./scripts/build "${build_flag[@]}"
build_dir=${ORV_BUILD_DIR:-$here/build}
[ ${#build_flag[@]} -gt 0 ] && build_dir=${ORV_BUILD_DIR:-$here/build-sanitize}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
jobs=$(nproc)
status=0
# Non-GUI tests need no display at all: unset it so that none reaches a real screen.
(cd "$build_dir" && env -u DISPLAY ctest -LE gui --output-on-failure -j"$jobs" --timeout 600 "$@") || status=1
if (cd "$build_dir" && ctest -N -L gui "$@" | grep -q 'Total Tests: [1-9]'); then
  (cd "$build_dir" && xvfb-run -a -s '-screen 0 1280x1024x24' ctest -L gui --output-on-failure -j"$jobs" --timeout 600 "$@") || status=1
fi
exit $status
