#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The window under Xvfb (no GPU) beside DOSBox running the program's own .COM with aspect=true,
# in the same run: the time from start to the window mapped (window_map_latency), the CPU
# while the start-up report waits for a key (the cursor blinking), and the CPU during the
# title's fade-in (the second after Enter): the whole process, all its threads, from
# /proc/PID/task/*/schedstat; the X server's CPU beside it. Xvfb is 2560x1600, so that every
# scale named below fits with room to spare; each window's size, as the X server has it, is
# printed beside its figures.
#   window_vs_dosbox.sh BUILD_DIR KVXAPP.COM [IDLE_SECONDS]
# (KVXAPP.COM from scripts/build-dos.sh; BUILD_DIR configured with -DKVX_BENCH=ON.)
set -eu
build=$(realpath "$1")
com=$(realpath "$2")
idle=${3:-10}
work=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null; rm -rf "$work"' EXIT
Xvfb -displayfd 3 -screen 0 2560x1600x24 -noreset -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
pids+=("$xvfb")
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$work/display")" SDL_AUDIODRIVER=dummy HOME="$work"

mkdir "$work/c"
cp "$com" "$work/c/KVXAPP.COM"
cat >"$work/dosbox.conf" <<CONF
[sdl]
output=surface
[render]
aspect=true
[mixer]
nosound=true
[autoexec]
mount c "$work/c"
c:
KVXAPP.COM
CONF
kvxapp=("$build/kvxapp" --window --aspect 4:3 --quiet --scale)
dosbox=(dosbox -conf "$work/dosbox.conf" -noconsole)

echo "== from start to the window mapped, Xvfb 2560x1600"
"$build/bench/window_map_latency" --runs 20 -- \
    "kvxapp --window --aspect 4:3 --scale 1" "${kvxapp[@]}" 1 ::: \
    "kvxapp --window --scale 2" "$build/kvxapp" --window --quiet --scale 2 ::: \
    "DOSBox (aspect=true)" "${dosbox[@]}"

cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {print s + 0}'; }
percent() { echo "scale=2; 100 * ($2 - $1) / ($3 * 1000000000)" | bc; }
# NAME COMMAND...: the idle report, then the fade-in after Enter.
measure() {
    local name=$1
    shift
    (cd "$work" && exec "$@") >/dev/null 2>&1 &
    local app=$!
    pids+=("$app")
    local window
    window=$(xdotool search --sync --onlyvisible --pid "$app" 2>/dev/null | head -1 ||
             xdotool search --sync --onlyvisible --name . | tail -1)
    sleep 2  # the report on the screen, the program waiting for a key
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    local size  # the window as the X server has it, so the size in the name is checked
    size=$(xdotool getwindowgeometry "$window" 2>/dev/null | awk '/Geometry/ {print $2}')
    local before server_before
    before=$(cpu_ns "$app")
    server_before=$(cpu_ns "$xvfb")
    sleep "$idle"
    local after server_after
    after=$(cpu_ns "$app")
    server_after=$(cpu_ns "$xvfb")
    local idle_cpu idle_server
    idle_cpu=$(percent "$before" "$after" "$idle")
    idle_server=$(percent "$server_before" "$server_after" "$idle")
    xdotool key Return
    before=$(cpu_ns "$app")
    server_before=$(cpu_ns "$xvfb")
    sleep 1
    after=$(cpu_ns "$app")
    server_after=$(cpu_ns "$xvfb")
    echo "$name, window ${size:-unknown}: waiting for a key ${idle_cpu} % of a core (X server ${idle_server} %);" \
         "the title's fade-in $(percent "$before" "$after" 1) %" \
         "(X server $(percent "$server_before" "$server_after" 1) %)"
    kill "$app"
    wait "$app" 2>/dev/null || true
}
echo "== CPU, the whole process"
measure "kvxapp --window --aspect 4:3 --scale 1 (720x540)" "${kvxapp[@]}" 1
measure "kvxapp --window --aspect 4:3 --scale 2 (1440x1080)" "${kvxapp[@]}" 2
measure "kvxapp --window --scale 2 (square dots, 1440x800)" "$build/kvxapp" --window --quiet --scale 2
measure "DOSBox, aspect=true (its window 640x400)" "${dosbox[@]}"
