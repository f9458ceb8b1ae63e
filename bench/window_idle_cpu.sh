#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# CPU time of kvxapp --window while the program waits for a key: the window on a virtual X
# display (Xvfb) at its start-up report, left alone, measured from /proc over SECONDS; and the X
# server's CPU time over the same seconds (what it spends taking the window's pictures).
#   window_idle_cpu.sh KVXAPP_BINARY [SECONDS] [SCALE]
set -eu
binary=$(realpath "$1")
seconds=${2:-10}
scale=${3:-2}
work=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null; rm -rf "$work"' EXIT
Xvfb -displayfd 3 -screen 0 1920x1080x24 -noreset -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
pids+=($xvfb)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$work/display")" SDL_AUDIODRIVER=dummy
(cd "$work" && exec "$binary" --window --scale "$scale" ${KVX_IDLE_ARGS:-}) 2>/dev/null &
app=$!
pids+=($app)
xdotool search --sync --name '^kvxapp' >/dev/null
sleep 1  # past the start-up: the report is on the screen and the program waits for a key
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
before=$(ticks "$app")
server_before=$(ticks "$xvfb")
sleep "$seconds"
after=$(ticks "$app")
server_after=$(ticks "$xvfb")
hz=$(getconf CLK_TCK)
cpu=$(echo "scale=3; ($after - $before) / $hz" | bc)
server=$(echo "scale=3; ($server_after - $server_before) / $hz" | bc)
echo "waiting ${seconds} s for a key in the window used ${cpu} s of CPU:" \
     "$(echo "scale=3; 100 * $cpu / $seconds" | bc) % of one core" \
     "(the X server: $(echo "scale=3; 100 * $server / $seconds" | bc) %)"
