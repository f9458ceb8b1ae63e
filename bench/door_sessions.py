#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""N applicants at the door at once: each an `ssh -tt` on a pty of its own (80x25, TERM=xterm,
answering the program's terminal questions as xterm does), started together. Reports the time
from each ssh's start to the start-up report on its screen, then, with every session waiting
at the report, the memory (PSS and RSS) of each session's processes on the server (the
program, sshd's two processes of the connection and the login shell that runs the forced
command) and their CPU over a quiet spell.

    door_sessions.py SSHD_PID SECONDS N SSH_COMMAND...
"""
import fcntl
import os
import select
import statistics
import struct
import subprocess
import sys
import termios
import time

REPORT = b"Press any key to continue..."
# What xterm answers to the primary device attributes question, the last of the program's.
DA1_QUESTION, DA1_ANSWER = b"\x1b[c", b"\x1b[?64;1;2;6;9;15;18;21;22c"


def descendants(root):
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                parent = int(f.read().rsplit(")", 1)[1].split()[1])
        except (OSError, IndexError, ValueError):
            continue
        children.setdefault(parent, []).append(int(entry))
    found, todo = [], [root]
    while todo:
        for child in children.get(todo.pop(), []):
            found.append(child)
            todo.append(child)
    return found


def name_of(pid):
    with open(f"/proc/{pid}/comm") as f:
        return f.read().strip()


def memory_kib(pid):
    values = {}
    with open(f"/proc/{pid}/smaps_rollup") as f:
        for line in f:
            key, _, rest = line.partition(":")
            if key in ("Rss", "Pss"):
                values[key] = int(rest.split()[0])
    return values


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime, stime


def main():
    sshd, quiet, count, command = int(sys.argv[1]), float(sys.argv[2]), int(sys.argv[3]), sys.argv[4:]
    sessions = []
    for _ in range(count):
        master, slave = os.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        started = time.monotonic()
        process = subprocess.Popen(command, stdin=slave, stdout=slave, stderr=slave,
                                   start_new_session=True, env={**os.environ, "TERM": "xterm"})
        os.close(slave)
        sessions.append({"master": master, "process": process, "started": started,
                         "seen": b"", "ready": None})
    deadline = time.monotonic() + 120
    while any(s["ready"] is None for s in sessions) and time.monotonic() < deadline:
        waiting = [s["master"] for s in sessions if s["ready"] is None]
        readable, _, _ = select.select(waiting, [], [], 1)
        for session in sessions:
            if session["master"] not in readable:
                continue
            try:
                data = os.read(session["master"], 65536)
            except OSError:
                data = b""
            if not data:
                session["ready"] = float("nan")
                continue
            if DA1_QUESTION in session["seen"][-8:] + data:
                os.write(session["master"], DA1_ANSWER)
            session["seen"] = (session["seen"] + data)[-4096:]
            if REPORT in session["seen"]:
                session["ready"] = time.monotonic() - session["started"]
    times = [s["ready"] for s in sessions if s["ready"] is not None and s["ready"] == s["ready"]]
    if len(times) != count:
        print(f"only {len(times)} of {count} sessions reached the report", file=sys.stderr)
        return 1

    time.sleep(1)  # every session settled at its key wait
    processes = descendants(sshd)
    programs = [p for p in processes if name_of(p) == "kvxapp"]
    daemons = [p for p in processes if name_of(p) == "sshd"]
    # The user's shell that runs the forced command (sh -c) waits beside the program.
    shells = [p for p in processes if p not in programs and p not in daemons]
    memory = {p: memory_kib(p) for p in processes}
    before = {p: cpu_ticks(p) for p in processes}
    time.sleep(quiet)
    used = sum(cpu_ticks(p) - before[p] for p in processes) / os.sysconf("SC_CLK_TCK")

    def per_session(pids, key):
        return sum(memory[p][key] for p in pids) / count / 1024

    print(f"N={count}: first screen median {statistics.median(times) * 1000:.0f} ms, "
          f"slowest {max(times) * 1000:.0f} ms; per session: kvxapp PSS "
          f"{per_session(programs, 'Pss'):.2f} MiB (RSS {per_session(programs, 'Rss'):.2f}), "
          f"sshd PSS {per_session(daemons, 'Pss'):.2f} MiB (RSS {per_session(daemons, 'Rss'):.2f}, "
          f"{len(daemons) // count} processes); CPU waiting "
          f"{100 * used / quiet / count:.3f} % of a core; the shell "
          f"({', '.join(sorted({name_of(p) for p in shells})) or 'none'}) PSS "
          f"{per_session(shells, 'Pss'):.2f} MiB (RSS {per_session(shells, 'Rss'):.2f}); all "
          f"PSS {per_session(processes, 'Pss'):.2f} MiB")
    for session in sessions:
        session["process"].kill()
        session["process"].wait()
        os.close(session["master"])
    return 0


if __name__ == "__main__":
    sys.exit(main())
