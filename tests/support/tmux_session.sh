# SPDX-License-Identifier: GPL-2.0-or-later
# What the tests that run a program in a real terminal (tmux) share: a private tmux server, a
# scratch folder, failure counting, and waits for what a pane shows (bounded, polling the
# screen, never a fixed sleep).
#   source tmux_session.sh NAME     NAME goes into the server's socket name
# Sets: work, socket. Defines: tm, fail, screen PANE, await PANE TEXT. A script may move
# `socket` to a fresh server; the one in force at the end is killed.
command -v tmux >/dev/null || { echo "tmux is not installed: skipped"; exit 77; }
work=$(mktemp -d)
socket="kvx-$1-$$"
tm() { tmux -L "$socket" -f /dev/null "$@"; }
cleanup() { tm kill-server 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
screen() { tm capture-pane -p -t "$1" 2>/dev/null; }
# Waits until pane $1 shows text $2: up to $await_seconds (default 10) seconds.
await() {
    local tries=$((${await_seconds:-10} * 20))
    for _ in $(seq "$tries"); do
        screen "$1" | grep -qF -- "$2" && return 0
        sleep 0.05
    done
    fail "$1: never showed '$2'"; screen "$1"; return 1
}
