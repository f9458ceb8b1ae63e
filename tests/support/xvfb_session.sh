# SPDX-License-Identifier: GPL-2.0-or-later
# What the tests that run the window on a virtual X display share: the tools they need, a
# scratch folder, failure counting, an Xvfb of their own, and both processes ended at the exit.
#   source xvfb_session.sh TOOL...     skipped (77) when Xvfb or a TOOL is not installed
# Sets: work, xvfb_pid, app_pid (the test's own kvxapp, ended at the exit). Defines: fail,
# start_xvfb WxHxD (exports DISPLAY; a server that does not start skips the test),
# await_window (sets `window`, up to 10 s), await_app_exit (up to 10 s; then true, with the exit
# status in `status`), await.
for tool in Xvfb "$@"; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed: skipped"; exit 77; }
done
work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# -noreset: by default the server resets when its last client leaves, and drops whoever is
# connecting meanwhile; the window connecting while xdotool comes and goes would then fail.
start_xvfb() {
    rm -f "$work/display"
    Xvfb -displayfd 3 -screen 0 "$1" -noreset -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
    [ -s "$work/display" ] || { echo "Xvfb did not start: skipped"; cat "$work/xvfb.log"; exit 77; }
    export DISPLAY=":$(cat "$work/display")"
}
# Sets `window` to the program's mapped window, waiting up to 10 s; empty if none came.
await_window() {
    window=""
    for _ in $(seq 200); do
        window=$(xdotool search --onlyvisible --name '^kvxapp' 2>/dev/null | head -1)
        [ -n "$window" ] && return 0
        sleep 0.05
    done
}
await_app_exit() {
    for _ in $(seq 200); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.05; done
    kill -0 "$app_pid" 2>/dev/null && return 1
    wait "$app_pid"
    status=$?
    app_pid=""
}
# Waits until the command given holds: at most 60 s, as some terminals start slowly and a busy
# machine's screenshots take their time (a count of tries would end sooner or later with the
# load). Else fails with WHAT.
#   await WHAT COMMAND...
await() {
    local what=$1 until=$((SECONDS + 60))
    shift
    while [ "$SECONDS" -lt "$until" ]; do
        "$@" && return 0
        sleep 0.1
    done
    "$@" && return 0
    fail "$what"
    return 1
}
