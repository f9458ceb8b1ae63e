#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The program built for node runs docs/headless.md's Courier run: the screen dump and the
# application file are byte for byte the native build's, and so is the exit status of runs
# that end otherwise (a key script that runs out, a bad option).
# usage: node_headless_test.sh NODE_KVXAPP_JS NATIVE_KVXAPP
set -euo pipefail
node_js="$(realpath "$1")"
native="$(realpath "$2")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

keys='{Enter}{Enter}{Down}{Enter}Blue Lynx{Enter}john doe{Enter}555{Enter}123{Enter}4567{Enter}{Enter}{Enter}{Enter}Ice{Enter}KVX{Enter}3{Enter}Fast boards{Enter}{Enter}{Enter}The Wall{Enter}212{Enter}555{Enter}1234{Enter}sysop{Enter}{Esc}{Esc}{Esc}{Esc}{Esc}{Esc}{Esc}{Esc}{Esc}{Esc}'
failures=0

# Runs both builds in directories of their own; compares status, output and every file.
compare() {
  local name="$1"
  shift
  mkdir -p "$work/$name/native" "$work/$name/node"
  local native_status=0 node_status=0
  (cd "$work/$name/native" && "$native" "$@" >stdout 2>stderr) || native_status=$?
  (cd "$work/$name/node" && node --no-experimental-fetch "$node_js" "$@" >stdout 2>stderr) ||
    node_status=$?
  if [ "$native_status" != "$node_status" ]; then
    echo "FAIL $name: exit status $node_status, the native build's $native_status"
    failures=$((failures + 1))
  elif ! diff -r "$work/$name/native" "$work/$name/node"; then
    echo "FAIL $name: the node build's output differs from the native build's"
    failures=$((failures + 1))
  else
    echo "ok   $name (exit status $node_status)"
  fi
}

compare courier --headless --clock 1991-05-21T09:04:07.02 --dump-screen - --keys "$keys"
compare courier-dump-file --headless --clock 1991-05-21T09:04:07.02 --dump-screen screen.txt \
  --keys "$keys"
compare keys-run-out --headless --clock 1991-05-21T09:04:07.02 --dump-screen - --keys '{Enter}'
compare bad-option --cpu 8088
# The courier runs must have written the file, or the comparison above proves little.
cmp -s "$work/courier/native/BL-KVX.APP" "$work/courier/node/BL-KVX.APP" ||
  { echo "FAIL courier: no BL-KVX.APP to compare"; failures=$((failures + 1)); }
exit $((failures > 0))
