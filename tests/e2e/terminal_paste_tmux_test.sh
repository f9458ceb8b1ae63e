#!/usr/bin/env bash
# The real binary in a real terminal (tmux): 10,000 characters pasted (bracketed) into the
# Handle field, then the rest of the form typed. The program keeps working and writes the file;
# the handle holds what fitted the keyboard buffer and the field, the rest of the paste is lost.
#   terminal_paste_tmux_test.sh KVXAPP_BINARY
set -u
command -v tmux >/dev/null || { echo "tmux is not installed: skipped"; exit 77; }
kvxapp=$(realpath "$1")
work=$(mktemp -d)
socket="kvx-paste-test-$$"
tm() { tmux -L "$socket" -f /dev/null "$@"; }
cleanup() { tm kill-server 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
screen() { tm capture-pane -p -t paste 2>/dev/null; }
# Waits up to 10 s until the pane shows the text.
await() {
    for _ in $(seq 200); do
        screen | grep -qF -- "$1" && return 0
        sleep 0.05
    done
    fail "never showed '$1'"; screen; exit 1
}

mkdir "$work/cwd"
tm new-session -d -s paste -x 80 -y 25 \
    "cd $work/cwd && TERM=xterm-256color $kvxapp --quiet --cpu 80386 --clock 1991-05-21T09:04:07.02; \
     echo status=\$? > $work/status; sleep 60"

await "Press any key to continue..."
tm send-keys -t paste Enter
sleep 1  # the title fades in before it waits for its key
tm send-keys -t paste Enter
await "Apply as a"
sleep 0.5
tm send-keys -t paste Enter  # Coder
sleep 1

# One Q, then x: whatever part of the paste gets through, the handle's only initial is Q.
{ printf Q; head -c 9999 /dev/zero | tr '\0' x; } > "$work/paste.txt"
tm load-buffer -b big "$work/paste.txt"
tm paste-buffer -p -b big -t paste
await "Qxxxxxxxxxxxxxx"  # the 15 keys the buffer holds at least
sleep 1

# The rest of the form, one key at a time: Enter leaves the handle, Esc each of the other 27.
tm send-keys -t paste Enter
for _ in $(seq 27); do
    tm send-keys -t paste Escape
    sleep 0.1
done
for _ in $(seq 200); do [ -s "$work/status" ] && break; sleep 0.05; done
[ -s "$work/status" ] || { fail "the program did not end"; screen; exit 1; }
grep -q "status=0" "$work/status" || fail "$(cat "$work/status"), expected status=0"
screen | grep -qF "Generating Q-KVX.APP, done." || { fail "no file message"; screen; }

files=$(ls -A "$work/cwd")
[ "$files" = "Q-KVX.APP" ] || fail "files in the directory: $files"
handle=$(grep -a "^Handle   :: " "$work/cwd/Q-KVX.APP" | tr -d '\r')
handle=${handle#Handle   :: }
[[ "$handle" =~ ^Qx{14,19}$ ]] && echo "handle of ${#handle} characters" || fail "handle '$handle': not 15 to 20 characters of the paste"
tail -c 40 "$work/cwd/Q-KVX.APP" | grep -qa "D   A" || fail "the file does not end with its end line"

[ "$failures" -eq 0 ] && echo "all passed"
exit $((failures > 0))
