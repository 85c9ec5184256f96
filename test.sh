#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test with CTest.
# GUI tests (label gui) each run on an Xvfb of their own (tests/support/with-xvfb).
# Exits non-zero on any failure.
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
# No test reaches a real screen: GUI tests get their own Xvfb, the others none.
cd "$build_dir"
exec env -u DISPLAY ctest --output-on-failure -j"$(nproc)" --timeout 600 "$@"
