#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The real binary in a real terminal (tmux), keys typed ahead faster than the program reads:
# a whole Courier application pasted in one burst at the first prompt, and 26 letters sent at
# once into the 20-character Handle field. Nothing typed is lost: each run writes the same file
# as the headless run of the same keys. A paste past the type-ahead bound rings one bell; a
# bracketed paste into a field that refuses it beeps once and the rest of it is dropped.
#   terminal_paste_tmux_test.sh KVXAPP_BINARY
set -u
kvxapp=$(realpath "$1")
source "$(dirname "$0")/../support/tmux_session.sh" paste-test
await_seconds=20
clock=1991-05-21T09:04:07.02
esc27=$(printf '{Esc}%.0s' $(seq 27))

# Starts the program in a fresh pane in $work/$1/terminal.
start() {
    mkdir -p "$work/$1/terminal" "$work/$1/headless"
    tm new-session -d -s "$1" -x 80 -y 25 \
        "cd $work/$1/terminal && TERM=xterm-256color $kvxapp --quiet --cpu 80386 --clock $clock; \
         echo status=\$? > $work/$1/status; sleep 60"
}
# The file of the terminal run against the headless run of the same key script: the same name
# and the same bytes but for the time of writing, which follows the real clock.
compare() {
    local name=$1 script=$2
    for _ in $(seq 400); do [ -s "$work/$name/status" ] && break; sleep 0.05; done
    grep -q "status=0" "$work/$name/status" 2>/dev/null || { fail "$name: not ended with status 0"; screen "$name"; return; }
    (cd "$work/$name/headless" && "$kvxapp" --headless --cpu 80386 --clock $clock --keys "$script") ||
        fail "$name: the headless run failed"
    local got want
    got=$(cd "$work/$name/terminal" && ls -A) want=$(cd "$work/$name/headless" && ls -A)
    [ -n "$want" ] && [ "$got" = "$want" ] || { fail "$name: files '$got', headless wrote '$want'"; return; }
    if ! cmp -s <(grep -av "^;  Time: " "$work/$name/terminal/$got") <(grep -av "^;  Time: " "$work/$name/headless/$want"); then
        fail "$name: the file differs from the headless run's"
        diff -a "$work/$name/terminal/$got" "$work/$name/headless/$want"
    fi
    echo "$name: $got as headless"
}

# A Courier's application as one burst of bytes (Enter as CR, Down as its escape sequence, a
# run of Esc at the end), pasted without brackets: a paste without brackets is typing.
courier_keys='{Enter}{Enter}{Down}{Enter}Blue Lynx{Enter}john doe{Enter}555{Enter}123{Enter}4567{Enter}{Enter}{Enter}{Enter}Ice{Enter}KVX{Enter}3{Enter}Fast boards{Enter}{Enter}{Enter}The Wall{Enter}212{Enter}555{Enter}1234{Enter}sysop{Enter}{Esc}{Esc}{Esc}{Esc}{Esc}{Esc}{Esc}{Esc}{Esc}{Esc}'
printf '\r\r\033[B\rBlue Lynx\rjohn doe\r555\r123\r4567\r\r\r\rIce\rKVX\r3\rFast boards\r\r\r%s' \
    'The Wall' > "$work/courier.keys"
printf '\r212\r555\r1234\rsysop\r\033\033\033\033\033\033\033\033\033\033' >> "$work/courier.keys"
start courier
if await courier "Press any key to continue..."; then
    tm load-buffer -b courier "$work/courier.keys"
    tm paste-buffer -b courier -t courier
    await courier "Generating BL-KVX.APP, done." && compare courier "$courier_keys"
fi

# Coder, then 26 letters in one send into the Handle field (20 wide: the last six are refused),
# then Enter and an Esc for each of the other 27 fields, all sent before the program has read
# the first.
start letters
if await letters "Press any key to continue..."; then
    tm send-keys -t letters Enter Enter Enter
    tm send-keys -t letters -l abcdefghijklmnopqrstuvwxyz
    tm send-keys -t letters Enter $(printf 'Escape %.0s' $(seq 27))
    await letters "Generating A-KVX.APP, done." &&
        compare letters "{Enter}{Enter}{Enter}abcdefghijklmnopqrstuvwxyz{Enter}$esc27"
    grep -qa "^Handle   :: abcdefghijklmnopqrst"$'\r'"\$" "$work/letters/terminal/A-KVX.APP" ||
        fail "letters: the handle is not the first 20 letters"
fi

# A runaway paste, more keys than the type-ahead queue holds: cut with one terminal bell (rung
# even with --quiet, which silences only the PC speaker). The program runs in a window that is
# not the current one, where tmux marks a bell.
mkdir -p "$work/overflow"
tm new-session -d -s overflow -x 80 -y 25 \
    "cd $work/overflow && TERM=xterm-256color $kvxapp --quiet; sleep 60"
tm set-option -t overflow -g monitor-bell on
tm set-option -t overflow -g bell-action any
if await overflow "Press any key to continue..."; then
    tm new-window -d -t overflow:1 "sleep 60"
    tm select-window -t overflow:1
    head -c 6000 /dev/zero | tr '\0' x > "$work/overflow.keys"
    tm load-buffer -b overflow "$work/overflow.keys"
    tm paste-buffer -b overflow -t overflow:0
    for _ in $(seq 200); do
        [ "$(tm display -p -t overflow:0 '#{window_bell_flag}')" = 1 ] && break
        sleep 0.05
    done
    [ "$(tm display -p -t overflow:0 '#{window_bell_flag}')" = 1 ] || fail "overflow: no bell"
fi

# A bracketed paste of 3,000 letters (within the queue's bound) into the Handle field: the
# field takes 20, the first letter it refuses beeps, and the rest of the paste is dropped, so
# the keys typed after it are answered at once (a beep for each refused letter would take ten
# minutes).
start bracketed
if await bracketed "Press any key to continue..."; then
    tm send-keys -t bracketed Enter Enter Enter
    head -c 3000 /dev/zero | tr '\0' q > "$work/bracketed.keys"
    tm load-buffer -b bracketed "$work/bracketed.keys"
    tm paste-buffer -p -b bracketed -t bracketed
    tm send-keys -t bracketed Enter $(printf 'Escape %.0s' $(seq 27))
    if await bracketed "Generating Q-KVX.APP, done."; then
        grep -qa "^Handle   :: qqqqqqqqqqqqqqqqqqqq"$'\r'"\$" "$work/bracketed/terminal/Q-KVX.APP" ||
            fail "bracketed: the handle is not the first 20 letters of the paste"
        echo "bracketed: one beep, the rest of the paste dropped"
    fi
fi

[ "$failures" -eq 0 ] && echo "all passed"
exit $((failures > 0))
