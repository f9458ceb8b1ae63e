#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The colour mode the program picks by asking the terminal, in real terminals: the palette mode
# (OSC 4 setting all 16 colours) where the terminal keeps a palette: xterm, rxvt-unicode and st
# under Xvfb, and tmux; what the program sends is recorded through script(1) (in tmux with
# pipe-pane), and under Xvfb the screen shows the VGA's own grey (#AAAAAA), which these
# terminals show only through their palette set (their own greys differ, and TERM and COLORTERM
# say no 24-bit colour). A terminal that is not installed is left out; with none: skipped.
#   terminal_palette_choice_test.sh KVXAPP_BINARY
set -u
binary=$(realpath "$1")
work=$(mktemp -d)
xvfb_pid=
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    tmux -L "kvx-choice-$$" kill-server 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
failures=0
checked=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
palette_set=$'\e]4;0;#000000\e\\\e]4;1;#aa0000\e\\'

# Waits until $1 holds the start-up report, then says whether the palette mode was chosen.
check_recorded() {
    local file=$1 name=$2
    for _ in $(seq 100); do
        grep -qa "Press any key to continue" "$file" 2>/dev/null && break
        sleep 0.05
    done
    grep -qa "Press any key to continue" "$file" 2>/dev/null || { fail "$name: no report"; return; }
    grep -qaF "$palette_set" "$file" || fail "$name: the palette mode was not chosen"
    checked=$((checked + 1))
    [ "$name" = tmux ] || await_vga_grey "$name"
}

# Waits (at most 10 s) until the X screen shows the VGA's grey.
await_vga_grey() {
    command -v import >/dev/null && command -v convert >/dev/null || return 0
    for _ in $(seq 100); do
        import -window root png:- 2>/dev/null | convert - -unique-colors txt:- 2>/dev/null |
            grep -qi "#AAAAAA" && return 0
        sleep 0.1
    done
    fail "$1: the screen never showed the VGA's grey #AAAAAA"
}

if command -v Xvfb >/dev/null && command -v script >/dev/null; then
    Xvfb -displayfd 3 -screen 0 640x480x24 -noreset 3> "$work/display" 2>/dev/null &
    xvfb_pid=$!
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
    export DISPLAY=":$(cat "$work/display")"
    for terminal in xterm urxvt stterm; do
        command -v "$terminal" >/dev/null || { echo "$terminal is not installed: left out"; continue; }
        size=-geometry
        [ "$terminal" = stterm ] && size=-g
        env -u COLORTERM -u TERM_PROGRAM -u TMUX -u VTE_VERSION "$terminal" $size 80x25 \
            -e script -q -f -c "echo \$\$ > $work/$terminal.pid; exec $binary --quiet" \
            "$work/$terminal.out" 2>/dev/null &
        pid=$!
        check_recorded "$work/$terminal.out" "$terminal"
        # The program first (script outlives the terminal it runs in), then the terminal.
        [ -s "$work/$terminal.pid" ] && kill "$(cat "$work/$terminal.pid")" 2>/dev/null
        for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
fi

if command -v tmux >/dev/null; then
    tm() { tmux -L "kvx-choice-$$" -f /dev/null "$@"; }
    tm new-session -d -s choice -x 80 -y 25 \
        "while [ ! -e $work/go ]; do sleep 0.02; done; env -u COLORTERM $binary --quiet; sleep 60"
    tm pipe-pane -O -t choice "cat >> $work/tmux.out"
    touch "$work/go"
    check_recorded "$work/tmux.out" tmux
fi

[ "$checked" -gt 0 ] || [ "$failures" -gt 0 ] || { echo "no terminal to ask: skipped"; exit 77; }
[ "$failures" -eq 0 ] && echo "palette mode chosen in $checked terminals"
exit $((failures > 0))
