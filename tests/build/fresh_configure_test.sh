#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# What a newcomer meets when configuring: a plain configure builds no test, whatever is
# installed; with the tests asked for and a package of theirs missing, configure fails naming
# the Debian package and the command that installs it, and the script shows CMake's message.
#   fresh_configure_test.sh SOURCE_DIR
set -u
source_dir="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

if ! said=$("$source_dir/scripts/configure.sh" "$work/plain" 2>&1); then
    fail "a plain configure failed: $said"
elif grep -q 'kvx_app_tests' "$work/plain/build.ninja"; then
    fail "a plain configure builds the tests"
elif ! grep -q 'build kvxapp:' "$work/plain/build.ninja"; then
    fail "a plain configure does not build the program"
fi

# pkg-config stands for any package of the tests': this one can be hidden without removing it.
if said=$("$source_dir/scripts/configure.sh" "$work/tests" -DKVX_TESTS=ON \
        -DPKG_CONFIG_EXECUTABLE="$work/no-pkg-config" 2>&1); then
    fail "configure with a test package missing succeeded"
else
    flat=$(tr -s ' \n' ' ' <<<"$said")
    for words in "need Debian's pkg-config, which is not installed" \
                 "scripts/install-deps.sh --tests installs what the tests need" \
                 "configuring $work/tests failed: CMake's message is above"; do
        grep -qF -- "$words" <<<"$flat" || fail "the failed configure does not say '$words': $said"
    done
fi
[ "$failures" -eq 0 ]
