#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# kvxapp's start in a terminal beside Debian's `dialog --form`, their starts taken in turn in
# the same run on an 80x50 pty: to the first byte, to the whole first screen (the start-up
# report; dialog's form), and the resident memory then.
#   terminal_start.sh BUILD_DIR [RUNS]
set -eu
build=$(realpath "$1")
runs=${2:-40}
export TERM=xterm-256color COLORTERM=truecolor
command -v dialog >/dev/null || { echo "dialog is not installed (apt-get install dialog)"; exit 1; }
"$build/bench/start_latency" --runs "$runs" -- \
    "kvxapp" "$build/kvxapp" --quiet ::: \
    "dialog --form" dialog --form "Membership application" 20 70 10 \
        "Handle:" 1 1 "" 1 12 40 0 "Real Name:" 2 1 "" 2 12 40 0
