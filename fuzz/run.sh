#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds the libFuzzer targets with clang (in build-fuzz/) and runs each for a bounded time,
# starting from its seed corpus in fuzz/corpus/<target>/. A finding is kept in
# build-fuzz/findings/ and makes the script fail.
#   fuzz/run.sh [SECONDS_PER_TARGET]     (15 by default)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-15}"
build="${KVX_FUZZ_BUILD_DIR:-$root/build-fuzz}"
targets=(crunched_decoder_fuzz key_decoder_fuzz key_script_fuzz program_fuzz reader_fuzz)

"$root/scripts/configure.sh" "$build" -DCMAKE_CXX_COMPILER=clang++ \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKVX_FUZZ=ON -DKVX_TESTS=OFF
ninja -C "$build" kvx_fuzzers

findings="$build/findings"
mkdir -p "$findings"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

failed=0
for target in "${targets[@]}"; do
    options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
             -artifact_prefix="$findings/$target-")
    if [ "$target" = program_fuzz ]; then
        # The program's own complaints (a key script that ran out) would flood the log.
        options+=(-close_fd_mask=2 -dict="$root/fuzz/program.dict")
    fi
    mkdir -p "$work/$target" "$work/tmp"
    log="$work/$target.log"
    # New inputs go to the work folder; the committed seeds are only read.
    if TMPDIR="$work/tmp" "$build/fuzz/$target" "${options[@]}" "$work/$target" \
            "$root/fuzz/corpus/$target" >"$log" 2>&1; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
        echo "$target: ${runs:-?} executions in ${seconds} s, no finding"
    else
        failed=1
        echo "$target: FINDING (kept in $findings)"
        tail -n 40 "$log"
    fi
done
exit "$failed"
