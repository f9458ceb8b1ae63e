#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The terminal host end to end in a real terminal (tmux): keys in with send-keys, the screen
# read with capture-pane; a normal end, every signal that ends a process mid-run; afterwards the terminal's
# settings are as before and the alternate screen is left.
#   terminal_tmux_test.sh TERMINAL_DEMO_BINARY
set -u
demo=$(realpath "$1")
source "$(dirname "$0")/../support/tmux_session.sh" terminal-test
await_seconds=5

# Runs the demo in a fresh 80x25 pane between two stty snapshots, then keeps the pane open.
# The pane's shell and the demo share the terminal's process group, so Ctrl-C and Ctrl-\ signal
# both: the shell traps them (a caught signal is the default again in the demo), or it would
# end with the demo as dash always does and bash may, and never write the demo's status.
start() {
    local name=$1
    rm -f "$work"/*
    tm kill-server 2>/dev/null
    socket="kvx-terminal-test-$$-$name"   # a fresh server for each run
    tm new-session -d -s "$name" -x 80 -y 25 \
        "trap : INT QUIT; stty -a > $work/before; TERM=xterm-256color $demo --quiet --pid-file $work/pid; \
         echo status=\$? > $work/status; stty -a > $work/after; sleep 60"
}
await_status() {
    for _ in $(seq 100); do [ -s "$work/after" ] && return 0; sleep 0.05; done
    fail "$1: the demo did not end"; return 1
}
check_restored() {
    local name=$1 want=$2
    await_status "$name" || return
    grep -q "status=$want" "$work/status" || fail "$name: $(cat "$work/status"), expected $want"
    cmp -s "$work/before" "$work/after" || { fail "$name: stty settings changed";
        diff "$work/before" "$work/after"; }
    [ "$(tm display -p -t "$name" '#{alternate_on}')" = 0 ] || fail "$name: still on the alternate screen"
}

# Keys and a normal end.
start keys
if await keys "kvx terminal demo"; then
    [ "$(tm display -p -t keys '#{alternate_on}')" = 1 ] || fail "keys: not on the alternate screen"
    tm send-keys -t keys a;      await keys "key 97"
    tm send-keys -t keys Escape; await keys "key 27"
    tm send-keys -t keys Up;     await keys "key 0 72"
    tm send-keys -t keys F1;     await keys "key 0 59"
    tm send-keys -t keys C-Right; await keys "key 0 116"
    tm send-keys -t keys M-x;    await keys "key 0 45"
    # A bracketed paste types its text; its newline is no Enter.
    tm set-buffer -b clip $'xy\n'
    tm paste-buffer -p -b clip -t keys; await keys "key 121"
    screen keys | grep -q "key 13" && fail "keys: a pasted newline came as Enter"
    # Too small: the size needed on the last line; big enough again: the screen back.
    tm resize-window -t keys -x 60 -y 20; await keys "kvxapp needs 80x25"
    for _ in $(seq 100); do  # tmux may drop a resize that follows another closely
        tm resize-window -t keys -x 80 -y 25
        screen keys | grep -q "needs 80x25" || break
        sleep 0.05
    done
    screen keys | grep -q "needs 80x25" && fail "keys: the size message stayed"
    screen keys | grep -qF "kvx terminal demo" || fail "keys: not repainted after the resize"
    tm send-keys -t keys q
    check_restored keys 0
    # The normal screen keeps the last emulated screen down to its last non-blank row.
    screen keys | grep -qF "demo done" || { fail "keys: the final screen was not kept"; screen keys; }
fi

# Every signal whose default action ends a process ends the run with 128 plus its number, the
# terminal put back (those a fault raises, TRAP and SYS, are raised again once it is).
for signal in TERM HUP QUIT USR1 USR2 ALRM VTALRM PROF XCPU XFSZ PIPE IO PWR STKFLT RTMIN+3 \
    TRAP SYS; do
    start "sig$signal"
    if await "sig$signal" "kvx terminal demo"; then
        kill -s "$signal" "$(cat "$work/pid")"
        check_restored "sig$signal" $((128 + $(kill -l "$signal")))
    fi
done
# The ordinary ways to send two of them: a CPU time limit (SIGXCPU) and timeout(1) (SIGALRM).
rm -f "$work"/*
tm kill-server 2>/dev/null
socket="kvx-terminal-test-$$-limits"
tm new-session -d -s limits -x 80 -y 25 \
    "stty -a > $work/before; TERM=xterm timeout --foreground --preserve-status -s ALRM 1 $demo --quiet; echo alrm=\$? > $work/alrm; \
     (ulimit -S -t 1; TERM=xterm exec $demo --quiet --busy); echo status=\$? > $work/status; \
     stty -a > $work/after; sleep 60"
await_seconds=10 await_status limits && {
    grep -q "alrm=$((128 + 14))" "$work/alrm" || fail "timeout -s ALRM: $(cat "$work/alrm")"
    check_restored limits $((128 + 24))
}

# Ctrl-C and Ctrl-\ end the run with SIGINT's and SIGQUIT's status.
for keyed in C-c:130 'C-\:131'; do
    start "keyed${keyed#*:}"
    if await "keyed${keyed#*:}" "kvx terminal demo"; then
        tm send-keys -t "keyed${keyed#*:}" "${keyed%%:*}"
        check_restored "keyed${keyed#*:}" "${keyed#*:}"
    fi
done

# Crashes: the terminal comes back before the process dies of the signal.
for crash in '!:134' '$:139'; do
    start "crash${crash#*:}"
    if await "crash${crash#*:}" "kvx terminal demo"; then
        tm send-keys -t "crash${crash#*:}" "${crash%%:*}"
        check_restored "crash${crash#*:}" "${crash#*:}"
    fi
done

# An exception out of the program: the terminal first, then the message on the normal screen,
# exit status 70.
start fault
if await fault "kvx terminal demo"; then
    tm send-keys -t fault %
    check_restored fault 70
    screen fault | grep -qF "kvxapp: internal error: the demo's fault" ||
        { fail "fault: no message on the normal screen"; screen fault; }
fi

# Started with SIGHUP ignored (as nohup does): a hangup signal does not end the run.
rm -f "$work"/*
tm kill-server 2>/dev/null
socket="kvx-terminal-test-$$-nohup"
tm new-session -d -s nohup -x 80 -y 25 \
    "trap '' HUP; TERM=xterm $demo --quiet --pid-file $work/pid; echo status=\$? > $work/status; \
     echo done > $work/after; sleep 60"
if await nohup "kvx terminal demo"; then
    kill -s HUP "$(cat "$work/pid")"
    tm send-keys -t nohup a; await nohup "key 97"
    tm send-keys -t nohup q
    await_status nohup && grep -q "status=0" "$work/status" || fail "nohup: $(cat "$work/status")"
fi

# No terminal fit for a full screen, or standard input or output redirected: refused with a
# message that says which, exit status 2, nothing sent to the terminal.
rm -f "$work"/*
tm kill-server 2>/dev/null
socket="kvx-terminal-test-$$-refusals"
tm new-session -d -s refusals -x 80 -y 25 \
    "TERM=dumb $demo; echo dumb=\$?; env -u TERM $demo; echo unset=\$?; \
     TERM=xterm $demo </dev/null; echo stdin=\$?; TERM=xterm $demo | cat; echo stdout=\$?; \
     echo done > $work/after; sleep 60"
if await refusals "stdout="; then
    out=$(screen refusals)
    for want in "kvxapp: TERM=dumb cannot show a full screen; use --headless with --keys SCRIPT" \
        "dumb=2" "kvxapp: TERM is not set" "unset=2" \
        "kvxapp: standard input is not a terminal; use --headless with --keys SCRIPT" "stdin=2" \
        "kvxapp: standard output is not a terminal; use --headless with --keys SCRIPT"; do
        grep -qF -- "$want" <<<"$out" || fail "refusals: no '$want'"
    done
    [ "$(tm display -p -t refusals '#{alternate_on}')" = 0 ] || fail "refusals: the alternate screen was entered"
fi

# Ctrl-Z under a shell with job control: stopped with the alternate screen left, `fg` takes
# the terminal again and repaints; afterwards the settings are as before. The demo is the job's
# only process (exec): a shell process beside it would stop at once on Ctrl-Z, and bash would
# report the job stopped, on the alternate screen, before the demo had left it.
rm -f "$work"/*
tm kill-server 2>/dev/null
socket="kvx-terminal-test-$$-ctrlz"
tm new-session -d -s ctrlz -x 80 -y 25 "env -i PATH=$PATH HOME=$work TERM=xterm PS1='ready$ ' bash --norc --noprofile -i"
await_alternate() {
    for _ in $(seq 100); do [ "$(tm display -p -t ctrlz '#{alternate_on}')" = "$1" ] && return 0; sleep 0.05; done
    fail "ctrlz: alternate screen not $1 $2"
}
await ctrlz "ready$" && {
    tm send-keys -t ctrlz "( stty -a > $work/before; exec $demo --quiet --pid-file $work/pid )" Enter
    await ctrlz "kvx terminal demo"
    tm send-keys -t ctrlz a; await ctrlz "key 97"
    tm send-keys -t ctrlz C-z
    await ctrlz "Stopped"
    [ "$(tm display -p -t ctrlz '#{alternate_on}')" = 0 ] || fail "ctrlz: alternate screen kept while stopped"
    tm send-keys -t ctrlz fg Enter
    await_alternate 1 "after fg"
    await ctrlz "key 97"
    tm send-keys -t ctrlz b; await ctrlz "key 98"
    # A stop the demo cannot see coming (SIGSTOP): the shell puts its own settings back, so on
    # `fg` the demo must take raw mode and the screen again, the shell's lines painted over.
    kill -s STOP "$(cat "$work/pid")"
    await ctrlz "Stopped"
    tm send-keys -t ctrlz fg Enter
    await_alternate 1 "after fg from SIGSTOP"
    tm send-keys -t ctrlz c; await ctrlz "key 99"
    screen ctrlz | grep -q "Stopped" && fail "ctrlz: not repainted after SIGSTOP and fg"
    tm send-keys -t ctrlz q
    for _ in $(seq 100); do kill -0 "$(cat "$work/pid")" 2>/dev/null || break; sleep 0.05; done
    # The job's status and the settings afterwards, from the shell once the demo has ended.
    tm send-keys -t ctrlz "echo status=\$? > $work/status; stty -a > $work/after" Enter
    check_restored ctrlz 0
}

[ "$failures" -eq 0 ] && echo "terminal host in tmux: all passed"
exit $((failures > 0))
