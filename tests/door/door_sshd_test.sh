#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The door end to end: applicants reach the program through a real sshd on 127.0.0.1 set up by
# the shipped recipe, with `ssh -tt` in tmux, and the group reads the spool with kvxapp read.
# Whole applications, the same handle twice, 20 at once, a client killed in the form, a
# session left alone, commands and forwarding refused, a full spool, no terminal, and a
# terminal that goes away while its hangup signal is ignored; with the fault shim, a spool on a
# file system without unnamed files; and a process of another root with a door user's ID left
# alone.
#   door_sshd_test.sh KVXAPP_BINARY [FAULT_SHIM]
set -u
binary=$(realpath "$1")
shim=${2:+$(realpath "$2")}
support="$(dirname "$0")/../support"
source "$support/tmux_session.sh" door
tmux_work=$work
source "$support/door_sshd.sh" "$binary"
trap 'tm kill-server 2>/dev/null; door_cleanup; rm -rf "$tmux_work"' EXIT
await_seconds=30

door_user one || { echo "useradd failed"; exit 1; }
door_user idle --idle-limit 5s
door_start || exit 1
one_spool="$work/spool-one"

# Waits until file $1 exists: up to 30 seconds.
await_file() {
    local _
    for _ in $(seq 600); do [ -s "$1" ] && return 0; sleep 0.05; done
    fail "$1 never came"; return 1
}

# An applicant in tmux session $1 as door user $2; ssh's status goes to $work/$1.status.
connect() {
    tm new-session -d -s "$1" -x 80 -y 25 \
        "TERM=xterm $(door_ssh_line "$2" -tt); echo status=\$? > $work/$1.status; sleep 600"
}

# The steps of one application, each for every session named: the report's and the title's
# keys, the Courier in the menu, the handle, the real name, a voice area code and the 26
# other fields left as they are.
apply() {
    local handle=$1 s; shift
    for s in "$@"; do await "$s" "Press any key to continue..." && tm send-keys -t "$s" Enter Enter; done
    for s in "$@"; do await "$s" "Apply as a" && tm send-keys -t "$s" Down Enter; done
    for s in "$@"; do
        await "$s" "ALL FIELDS MUST BE COMPLETED!" || continue
        tm send-keys -t "$s" -l "$handle"; tm send-keys -t "$s" Enter
        tm send-keys -t "$s" -l "jane"; tm send-keys -t "$s" Enter
        tm send-keys -t "$s" -l "555"; tm send-keys -t "$s" $(printf 'Enter %.0s' $(seq 27))
    done
    for s in "$@"; do await "$s" "Generating BL-KVX.APP, done." && await_file "$work/$s.status"; done
}

spooled() { find "$1" -maxdepth 1 -type f -name '*-BL-KVX.APP' | sort; }
started=$SECONDS
stage() { echo "-- $1 (at ${SECONDS}s)"; }

stage "one applicant"
# One applicant from the report to the end: one whole file in the spool, the group's to read.
connect first one
apply "Blue Lynx" first
grep -q "status=0" "$work/first.status" || fail "first: ssh ended with $(cat "$work/first.status")"
mapfile -t files < <(spooled "$one_spool")
[ "${#files[@]}" -eq 1 ] || fail "first: ${#files[@]} files in the spool: $(ls -A "$one_spool")"
if [ "${#files[@]}" -ge 1 ]; then
    first_file=${files[0]}
    [[ $(basename "$first_file") =~ ^[0-9]{8}T[0-9]{6}Z-.+-[0-9]+-[0-9]+-BL-KVX\.APP$ ]] ||
        fail "first: the file's name $(basename "$first_file") has no stamp"
    [ "$(stat -c '%a %U' "$first_file")" = "640 ${door_tag}one" ] ||
        fail "first: the file is $(stat -c '%a %U' "$first_file")"
    "$work/bin/kvxapp" read --format json "$one_spool" >"$work/read.json" ||
        fail "first: kvxapp read failed"
    python3 - "$work/read.json" <<'PY' || fail "first: the spool does not read back as typed"
import json, sys
(application,) = json.load(open(sys.argv[1]))
assert application["handle"] == "Blue Lynx", application
assert application["real_name"] == "JANE", application
assert application["voice"] == [555, 0, 0], application
assert application["role"] == "Courier", application
PY
fi
[ -z "$(ls -A "$work/home-${door_tag}one" | grep -v '^\.')" ] ||
    fail "first: the user's home folder was written to: $(ls -A "$work/home-${door_tag}one")"

stage "the same handle again"
# The same handle again: a second file beside the first, which stays as it was.
[ -n "${first_file:-}" ] && cp "$first_file" "$work/first.copy"
connect second one
apply "Blue Lynx" second
mapfile -t files < <(spooled "$one_spool")
[ "${#files[@]}" -eq 2 ] || fail "second: ${#files[@]} files in the spool"
[ -n "${first_file:-}" ] && { cmp -s "$first_file" "$work/first.copy" || fail "second: the first file changed"; }

stage "a client killed"
# A client killed in the middle of the form: no file, and no session left behind.
tm new-session -d -s killed -x 80 -y 25 \
    "echo \$\$ > $work/killed.pid; TERM=xterm exec $(door_ssh_line one -tt)"
if await killed "Press any key to continue..."; then
    tm send-keys -t killed Enter Enter
    await killed "Apply as a" && tm send-keys -t killed Down Enter
    await killed "ALL FIELDS MUST BE COMPLETED!" && tm send-keys -t killed -l "Half Way"
    await killed "Half Way"
    kill -KILL "$(cat "$work/killed.pid")"
    left=""
    for _ in $(seq 100); do
        left=$(door_processes kvxapp)
        [ -z "$left" ] && break
        sleep 0.05
    done
    [ -z "$left" ] || fail "killed: kvxapp still runs 5 s after the client was killed: $left"
    [ -z "$(find "$one_spool" -name '*HW-KVX.APP' -o -name '*.TMP')" ] ||
        fail "killed: left in the spool: $(ls -A "$one_spool")"
fi

stage "a session left alone"
# A session left alone ends by itself, saying so, with nothing written.
connect alone idle
if await alone "Press any key to continue..."; then
    await alone "no key for 5 seconds: the session has ended, and nothing was written" &&
        await_file "$work/alone.status"
    grep -q "status=4" "$work/alone.status" 2>/dev/null ||
        fail "alone: ssh ended with $(cat "$work/alone.status" 2>/dev/null)"
    [ -z "$(ls -A "$work/spool-idle")" ] || fail "alone: the spool holds $(ls -A "$work/spool-idle")"
fi

stage "20 at once"
# 20 applicants at once, all with the same handle: 20 more whole files.
crowd=()
for i in $(seq 20); do crowd+=("crowd$i"); connect "crowd$i" one; done
apply "Blue Lynx" "${crowd[@]}"
for s in "${crowd[@]}"; do
    grep -q "status=0" "$work/$s.status" 2>/dev/null || fail "$s: ssh ended with $(cat "$work/$s.status" 2>/dev/null)"
done
mapfile -t files < <(spooled "$one_spool")
[ "${#files[@]}" -eq 22 ] || fail "crowd: ${#files[@]} files in the spool, not 22"
"$work/bin/kvxapp" read --format csv "$one_spool" >"$work/read.csv" 2>"$work/read.err" ||
    fail "crowd: the spool does not read whole: $(head -3 "$work/read.err")"
[ "$(grep -c ',Blue Lynx,JANE,555,' "$work/read.csv")" -eq 22 ] ||
    fail "crowd: $(grep -c ',Blue Lynx,JANE,555,' "$work/read.csv") rows read back, not 22"

stage "a command"
# A command asked for runs no command: without a terminal the program says it needs one; with
# one, the program runs in its place.
marker="$work/home-${door_tag}one/ran"
output=$($(door_ssh_line one) "touch $marker" 2>&1 </dev/null)
status=$?
[ "$status" -eq 2 ] || fail "command: ssh ended with $status"
[[ $output == *"the application form needs a terminal; connect with ssh -t"* ]] ||
    fail "command: said '$output'"
tm new-session -d -s command -x 80 -y 25 \
    "TERM=xterm $(door_ssh_line one -tt) 'touch $marker'; echo status=\$? > $work/command.status; sleep 600"
await command "Press any key to continue..." && tm send-keys -t command C-c
await_file "$work/command.status"
# Ctrl-C ends the program by its signal, which ssh reports as 255.
grep -qE "status=(130|255)" "$work/command.status" ||
    fail "command -tt: ssh ended with $(cat "$work/command.status")"
[ ! -e "$marker" ] || fail "command: the command ran"

stage "forwarding"
# No forwarding: -L opens a port on the client that reaches nothing; -R is refused.
target=$(door_free_port)
python3 - "$target" "$work/target.log" <<'PY' &
import socket, sys
server = socket.socket()
server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
server.bind(("127.0.0.1", int(sys.argv[1])))
server.listen()
server.settimeout(60)
try:
    connection, _ = server.accept()
    open(sys.argv[2], "w").write("reached\n")
    connection.sendall(b"forwarded\n")
except OSError:
    pass
PY
target_pid=$!
local_port=$(door_free_port)
$(door_ssh_line one -N -L "$local_port:127.0.0.1:$target") </dev/null 2>/dev/null &
forward_pid=$!
python3 - "$local_port" <<'PY' || fail "-L: data came through the forward"
import socket, sys, time
for _ in range(200):  # the client's port opens once it has logged in
    try:
        connection = socket.create_connection(("127.0.0.1", int(sys.argv[1])), timeout=10)
        break
    except OSError:
        time.sleep(0.05)
else:
    sys.exit(0)  # never opened: nothing forwarded either
connection.settimeout(10)
try:
    sys.exit(1 if connection.recv(100) else 0)
except OSError:
    sys.exit(0)
PY
kill "$forward_pid" 2>/dev/null; wait "$forward_pid" 2>/dev/null
grep -q "refused local port forward" "$work/sshd.log" ||
    fail "-L: sshd never refused the forward (was it asked?)"
remote_port=$(door_free_port)
$(door_ssh_line one -N -o ExitOnForwardFailure=yes -R "$remote_port:127.0.0.1:$target") \
    </dev/null 2>"$work/remote.err" &
remote_pid=$!
for _ in $(seq 200); do kill -0 "$remote_pid" 2>/dev/null || break; sleep 0.05; done
if kill -0 "$remote_pid" 2>/dev/null; then
    fail "-R: the client is still connected: the forward was taken"
    kill "$remote_pid"
fi
wait "$remote_pid" 2>/dev/null
grep -q "remote port forwarding failed" "$work/remote.err" ||
    fail "-R: the client said: $(cat "$work/remote.err")"
python3 -c 'import socket, sys; socket.create_connection(("127.0.0.1", int(sys.argv[1])), timeout=5)' \
    "$remote_port" 2>/dev/null && fail "-R: the server listens on the forwarded port"
kill "$target_pid" 2>/dev/null; wait "$target_pid" 2>/dev/null
[ ! -e "$work/target.log" ] || fail "forwarding: the target was reached"

stage "a full spool"
# A spool on a small disk: nearly full, a new session is turned away before the report; with
# room at the start but none left at the end, the form's file is refused and nothing partial
# is left.
if mount -t tmpfs -o size=2m,mode=0750 kvx-door-spool "$one_spool" 2>/dev/null; then
    chown "${door_tag}one" "$one_spool"
    head -c 1500k /dev/zero >"$one_spool/filler"
    tm new-session -d -s full -x 80 -y 25 \
        "TERM=xterm $(door_ssh_line one -tt); echo status=\$? > $work/full.status; sleep 600"
    await full "the group is not taking applications now; please try again later" &&
        await_file "$work/full.status"
    grep -q "status=5" "$work/full.status" || fail "full: ssh ended with $(cat "$work/full.status")"
    screen full | grep -qF "Running on a" && fail "full: the report was shown"
    rm "$one_spool/filler"
    connect filled one
    if await filled "Press any key to continue..."; then
        head -c 4m /dev/zero >"$one_spool/filler" 2>/dev/null
        apply_status=0
        tm send-keys -t filled Enter Enter
        await filled "Apply as a" && tm send-keys -t filled Down Enter
        await filled "ALL FIELDS MUST BE COMPLETED!" && tm send-keys -t filled -l "Blue Lynx" &&
            tm send-keys -t filled $(printf 'Enter %.0s' $(seq 29))
        await filled "Can't write to: BL-KVX.APP?!" && await_file "$work/filled.status"
        grep -q "status=2" "$work/filled.status" ||
            fail "filled: ssh ended with $(cat "$work/filled.status")"
        [ "$(ls -A "$one_spool")" = filler ] || fail "filled: left in the spool: $(ls -A "$one_spool")"
    fi
    umount "$one_spool"
else
    echo "note: tmpfs cannot be mounted here; the full spool is not tried"
fi

stage "ssh -T"
# No terminal at all (ssh -T): the program says so and ends with status 2.
output=$($(door_ssh_line one -T) 2>&1 </dev/null)
status=$?
[ "$status" -eq 2 ] || fail "-T: ssh ended with $status"
[[ $output == *"the application form needs a terminal; connect with ssh -t"* ]] ||
    fail "-T: said '$output'"
# A terminal that cannot show a full screen.
tm new-session -d -s dumb -x 80 -y 25 \
    "TERM=dumb $(door_ssh_line one -tt); echo status=\$? > $work/dumb.status; sleep 600"
await dumb "the application form needs a full-screen terminal" &&
    await_file "$work/dumb.status"
grep -q "status=2" "$work/dumb.status" 2>/dev/null ||
    fail "TERM=dumb: ssh ended with $(cat "$work/dumb.status" 2>/dev/null)"

stage "a terminal gone, its hangup signal ignored"
# The end of the terminal alone (its reads fail) ends the run at once, with nothing written:
# here in tmux, its pane closed under a program that ignores SIGHUP.
mkdir -m 0700 "$work/spool-gone"
tm new-session -d -s gone -x 80 -y 25 \
    "trap '' HUP; echo \$\$ > $work/gone.pid; TERM=xterm exec $work/bin/kvxapp --spool $work/spool-gone"
if await gone "Press any key to continue..."; then
    tm send-keys -t gone Enter Enter
    await gone "Apply as a" && tm send-keys -t gone Down Enter
    await gone "ALL FIELDS MUST BE COMPLETED!" && tm send-keys -t gone -l "Gone Away"
    await gone "Gone Away"
    gone_pid=$(cat "$work/gone.pid")
    tm kill-session -t gone
    for _ in $(seq 100); do kill -0 "$gone_pid" 2>/dev/null || break; sleep 0.05; done
    kill -0 "$gone_pid" 2>/dev/null && { fail "gone: kvxapp still runs 5 s after its terminal went"; kill "$gone_pid"; }
    [ -z "$(ls -A "$work/spool-gone")" ] || fail "gone: the spool holds $(ls -A "$work/spool-gone")"
fi

stage "a spool without unnamed files"
# Where the file system has no files without a name (NFS), the file is made under a temporary
# name and linked to its own when complete: the same whole file, and no temporary left.
if [ -n "$shim" ]; then
    mkdir -m 0700 "$work/spool-named"
    tm new-session -d -s named -x 80 -y 25 \
        "LD_PRELOAD=$shim KVX_FAULT_UNNAMED=EOPNOTSUPP \
         ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0 TERM=xterm \
         $work/bin/kvxapp --spool $work/spool-named; echo status=\$? > $work/named.status; sleep 600"
    apply "Blue Lynx" named
    grep -q "status=0" "$work/named.status" 2>/dev/null ||
        fail "named: ended with $(cat "$work/named.status" 2>/dev/null)"
    mapfile -t files < <(ls -A "$work/spool-named")
    [[ ${#files[@]} -eq 1 && ${files[0]} == *-BL-KVX.APP ]] ||
        fail "named: the spool holds ${files[*]}"
    "$work/bin/kvxapp" read "$work/spool-named" >/dev/null || fail "named: the file is not whole"
    [ "$(stat -c %a "$work/spool-named/${files[0]}")" = 640 ] || fail "named: not mode 0640"
fi

stage "another root's user of the same ID"
# Another root on the machine (a CI run's chroot with a door test of its own) gives its own
# users the same IDs: a process there with this door user's ID is none of this door's, and the
# cleanup must not kill it (it ended other runs' sessions in the middle of the form).
one_uid=$(id -u "${door_tag}one")
mkdir -m 0755 "$work/other-root"
python3 -c 'import os, sys, time; os.chroot(sys.argv[1]); os.setuid(int(sys.argv[2])); time.sleep(60)' \
    "$work/other-root" "$one_uid" &
other_pid=$!
for _ in $(seq 100); do
    grep -qE "^Uid:\s+$one_uid\s" "/proc/$other_pid/status" 2>/dev/null && break
    sleep 0.05
done
grep -qE "^Uid:\s+$one_uid\s" "/proc/$other_pid/status" 2>/dev/null ||
    fail "other root: the process in another root never took the door user's ID"
[[ " $(door_processes) " == *" $other_pid "* ]] &&
    fail "other root: a process of another root with the door user's ID counts as the door's"
kill "$other_pid" 2>/dev/null; wait "$other_pid" 2>/dev/null

# Every session has ended by now, or is ending: a busy machine (a sanitizer's build, under
# load) may take a moment to take the last ones down, so this waits a bounded while.
for _ in $(seq 100); do [ -z "$(door_processes kvxapp)" ] && break; sleep 0.1; done
left=$(door_processes kvxapp)
if [ -n "$left" ]; then
    fail "sessions left running 10 s after the last stage: $left"
    for pid in $left; do tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null; echo; done
fi
if [ "$failures" -ne 0 ]; then
    echo "--- sshd's log"; tail -40 "$work/sshd.log"
fi
[ "$failures" -eq 0 ] && echo "door through sshd: ok"
exit $((failures > 0))
