#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The whole program over ssh on a slow link: an sshd of the test's own on 127.0.0.1 runs the
# program as the door's forced command; between it and the client (`ssh -tt` in tmux) a proxy
# holds every chunk 100 ms each way, a 200 ms round trip. The start-up report shows before the
# terminal's answers are back; the colour mode comes from those answers, which crossed the
# link: TERM=xterm (8 colours, no palette in its terminfo) is all ssh carries, yet the program
# sets palette entries, as tmux answered. Keys typed cross the link into the form, and the
# application file lands in the spool.
#   terminal_ssh_slow_link_test.sh KVXAPP_BINARY
set -u
binary=$(realpath "$1")
support="$(dirname "$0")/../support"
source "$support/tmux_session.sh" slow-ssh
tmux_work=$work
source "$support/door_sshd.sh" "$binary"
proxy_pid=""
trap '[ -n "$proxy_pid" ] && kill "$proxy_pid"; tm kill-server 2>/dev/null; door_cleanup; rm -rf "$tmux_work"' EXIT
await_seconds=20

door_user slow || { echo "useradd failed"; exit 1; }
door_start || exit 1
python3 "$support/delay_proxy.py" "$port" 100 "$work/proxy_port" &
proxy_pid=$!
for _ in $(seq 100); do [ -s "$work/proxy_port" ] && break; sleep 0.05; done
[ -s "$work/proxy_port" ] || { fail "the proxy did not start"; exit 1; }
proxy_port=$(cat "$work/proxy_port")

# Through the proxy: door_ssh_line's port is the sshd's; the one named last counts for ssh.
port_saved=$port
port=$proxy_port
line=$(door_ssh_line slow -tt)
port=$port_saved
# Only TERM crosses ssh; what the client's environment says of colours stays behind.
tm new-session -d -s slow -x 80 -y 25 \
    "env -u COLORTERM TERM=xterm $line; echo status=\$? > $work/ssh.status; sleep 600"
# What the program sends, as it comes out of ssh on the client's side.
tm pipe-pane -o -t slow "cat >> $work/sent"

await slow "Press any key to continue..." || exit 1
tm send-keys -t slow Enter Enter
await slow "Apply as a" || exit 1
tm send-keys -t slow Down Enter
await slow "ALL FIELDS MUST BE COMPLETED!" || exit 1
tm send-keys -t slow -l "xBlue Lynx"
tm send-keys -t slow Home DC Enter
tm send-keys -t slow -l "jane"; tm send-keys -t slow Enter
tm send-keys -t slow -l "555"; tm send-keys -t slow $(printf 'Enter %.0s' $(seq 27))
await slow "Generating BL-KVX.APP, done."
for _ in $(seq 200); do [ -s "$work/ssh.status" ] && break; sleep 0.05; done
grep -q "status=0" "$work/ssh.status" 2>/dev/null ||
    fail "ssh ended with $(cat "$work/ssh.status" 2>/dev/null)"

mapfile -t files < <(find "$work/spool-slow" -maxdepth 1 -type f -name '*-BL-KVX.APP')
if [ "${#files[@]}" -eq 1 ]; then
    grep -qa "Handle   :: Blue Lynx" "${files[0]}" ||
        fail "the keys did not reach the form as typed: $(grep -a Handle "${files[0]}")"
    grep -qa "Real Name:: JANE" "${files[0]}" || fail "the file lacks the real name"
else
    fail "${#files[@]} application files in the spool"
fi

# The questions went out first and the report came without waiting for their answers (in a
# mode that needs none); the palette entries were set only after it, once tmux's answers had
# crossed the link back.
python3 - "$work/sent" <<'CHECK' || fail "the colour mode was not decided from the answers"
import re, sys
sent = open(sys.argv[1], "rb").read()
report = sent.find(b"Press any key to continue...")
asked = sent.find(b"\x1b[c")
if not 0 <= asked < report:
    sys.exit(f"the device attributes asked at {asked}, the report at {report}")
after = sent[report:]
entries = {int(n) for n in re.findall(rb"\x1b\]4;([0-9]+);#[0-9a-f]{6}", after)}
if not set(range(16)) <= entries:
    sys.exit(f"after the report, palette entries {sorted(entries)} set")
CHECK
[ "$failures" -eq 0 ] && echo "over ssh on a 200 ms link: ok"
exit $((failures > 0))
