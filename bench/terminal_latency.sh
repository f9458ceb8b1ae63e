#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Key to glyph through a pty and CPU while waiting for a key: kvxapp's form in two colour modes
# and Debian's `dialog --form`, one after the other in the same run, on an 80x50 pty.
#   terminal_latency.sh BUILD_DIR [KEYS] [IDLE_SECONDS]
set -eu
build=$(realpath "$1")
keys=${2:-400}
idle=${3:-10}
export TERM=xterm-256color COLORTERM=truecolor
latency="$build/bench/key_latency --keys $keys --idle $idle"
# Enter at the report, Enter at the title, Down and Enter for the Courier: the Handle field.
to_form='\r,\r,\e[B\r,'
for mode in truecolor palette; do
    echo "kvxapp --colors $mode:"
    $latency --setup "$to_form" -- "$build/kvxapp" --quiet --colors "$mode"
done
if command -v dialog >/dev/null; then
    echo "dialog --form:"
    $latency -- dialog --form "Membership application" 20 70 10 \
        "Handle:" 1 1 "" 1 12 40 0 "Real Name:" 2 1 "" 2 12 40 0
else
    echo "dialog is not installed (apt-get install dialog): no peer figure"
fi
