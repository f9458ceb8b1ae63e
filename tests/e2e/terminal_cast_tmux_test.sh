#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The real binary in a real terminal (tmux) recording the run as an asciicast (--record
# run.cast), from the start-up report to the closing screen: the cast holds exactly the bytes
# the terminal was sent (script(1) keeps them beside it) but the questions asked of it,
# `asciinema cat` gives them back, and `asciinema play` ends on the closing screen.
#   terminal_cast_tmux_test.sh KVXAPP_BINARY
set -u
binary=$(realpath "$1")
source "$(dirname "$0")/../support/tmux_session.sh" cast
for tool in asciinema script python3; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed: skipped"; exit 77; }
done
key() { tm send-keys -t run "$@"; }
# asciinema keeps its settings in a folder of the test's own, whatever HOME is.
asciinema="ASCIINEMA_CONFIG_HOME=$work/asciinema asciinema"
# Waits for file $1 to be written: up to 10 seconds.
await_file() {
    for _ in $(seq 200); do [ -s "$1" ] && return 0; sleep 0.05; done
    fail "$1 was never written"; return 1
}

tm new-session -d -s run -x 80 -y 25 \
    "cd $work && TERM=xterm-256color script -q -e -c '$binary --quiet --record run.cast' sent.log; \
     echo status=\$? > status; sleep 60"
await run "Press any key to continue..." || exit 1
key Enter                  # the report's key
key Enter                  # the title's key
await run "Apply as a" || exit 1
key Escape                 # no role: the closing screen
await_file "$work/status" || exit 1
grep -q "status=0" "$work/status" || fail "exit $(cat "$work/status")"

# The header: asciicast version 2, the pane's size, a start time; then output events only.
python3 - "$work/run.cast" <<'PY' || fail "the cast's lines are not what asciinema reads"
import json, sys, time
lines = open(sys.argv[1], encoding="utf-8").read().splitlines()
header = json.loads(lines[0])
assert header["version"] == 2 and header["width"] == 80 and header["height"] == 25, header
assert abs(header["timestamp"] - time.time()) < 600, header
times = [json.loads(line)[0] for line in lines[1:]]
assert all(json.loads(line)[1] == "o" for line in lines[1:])
assert times == sorted(times) and times[-1] > 0, times[-5:]
PY

tm new-session -d -s cat -x 80 -y 25 "cd $work && $asciinema cat run.cast > played; echo \$? > cat.status; sleep 60"
await_file "$work/cat.status" || exit 1
grep -qx 0 "$work/cat.status" || fail "asciinema cat failed"
# What script saw the program send, between its own first and last lines, against what the
# cast gives back. The questions to the terminal (its colours asked, a palette entry set and asked; the
# cursor's shape, DECRQSS; the device attributes, DA) are not in the cast: played back, the
# viewer's terminal would answer them into the player. script sees the bytes after the
# terminal's own output processing, which is on again once the program has put the terminal
# back (leaving the alternate screen): from there a line feed reaches it as CR LF.
python3 - "$work/sent.log" "$work/played" <<'PY' || fail "asciinema cat does not give back the bytes sent"
import sys
log = open(sys.argv[1], "rb").read()
sent = log[log.index(b"\n") + 1:log.rindex(b"\nScript done")]
asked = sent.index(b"\x1b]10;?")
answered = sent.index(b"\x1b[c", asked) + len(b"\x1b[c")
assert b"\x1b[c" in sent[asked:answered] and b"\x1bP$q" in sent[asked:answered]
sent = sent[:asked] + sent[answered:]
played = open(sys.argv[2], "rb").read()
assert b"\x1b[c" not in played and b"\x1bP$q" not in played
back = played.rindex(b"\x1b[?1049l")
played = played[:back] + played[back:].replace(b"\n", b"\r\n")
if sent != played:
    at = next((i for i, (a, b) in enumerate(zip(sent, played)) if a != b), min(len(sent), len(played)))
    print(f"{len(sent)} bytes sent, {len(played)} played; first difference at {at}:",
          sent[at - 40:at + 40], played[at - 40:at + 40])
    sys.exit(1)
PY

# Played back (idle pauses cut to a tenth of a second), it ends on the closing screen.
tm new-session -d -s play -x 80 -y 25 "cd $work && $asciinema play -i 0.1 run.cast; sleep 60"
await play "KVX Application Generator was coded by Zed Hollow [KVX]."
exit $((failures > 0))
