#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# CPU time of the terminal host while the program waits 10 s for a key: the demo program in a
# tmux pane, left alone for 10 s, then 'q'. The demo reports its own getrusage.
#   terminal_idle_cpu.sh TERMINAL_DEMO_BINARY [SECONDS]
set -eu
demo=$(realpath "$1")
seconds=${2:-10}
work=$(mktemp -d)
socket="kvx-idle-$$"
tm() { tmux -L "$socket" -f /dev/null "$@"; }
trap 'tm kill-server 2>/dev/null; rm -rf "$work"' EXIT
tm new-session -d -x 80 -y 25 "$demo --quiet --rusage $work/rusage; sleep 30"
sleep "$seconds"
tm send-keys q
for _ in $(seq 100); do [ -s "$work/rusage" ] && break; sleep 0.05; done
read -r _ cpu _ wall < "$work/rusage"
echo "waiting ${wall} s for a key used ${cpu} s of CPU: $(echo "scale=3; 100 * $cpu / $wall" | bc) % of one core"
