#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds kvxapp and makes the README's picture of the window (docs/images/window.png): the
# program in its window on a virtual X display (Xvfb), stretched to 4:3, with the role menu
# open, captured as the X server shows it. Each key waits until the window shows the screen
# the headless run shows there.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh" --tests >&2  # Xvfb, xdotool and ImageMagick
"$root/scripts/configure.sh" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
ninja -C "$root/build" kvxapp >&2
binary="$root/build/kvxapp"
clock=1991-05-21T09:04:07.02

scratch="$(mktemp -d)"
pids=()
trap 'kill "${pids[@]}" 2>/dev/null; rm -rf "$scratch"' EXIT
(cd "$scratch" && "$binary" --headless --cpu 80386 --clock "$clock" --screenshots shots \
    --keys '{Enter}{Enter}{Down}' 2>/dev/null) || true

Xvfb -displayfd 3 -screen 0 1024x768x24 -noreset -nolisten tcp 3>"$scratch/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$scratch/display")" SDL_AUDIODRIVER=dummy
(cd "$scratch" && exec "$binary" --window --scale 1 --aspect 4:3 --cpu 80386 --clock "$clock") \
    2>/dev/null &
pids+=($!)
window=$(xdotool search --sync --name '^kvxapp' | head -1)
xdotool mousemove 0 0
xdotool windowfocus --sync "$window"

# Waits until the window shows the headless screenshot, stretched as the window stretches it.
await() {
    convert "$scratch/shots/$1" -resize '720x540!' "$scratch/expected.png"
    for _ in $(seq 200); do
        import -window "$window" "$scratch/capture.png"
        differ=$(compare -fuzz 20% -metric AE "$scratch/capture.png" "$scratch/expected.png" \
            null: 2>&1) || true
        [[ $differ =~ ^[0-9]+$ ]] && [ "$differ" -lt 2000 ] && return 0
        sleep 0.1
    done
    echo "make-window-picture: the window never showed $1" >&2
    exit 1
}
await 0001.png
xdotool key Return
await 0002.png
xdotool key Return
await 0003.png
xdotool key Down
await 0004.png
mkdir -p "$root/docs/images"
cp "$scratch/capture.png" "$root/docs/images/window.png"
echo "$root/docs/images/window.png"
