#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The window and its display, as a person meets them: a display with no server there is named
# in the one message; a --scale larger than the desktop opens the largest that fits and says
# so; the window destroyed from outside ends the run with "the window was closed", the X server
# going away with "the display went away", both with status 129, as a hangup does. Standard error holds kvxapp's own lines only: none of SDL's, Xlib's or ALSA's.
#   window_display_test.sh KVXAPP_BINARY
set -u
binary=$(realpath "$1")
source "$(dirname "$0")/../support/xvfb_session.sh" xdotool
# Standard error must be exactly the lines given.
expect_stderr() {
    local file=$1 what=$2
    shift 2
    diff <(printf '%s\n' "$@") "$file" >"$work/diff" || { fail "$what: standard error was:"; cat "$file"; }
}
unset WAYLAND_DISPLAY SDL_VIDEODRIVER SDL_AUDIODRIVER

# A display where no server listens.
number=93
while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do number=$((number + 1)); done
(cd "$work" && DISPLAY=":$number" "$binary" --window 2>"$work/none.err" >/dev/null)
status=$?
[ "$status" -eq 2 ] || fail "no server at :$number: status $status, not 2"
expect_stderr "$work/none.err" "no server at :$number" "kvxapp: cannot open display :$number"

# A server of our own, a full-HD desktop with no window manager, so its work area is the whole
# screen: scale 2 is the largest square picture that fits.
start_xvfb 1920x1080x24
(cd "$work" && exec "$binary" --window --scale 9) 2>"$work/run.err" >/dev/null &
app_pid=$!
await_window
if [ -z "$window" ]; then
    fail "no window"
else
    geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
    [ "$geometry" = 1440x800 ] || fail "--scale 9 on 1920x1080 opened $geometry, not 1440x800"
fi

# The window destroyed from outside during the run: by xdotool windowclose (XDestroyWindow),
# and by xdotool windowkill (XKillClient, as xkill: the server cuts the window's connection).
# The run ends as when the window is closed, whatever X reports for it next.
for how in windowclose windowkill; do
    (cd "$work" && exec "$binary" --window) 2>"$work/closed.err" >/dev/null &
    closed_pid=$!
    closed=""
    for _ in $(seq 200); do
        closed=$(xdotool search --all --onlyvisible --pid "$closed_pid" --name '^kvxapp' 2>/dev/null | head -1)
        [ -n "$closed" ] && break
        sleep 0.05
    done
    if [ -z "$closed" ]; then
        fail "$how: no window"
        kill "$closed_pid"
        continue
    fi
    xdotool "$how" "$closed"
    for _ in $(seq 200); do kill -0 "$closed_pid" 2>/dev/null || break; sleep 0.05; done
    if kill -0 "$closed_pid" 2>/dev/null; then
        kill "$closed_pid"
        fail "$how: kvxapp still runs after its window was destroyed"
    else
        wait "$closed_pid"
        status=$?
        [ "$status" -eq 129 ] || fail "$how: status $status, not 129"
        expect_stderr "$work/closed.err" "$how" "kvxapp: the window was closed"
    fi
done

# The server goes away under the running window.
kill "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null
xvfb_pid=""
if await_app_exit; then
    [ "$status" -eq 129 ] || fail "the display went away: status $status, not 129"
else
    fail "kvxapp still runs after its display went away"
fi
expect_stderr "$work/run.err" "the scaled run" \
    "kvxapp: --scale 9 is larger than the desktop's work area (1920x1080): the window opens at scale 2 (1440x800), the largest that fits" \
    "kvxapp: the display went away"

[ "$failures" -eq 0 ] && echo "window display: ok"
exit $((failures > 0))
