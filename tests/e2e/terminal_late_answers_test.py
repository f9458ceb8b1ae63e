# SPDX-License-Identifier: GPL-2.0-or-later
# The whole run on a pseudo-terminal whose terminal, played here, answers the questions asked at
# the start (colours, palette, DA, XTVERSION, cursor shape) slowly, its answers coming between
# the keys typed 20 ms apart: once all in within the second the program waits for them, once
# with the last of them after it. Every key counts (an Enter or Esc for each of the Courier's 29
# fields) and the application file must show what was typed, no answer's byte in it.
#   terminal_late_answers_test.py KVXAPP_BINARY
import fcntl
import os
import pty
import shutil
import select
import signal
import struct
import sys
import tempfile
import termios
import time

binary = os.path.realpath(sys.argv[1])

ANSWERS = (
    [b"\x1b]10;rgb:aaaa/aaaa/aaaa\x1b\\", b"\x1b]11;rgb:0000/0000/0000\x1b\\"]
    + [b"\x1b]4;%d;rgb:%02x%02x/0000/0000\x1b\\" % (i, i, i) for i in range(256)]
    + [b"\x1b]4;1;rgb:aaaa/0000/0000\x1b\\", b"\x1b[>41;379;0c", b"\x1bP>|XTerm(379)\x1b\\",
       b"\x1bP1$r2 q\x1b\\", b"\x1b[?64;1;2;6;22c"]
)

# The report's key, the title's, the Courier, the handle with a stray first letter that Home and
# Del take away, the real name, the area code, then Esc twice (Esc goes on like Enter) and an
# Enter for each of the other 25 fields.
KEYS = (
    [b"\r", b"\r", b"\x1b[B", b"\r"]
    + [bytes([c]) for c in b"xBlue Lynx"]
    + [b"\x1b[H", b"\x1b[3~", b"\r"]
    + [bytes([c]) for c in b"jane"]
    + [b"\r", b"5", b"5", b"5", b"\x1b", b"\x1b"]
    + [b"\r"] * 25
)


def run(keys_per_answers):
    """keys_per_answers: how many of the keys carry the answers, spread over them evenly."""
    work = tempfile.mkdtemp()
    pid, fd = pty.fork()
    if pid == 0:
        os.chdir(work)
        os.environ["TERM"] = "xterm-256color"
        os.execv(binary, [binary, "--quiet"])
    try:
        return play(pid, fd, work, keys_per_answers)
    finally:
        try:
            if os.waitpid(pid, os.WNOHANG) == (0, 0):  # still running: the run failed
                os.kill(pid, signal.SIGKILL)
                os.waitpid(pid, 0)
        except ChildProcessError:  # ended and waited for
            pass
        os.close(fd)
        shutil.rmtree(work)


def play(pid, fd, work, keys_per_answers):
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    shown = b""

    def read_for(seconds):
        nonlocal shown
        end = time.monotonic() + seconds
        while (left := end - time.monotonic()) > 0:
            if not select.select([fd], [], [], left)[0]:
                return
            try:
                data = os.read(fd, 65536)
            except OSError:  # the program has ended
                return
            if not data:
                return
            shown += data

    for _ in range(200):  # the questions: at most 10 s
        if b"\x1b[c" in shown:
            break
        read_for(0.05)
    else:
        return "never asked the terminal"
    groups = [[] for _ in range(keys_per_answers)]
    for i, answer in enumerate(ANSWERS):
        groups[i * keys_per_answers // len(ANSWERS)].append(answer)
    for i, key in enumerate(KEYS):
        os.write(fd, key)
        if i < len(groups):
            os.write(fd, b"".join(groups[i]))
        read_for(0.02)  # a person's pace
    name = os.path.join(work, "BL-KVX.APP")
    for _ in range(200):  # the file: at most 10 s
        if os.path.exists(name) and b"Generating BL-KVX.APP, done." in shown:
            break
        read_for(0.05)
    else:
        return "the run did not end: a key lost"
    status = os.waitpid(pid, 0)[1]
    if status != 0:
        return "exit status %d" % os.waitstatus_to_exitcode(status)
    text = open(name, "rb").read()
    for line in [b"Handle   :: Blue Lynx\r", b"Real Name:: JANE\r", b"Voice    :: (555) 0  -0   ",
                 b"Data     :: (0  ) 0  -0   ", b"Warez Access  :: 0 days"]:
        if line not in text:
            return "the file lacks %r: %r" % (line, text)
    if b"rgb" in text or b"XTerm" in text:
        return "an answer typed into the file: %r" % text
    return None


failures = 0
for name, keys_per_answers in [("the answers in within the second", 30),
                               ("the last answers after the second", len(KEYS))]:
    problem = run(keys_per_answers)
    print("%s: %s" % (name, problem or "ok"))
    failures += problem is not None
sys.exit(1 if failures else 0)
