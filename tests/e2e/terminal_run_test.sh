#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The whole program in a real terminal (tmux), from the start-up report to the application
# file, and Ctrl-C during the title at 80x24: keys in with send-keys, the screen read with
# capture-pane.
#   terminal_run_test.sh KVXAPP_BINARY
set -u
binary=$(realpath "$1")
source "$(dirname "$0")/../support/tmux_session.sh" e2e
# Keys go in as fast as tmux sends them: the program takes them as it is ready for them.
type_text() { tm send-keys -t run -l -- "$1"; }
key() { tm send-keys -t run "$@"; }

tm new-session -d -s run -x 80 -y 50 \
    "cd $work && stty -a > before; TERM=xterm-256color $binary --quiet; echo status=\$? > status; \
     stty -a > after; sleep 60"

await run "Press any key to continue..." || exit 1
screen run | grep -qF "Running on a 80" || fail "no processor line"
key Enter                  # the report's key
key Enter                  # the title's key, typed ahead while the title fades in
await run "Apply as a" || exit 1
screen run | grep -qF "Courier" || fail "the menu shows no Courier"
key Down
key Enter
await run "ALL FIELDS MUST BE COMPLETED!" || exit 1
type_text "Blue Lynx"; key Enter
type_text "jane"; key Enter
await run "JANE"
type_text "555"; key Enter
key $(printf 'Enter %.0s' $(seq 26))  # the 26 fields from the voice exchange on
await run "Generating BL-KVX.APP, done." || exit 1
for _ in $(seq 100); do [ -s "$work/after" ] && break; sleep 0.05; done

grep -q "status=0" "$work/status" || fail "exit $(cat "$work/status")"
cmp -s "$work/before" "$work/after" || fail "stty settings changed"
[ "$(tm display -p -t run '#{alternate_on}')" = 0 ] || fail "still on the alternate screen"
screen run | head -1 | grep -qF "KVX Application Generator was coded by Zed Hollow [KVX]." ||
    fail "no credits bar on the top row"
file="$work/BL-KVX.APP"
[ -f "$file" ] || fail "no application file"
grep -qa "Real Name:: JANE" "$file" || fail "the file lacks the real name"
grep -qa "Voice    :: (555) 0  -0   " "$file" || fail "the file lacks the voice area code"
grep -qa "Warez Access  :: 0 days" "$file" || fail "the Courier's days line is missing"

# At 80x24, the usual default size: the title at half height with its words, its last row cut
# for the size message. Ctrl-C there leaves no more of the 50-row picture in the shell than the
# pane shows (nothing in its scrollback), and the settings as before.
rm -f "$work/before" "$work/after" "$work/status"
# The pane's shell traps Ctrl-C, which the terminal sends it as well as the program, so that
# it lives on to write the program's status.
tm new-session -d -s small -x 80 -y 24 \
    "trap : INT; cd $work && stty -a > before; TERM=xterm-256color $binary --quiet; echo status=\$? > status; \
     stty -a > after; sleep 60"
if await small "Press any key to continue..."; then
    tm send-keys -t small Enter
    await small "[KVX]" && await small "The terminal is 80x24; kvxapp needs 80x25."
    tm send-keys -t small C-c
    for _ in $(seq 100); do [ -s "$work/after" ] && break; sleep 0.05; done
    grep -q "status=130" "$work/status" || fail "80x24: exit $(cat "$work/status")"
    cmp -s "$work/before" "$work/after" || fail "80x24: stty settings changed"
    history=$(tm display -p -t small '#{history_size}')
    [ "$history" -le 1 ] || fail "80x24: $history lines of the picture went into the scrollback"
fi

# A file size limit of 0 (ulimit -f): the application file's write fails as a full disk's does
# (the console says so, status 2), nothing is left in the directory, the terminal is put back.
mkdir "$work/limited"
rm -f "$work/before" "$work/after" "$work/status"
tm new-session -d -s limited -x 80 -y 25 \
    "cd $work/limited && stty -a > ../before; (ulimit -f 0; TERM=xterm exec $binary --quiet); \
     echo status=\$? > ../status; stty -a > ../after; sleep 60"
if await limited "Press any key to continue..."; then
    tm send-keys -t limited Enter Enter
    await limited "Apply as a" && tm send-keys -t limited Down Enter
    await limited "ALL FIELDS MUST BE COMPLETED!" &&
        tm send-keys -t limited -l "Blue Lynx" && tm send-keys -t limited $(printf 'Enter %.0s' $(seq 29))
    for _ in $(seq 200); do [ -s "$work/after" ] && break; sleep 0.05; done
    grep -q "status=2" "$work/status" || fail "ulimit -f 0: exit $(cat "$work/status")"
    tm capture-pane -p -t limited | grep -q "Can't write to: BL-KVX.APP?!" ||
        fail "ulimit -f 0: no message that the file could not be written"
    [ -z "$(ls -A "$work/limited")" ] || fail "ulimit -f 0: left behind: $(ls -A "$work/limited")"
    cmp -s "$work/before" "$work/after" || fail "ulimit -f 0: stty settings changed"
    [ "$(tm display -p -t limited '#{alternate_on}')" = 0 ] || fail "ulimit -f 0: still on the alternate screen"
fi

# A terminal with no line-drawing set (sun) in a locale that is not UTF-8: one line that says
# so, status 2, the terminal untouched.
tm new-session -d -s nolines -x 80 -y 25 \
    "cd $work && LANG=C LC_ALL=C TERM=sun $binary --quiet; echo status=\$? > nolines; sleep 60"
for _ in $(seq 100); do [ -s "$work/nolines" ] && break; sleep 0.05; done
grep -q "status=2" "$work/nolines" 2>/dev/null || fail "no lines: exit $(cat "$work/nolines" 2>/dev/null)"
tm capture-pane -p -t nolines | grep -q "TERM=sun draws no lines in ANSI_X3.4-1968; use a UTF-8 locale" ||
    fail "no lines: no message"
[ "$(tm display -p -t nolines '#{alternate_on}')" = 0 ] || fail "no lines: the alternate screen"

[ "$failures" -eq 0 ] && echo "terminal run: ok"
exit $((failures > 0))
