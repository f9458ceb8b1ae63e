#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The window's scale fits the desktop's work area as the window manager reports it on the root
# window (_NET_WORKAREA, set here with xprop as a window manager with panels would): by default
# the largest scale whose picture fits it opens, and a larger --scale is shrunk to it with one
# message naming the work area and the size that fits.
#   window_work_area_test.sh KVXAPP_BINARY
set -u
binary=$(realpath "$1")
source "$(dirname "$0")/../support/xvfb_session.sh" xdotool xprop
unset WAYLAND_DISPLAY SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy
start_xvfb 1920x1080x24

# Each case: the work area (x,y,width,height, or "none" for no window manager's word), the
# options, the window's size, the message on standard error (empty: none).
cases=(
    "none|--scale 2 --aspect 4:3|1440x1080|"
    "0,0,1920,1080|--aspect 4:3|1440x1080|"
    "0,27,1920,1053|--scale 2 --aspect 4:3|720x540|kvxapp: --scale 2 is larger than the desktop's work area (1920x1053): the window opens at scale 1 (720x540), the largest that fits"
    "0,27,1920,1053|--aspect 4:3|720x540|"
    "0,27,1920,1053||1440x800|"
    "64,0,1376,1080|--scale 2|720x400|kvxapp: --scale 2 is larger than the desktop's work area (1376x1080): the window opens at scale 1 (720x400), the largest that fits"
)
for case in "${cases[@]}"; do
    IFS='|' read -r area options size message <<<"$case"
    if [ "$area" = none ]; then
        xprop -root -remove _NET_WORKAREA 2>/dev/null
    else
        xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA "$area"
    fi
    what="work area $area, options '$options'"
    # shellcheck disable=SC2086  # the options are words
    (cd "$work" && exec "$binary" --window $options) 2>"$work/err" >/dev/null &
    app_pid=$!
    await_window
    if [ -z "$window" ]; then
        fail "$what: no window"
    else
        geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
        [ "$geometry" = "$size" ] || fail "$what: the window is $geometry, not $size"
    fi
    kill "$app_pid"
    await_app_exit || fail "$what: kvxapp did not end on SIGTERM"
    if [ -n "$message" ]; then
        diff <(echo "$message") "$work/err" >/dev/null || { fail "$what: standard error was:"; cat "$work/err"; }
    else
        [ ! -s "$work/err" ] || { fail "$what: standard error was:"; cat "$work/err"; }
    fi
done

[ "$failures" -eq 0 ] && echo "window work area: ok"
exit $((failures > 0))
