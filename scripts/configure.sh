#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Configures a build folder with CMake and Ninja, quietly: CMake's own words are shown only when
# it fails, followed by the line that says so.
#   scripts/configure.sh BUILD_DIR [CMAKE_ARGUMENT...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$1"
shift
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
if ! cmake -S "$root" -B "$dir" -G Ninja "$@" >"$log" 2>&1; then
  cat "$log" >&2
  echo "configuring $dir failed: CMake's message is above" >&2
  exit 1
fi
