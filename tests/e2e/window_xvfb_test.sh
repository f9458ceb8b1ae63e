#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The whole program in a window on a virtual X display (Xvfb): xdotool types a Courier's
# application as a person would, each screen awaited until the window shows it as the headless
# run's screenshot shows it; the application file must then be the headless run's.
#   window_xvfb_test.sh KVXAPP_BINARY
set -u
binary=$(realpath "$1")
source "$(dirname "$0")/../support/xvfb_session.sh" xdotool import compare

clock=1991-05-21T09:04:07.02
# The Courier run of docs/headless.md, cut where the window run waits for a screen before typing
# on, and with a '.' that the voice number's area code refuses with the program's beep.
form_keys='Blue Lynx{Enter}john doe{Enter}555.{Enter}123{Enter}4567{Enter}{Enter}{Enter}{Enter}Ice{Enter}KVX{Enter}3{Enter}Fast boards{Enter}{Enter}{Enter}The Wall{Enter}212{Enter}555{Enter}1234{Enter}sysop{Enter}{Esc}{Esc}{Esc}{Esc}{Esc}{Esc}{Esc}{Esc}{Esc}{Esc}'

mkdir "$work/headless" "$work/window"
(cd "$work/headless" && "$binary" --headless --clock "$clock" --screenshots shots \
    --keys "{Enter}{Enter}{Down}{Enter}$form_keys") || { echo "FAIL: the headless run"; exit 1; }
shots="$work/headless/shots"
last_shot=$(ls "$shots" | tail -1)

# A display of our own; no X server that starts is no reason to fail.
start_xvfb 1024x768x24

export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/speaker.raw"
(cd "$work/window" && exec "$binary" --window --scale 1 --clock "$clock") \
    >"$work/out" 2>&1 &
app_pid=$!
window=""
for _ in $(seq 200); do
    window=$(xdotool search --name '^kvxapp' 2>/dev/null | head -1)
    [ -n "$window" ] && break
    sleep 0.05
done
[ -n "$window" ] || { echo "FAIL: no window"; cat "$work/out"; exit 1; }
xdotool mousemove 0 0  # the X pointer off the picture
xdotool windowfocus --sync "$window"

# Waits up to 20 s until the window shows what the headless run's screenshot shows (a few
# dots may differ: the cursor blinks on the real clock).
await_screen() {
    local shot=$1 what=$2 differ=""
    for _ in $(seq 200); do
        if import -window "$window" "$work/capture.png" 2>/dev/null; then
            # compare prints the number of differing dots (and exits 1 when there are any).
            differ=$(compare -metric AE "$work/capture.png" "$shots/$shot" null: 2>&1)
            [[ $differ =~ ^[0-9]+$ ]] && [ "$differ" -lt 300 ] && return 0
        fi
        sleep 0.1
    done
    fail "the window never showed $what (last capture: $differ dots differ)"
    cp "$work/capture.png" "/tmp/window-xvfb-$what.png" 2>/dev/null
    return 1
}
# Types a key script: characters as text, {Name} as that key.
type_script() {
    local script=$1 text name
    while [ -n "$script" ]; do
        if [[ $script == "{"* ]]; then
            name=${script%%\}*}
            name=${name#\{}
            script=${script#*\}}
            case $name in
                Enter) xdotool key Return ;;
                Esc) xdotool key Escape ;;
                *) xdotool key "$name" ;;
            esac
        else
            text=${script%%\{*}
            script=${script:${#text}}
            xdotool type --delay 15 -- "$text"
        fi
    done
}

await_screen 0001.png start-up-report || exit 1
xdotool key Return
await_screen 0002.png title || exit 1
xdotool key Return
await_screen 0003.png menu || exit 1
xdotool key Down Return
await_screen 0005.png form || exit 1
type_script "$form_keys"

for _ in $(seq 300); do
    [ "$(xdotool getwindowname "$window" 2>/dev/null)" = "kvxapp - finished" ] && break
    sleep 0.1
done
[ "$(xdotool getwindowname "$window")" = "kvxapp - finished" ] || fail "the title never said finished"
await_screen "$last_shot" last-screen

# The file is the headless run's, but for the time of day, which the real clock sets.
if [ -f "$work/window/BL-KVX.APP" ]; then
    diff <(grep -av '^;  Time: ' "$work/headless/BL-KVX.APP") \
         <(grep -av '^;  Time: ' "$work/window/BL-KVX.APP") ||
        fail "the application file differs from the headless run's"
    grep -aq '^;  Time: 09:0' "$work/window/BL-KVX.APP" || fail "no time line from the clock"
else
    fail "no application file"
fi

# The beep went to the audio device: 440 Hz then 880 Hz, 100 ms each (SDL's disk driver keeps
# the 48 kHz signed 16-bit samples it was given).
python3 - "$work/speaker.raw" <<'PY' || fail "no beep of 440 then 880 Hz reached the audio device"
# Half periods, as runs of samples of one sign: 54.5 samples at 440 Hz, 27.3 at 880 Hz. Counted
# rather than timed from the first sample, as a device running late may skip a few.
import array, sys
samples = array.array("h")
with open(sys.argv[1], "rb") as f:
    samples.frombytes(f.read())
runs, length, sign = [], 0, 0
for s in samples:
    now = (s > 0) - (s < 0)
    if now == sign:
        length += 1
        continue
    if sign != 0:
        runs.append(length)
    sign, length = now, 1
low = sum(1 for r in runs if 53 <= r <= 56)
high = sum(1 for r in runs if 26 <= r <= 29)
order = [r for r in runs if 26 <= r <= 29 or 53 <= r <= 56]
first_high = next((i for i, r in enumerate(order) if r <= 29), len(order))
print(f"beep: {low} half periods of 440 Hz, then {high} of 880 Hz")
sys.exit(0 if low >= 70 and high >= 140 and all(r >= 53 for r in order[:first_high]) else 1)
PY

xdotool key space  # dismisses the finished window
if await_app_exit; then
    [ "$status" -eq 0 ] || fail "exit status $status"
else
    fail "the window stayed after a key"
fi

[ "$failures" -eq 0 ] && echo "window run: ok"
exit $((failures > 0))
