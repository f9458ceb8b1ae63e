#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The palette colour mode in a real terminal (tmux): the demo's bytes recorded with pipe-pane.
# However the run ends (q, SIGTERM, SIGHUP, SIGUSR1, SIGALRM, SIGTRAP, Ctrl-C, a crash) the terminal's palette is put back
# (OSC 104 for each entry set) after it was set (OSC 4); Ctrl-Z puts it back and `fg` sets it again.
#   terminal_palette_tmux_test.sh TERMINAL_DEMO_BINARY
set -u
demo=$(realpath "$1")
source "$(dirname "$0")/../support/tmux_session.sh" palette-test

set_code=$'\e]4;'
reset_code=$'\e]104;'
# The recorded bytes as one line of text, escape codes kept.
recorded() { tr -d '\n' < "$work/bytes" 2>/dev/null; }
# The last palette code sent: "set" or "reset" (or nothing).
last_palette_code() {
    local bytes; bytes=$(recorded)
    local after_set=${bytes##*"$set_code"} after_reset=${bytes##*"$reset_code"}
    [ "$after_reset" = "$bytes" ] && { [ "$after_set" = "$bytes" ] || echo set; return; }
    [ "$after_set" = "$bytes" ] && { echo reset; return; }
    [ ${#after_reset} -lt ${#after_set} ] && echo reset || echo set
}
await_code() {
    for _ in $(seq 200); do [ "$(last_palette_code)" = "$2" ] && return 0; sleep 0.05; done
    fail "$1: the last palette code sent is '$(last_palette_code)', not $2"
}
# A fresh server and pane whose output is recorded from before the demo starts.
start() {
    local name=$1 command=$2
    rm -f "$work"/*
    tm kill-server 2>/dev/null
    socket="kvx-palette-test-$$-$name"
    tm new-session -d -s "$name" -x 80 -y 25 \
        "while [ ! -e $work/go ]; do sleep 0.02; done; $command; sleep 60"
    tm pipe-pane -O -t "$name" "cat >> $work/bytes"
    touch "$work/go"
}
run_demo="TERM=xterm-256color $demo --quiet --colors palette --pid-file $work/pid"

run=0
for ending in q TERM HUP USR1 ALRM TRAP C-c '!' '$'; do
    run=$((run + 1))
    name="end$run"
    start "$name" "$run_demo"
    await "$name" "kvx terminal demo" || continue
    await_code "$name: running" set
    case $ending in
        TERM|HUP|USR1|ALRM|TRAP) kill -s "$ending" "$(cat "$work/pid")" ;;
        *) tm send-keys -t "$name" "$ending" ;;
    esac
    await_code "$name: after '$ending'" reset
done

# Ctrl-Z and fg under a shell with job control.
start ctrlz "env -i PATH=$PATH HOME=$work TERM=xterm PS1='ready$ ' bash --norc --noprofile -i"
if await ctrlz 'ready$'; then
    tm send-keys -t ctrlz "( exec $demo --quiet --colors palette )" Enter
    await ctrlz "kvx terminal demo"
    await_code "ctrlz: running" set
    tm send-keys -t ctrlz C-z
    await ctrlz "Stopped"
    await_code "ctrlz: stopped" reset
    tm send-keys -t ctrlz fg Enter
    await_code "ctrlz: after fg" set
    tm send-keys -t ctrlz a; await ctrlz "key 97"
    tm send-keys -t ctrlz q
    await_code "ctrlz: ended" reset
fi

[ "$failures" -eq 0 ] && echo "palette mode in tmux: all passed"
exit $((failures > 0))
