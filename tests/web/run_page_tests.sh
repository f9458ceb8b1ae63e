#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Runs every page test (the page, on a phone, loading, read.html) in Chromium and in Firefox, all
# at once, each bounded; shows each run's output once it is over and fails when any failed.
#   tests/web/run_page_tests.sh SITE_DIR NATIVE_KVXAPP [ARTIFACTS_DIR]
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
site="$1" native="$2" artifacts="${3:-}"
logs="$(mktemp -d)"
trap 'rm -rf "$logs"' EXIT
tests=("$here/page_test.py" "$here/page_phone_test.py" "$here/page_loading_test.py"
       "$here/../reader/read_page_test.py")
pids=() names=()
for browser in chromium firefox; do
  for test in "${tests[@]}"; do
    name="$(basename "$test" .py)-$browser"
    extra=()
    [[ "$test" == */page_test.py && -n "$artifacts" ]] && extra=("$artifacts")
    timeout 600 /usr/bin/python3 "$test" --browser="$browser" "$site" "$native" "${extra[@]}" \
      >"$logs/$name.log" 2>&1 </dev/null &
    pids+=("$!") names+=("$name")
  done
done
failed=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    echo "== ${names[$i]}: passed"
  else
    echo "== ${names[$i]}: FAILED"
    cat "$logs/${names[$i]}.log"
    failed=1
  fi
done
exit "$failed"
