#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""kvxapp read's peak resident memory for many files, in each format: application files made
by the program (the README's example, or every field filled to its width: the largest a file
gets), copied to N names,
read at once with the output to /dev/null. The figure of `read --help` is the binary's own.
Needs GNU time (/usr/bin/time).

usage: bench/reader_memory.py KVXAPP [N [typical|full|distinct|random]]    (N: 10000)

typical: the README's example; full: every field filled to its width; distinct: full, and
every text answer different in every file (its end is the file's number); random: full, every
text answer random letters (what the row above has of it is chance). In each, the handle, real
name and time are the file's own."""

import os
import random
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "reader"))
from read_back_test import FIELDS, run_case  # noqa: E402

# The README's example, and every field filled to its width (the largest file there is).
TYPICAL = {"handle": "Blue Lynx", "real_name": "john doe", "voice_area": "555",
           "voice_exchange": "123", "voice_number": "4567", "past_affiliations": "Ice",
           "present_affiliations": "KVX", "reason_1": "Fast boards", "board_1_name": "The Wall",
           "board_1_phone_area": "212", "board_1_phone_exchange": "555",
           "board_1_phone_number": "1234", "board_1_nup": "sysop", "warez_days": "3"}
FULL = {name: ("9" * width if kind == "number" else "x" * width) for name, kind, width in FIELDS}


def varied(data, n):
    """The file with its handle, real name and time of its own, as another applicant's: the
    last five characters of the two names are the file's number."""
    def number_in(match):
        value = match.group(2)
        return match.group(1) + value[:max(0, len(value) - 5)] + b"%05d" % n
    data = re.sub(rb"(Handle   :: |Real Name:: )([^\r]*)", number_in, data)
    return re.sub(rb";  Time: ..:..:..\...", b";  Time: %02d:%02d:%02d.%02d" % (
        n // 6000 % 24, n // 100 % 60, n % 60, n % 100), data)


def all_varied(data, n):
    """Every text answer of its own: each run of x ends in the file's number."""
    return re.sub(rb"(x+)(x{5})", lambda m: m.group(1) + b"%05d" % n, varied(data, n))


def random_answers(data, n):
    """Every text answer random letters, the same for the same file number."""
    letters = random.Random(n)
    return re.sub(rb"x+", lambda m: bytes(letters.choices(b"abcdefghijklmnopqrstuvwxyz",
                                                          k=len(m.group(0)))), varied(data, n))


def peak_kib(arguments, cwd):
    """The peak resident set of one run, in KiB, as GNU time measures it (Python's own wait4
    would count the memory of the Python process it forked from)."""
    with tempfile.NamedTemporaryFile("r") as figure, open(os.devnull, "wb") as null:
        subprocess.run(["/usr/bin/time", "-f", "%M", "-o", figure.name, *arguments], cwd=cwd,
                       stdout=null, check=True)
        return int(figure.read().split()[-1])


def main():
    kvxapp = os.path.abspath(sys.argv[1])
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 10000
    kind_of_file = sys.argv[3] if len(sys.argv) > 3 else "typical"
    answers = TYPICAL if kind_of_file == "typical" else FULL
    vary = {"distinct": all_varied, "random": random_answers}.get(kind_of_file, varied)
    with tempfile.TemporaryDirectory(prefix="kvx-reader-memory-") as work:
        subprocess.run([kvxapp, "--headless", "--keys", run_case("Courier", answers)], cwd=work,
                       check=True, capture_output=True)
        (made,) = os.listdir(work)
        with open(os.path.join(work, made), "rb") as f:
            data = f.read()
        names = [f"A{n:05d}-KVX.APP" for n in range(count)]
        for n, name in enumerate(names):
            with open(os.path.join(work, name), "wb") as f:
                f.write(vary(data, n))
        print(f"{count} {kind_of_file} files of {len(data)} bytes; peak resident memory (KiB):")
        print(f"  read --help         {peak_kib([kvxapp, 'read', '--help'], work)}")
        for form, extra in (("table", []), ("table", ["COLUMNS=1000"]), ("json", []),
                            ("csv", [])):
            command = ["env", *extra, kvxapp, "read", "--format", form, *names]
            label = f"{form} {' '.join(extra)}".strip()
            print(f"  {label:<19} {peak_kib(command, work)}")


if __name__ == "__main__":
    main()
