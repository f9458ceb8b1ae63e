#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# How many applicants one door holds: N sessions (1, 10 and 50 by default) through a real sshd
# on 127.0.0.1, set up by the shipped recipe (tests/support/door_sshd.sh; needs root, as it
# makes the door's user), all started at once; the time to each one's first screen, and with
# every session waiting at the start-up report, the memory and the CPU per session on the
# server (bench/door_sessions.py).
#   door_bench.sh KVXAPP_BINARY [N...]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tests/support/door_sshd.sh" "$1"
shift
trap door_cleanup EXIT
door_user bench
door_start
for n in "${@:-1 10 50}"; do
    for count in $n; do
        python3 "$here/door_sessions.py" "$sshd_pid" 10 "$count" $(door_ssh_line bench -tt)
    done
done
