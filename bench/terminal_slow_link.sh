#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# kvxapp's first screen over a slow link (a terminal 200 ms round trip away, as over ssh)
# beside Debian's `dialog --form`, their starts taken in turn on an 80x50 pty that answers the
# device attributes request only after the round trip: to the first byte, and to the first
# screen (the start-up report's last words; dialog's form's last label).
#   terminal_slow_link.sh BUILD_DIR [RUNS] [ROUND_TRIP_MS]
set -eu
build=$(realpath "$1")
runs=${2:-30}
link=${3:-200}
export TERM=xterm-256color COLORTERM=truecolor
command -v dialog >/dev/null || { echo "dialog is not installed (apt-get install dialog)"; exit 1; }
"$build/bench/start_latency" --runs "$runs" --link "$link" -- \
    "kvxapp@Press any key to continue..." "$build/kvxapp" --quiet ::: \
    "dialog --form@Real Name:" dialog --form "Membership application" 20 70 10 \
        "Handle:" 1 1 "" 1 12 40 0 "Real Name:" 2 1 "" 2 12 40 0
