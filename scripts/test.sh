#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds everything and runs every test: once normally, once under AddressSanitizer and
# UndefinedBehaviorSanitizer, once built with clang; then each fuzz target for a bounded time
# (clang with libFuzzer).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh" --tests
jobs="$(nproc)"

run_suite() {
  local dir="$1"; shift
  "$root/scripts/configure.sh" "$dir" -DKVX_TESTS=ON "$@"
  ninja -C "$dir"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 300
}

# Warnings are errors in every leg.
run_suite "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKVX_WERROR=ON
echo "== the Debian package (cpack -G DEB): installed with dpkg under CI, and run"
"$root/tests/install/deb_test.sh" "$root/build" "$root/build/deb-test"
echo "== the web build: for node against the native build, and the page in headless Chromium and Firefox"
KVX_JOBS="$jobs" "$root/scripts/build-web.sh" --node
"$root/tests/web/node_headless_test.sh" "$root/build-web-node/kvxapp.js" "$root/build/kvxapp"
# The page tests in Chromium and Firefox, all at once.
"$root/tests/web/run_page_tests.sh" "$root/build-web" "$root/build/kvxapp" \
  "$root/build/web-test-artifacts"
echo "== again under AddressSanitizer and UndefinedBehaviorSanitizer"
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
  run_suite "$root/build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DKVX_SANITIZE=ON -DKVX_WERROR=ON
echo "== again built with clang"
run_suite "$root/build-clang" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKVX_WERROR=ON

if command -v clang++ >/dev/null && echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, long) { return 0; }' |
        clang++ -x c++ -fsanitize=fuzzer - -o /dev/null 2>/dev/null; then
  echo "== the fuzz targets, 15 s each"
  "$root/fuzz/run.sh" 15
else
  echo "== clang++ with libFuzzer not found: fuzz targets skipped"
fi
