#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
# Asks the terminal on standard input and output for the colours of its palette entries 0 to 15
# and its foreground and background (OSC 4, 10, 11), ends with a Primary DA request, and
# writes the answers, one a line, to FILE (written whole, under a temporary name first).
#   terminal_colours.py FILE
import os
import re
import select
import sys
import termios
import time
import tty

fd = sys.stdin.fileno()
saved = termios.tcgetattr(fd)
tty.setraw(fd)
questions = b"".join(b"\x1b]4;%d;?\x1b\\" % i for i in range(16))
os.write(1, questions + b"\x1b]10;?\x1b\\\x1b]11;?\x1b\\\x1b[c")
heard = b""
until = time.monotonic() + 5
while time.monotonic() < until and not re.search(rb"\x1b\[\?[0-9;]*c", heard):
    ready, _, _ = select.select([fd], [], [], max(0.0, until - time.monotonic()))
    if ready:
        heard += os.read(fd, 4096)
termios.tcsetattr(fd, termios.TCSADRAIN, saved)
answers = re.findall(rb"\x1b\](1?[0-9];[^\x07\x1b]*)", heard)
with open(sys.argv[1] + ".part", "wb") as out:
    out.write(b"".join(a + b"\n" for a in answers))
os.rename(sys.argv[1] + ".part", sys.argv[1])
