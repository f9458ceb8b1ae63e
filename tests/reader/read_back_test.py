#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""kvxapp read against the real program's files: every answer typed in a headless run comes
back, field by field, through the JSON (Python's json) and the CSV (Python's csv); the table
fits the terminal's width; files that are not application files are reported by name and line
while the others are still read.

usage: read_back_test.py KVXAPP"""

import csv
import io
import json
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

KVXAPP = None
CLOCK = "1991-05-21T09:04:07.02"
ROLES = ["Coder", "Courier", "Crackist", "ANSI Artist", "VGA Artist", "Distro Site", "Supplier",
         "Other"]
# The form's fields in the order the form visits them, with their widths.
TEXT, NUMBER = "text", "number"
FIELDS = ([("handle", TEXT, 20), ("real_name", TEXT, 20)] +
          [(f"{phone}_{part}", NUMBER, width) for phone in ("voice", "data")
           for part, width in (("area", 3), ("exchange", 3), ("number", 4))] +
          [("past_affiliations", TEXT, 30), ("present_affiliations", TEXT, 30),
           ("warez_days", NUMBER, 1)] +
          [(f"reason_{n}", TEXT, 47) for n in (1, 2, 3)] +
          [(f"board_{n}_{part}", kind, width) for n in (1, 2, 3)
           for part, kind, width in (("name", TEXT, 20), ("phone_area", NUMBER, 3),
                                     ("phone_exchange", NUMBER, 3), ("phone_number", NUMBER, 4),
                                     ("nup", TEXT, 15))])


def run_case(role, answers):
    """(role, {field: typed}) -> the key script of a whole run; fields left out are empty."""
    keys = "{Enter}{Enter}" + "{Down}" * (ROLES.index(role)) + "{Enter}"
    for name, kind, width in FIELDS:
        if name == "warez_days" and role != "Courier":
            continue
        typed = answers.get(name, "")
        assert len(typed) <= width, name
        keys += typed.replace("{", "{{") + "{Enter}"
    return keys


def expected_value(name, kind, typed):
    """What the file says the applicant typed, as the reader gives it back."""
    if kind == NUMBER:
        found = re.match(r"-?\d+", typed)
        return int(found.group()) if found else 0
    if name == "real_name" or name.endswith("_nup"):
        typed = re.sub("[a-z]+", lambda m: m.group().upper(), typed)
    if name.startswith("reason_") or name.endswith(("_name", "_nup")) and name != "real_name":
        typed = typed.rstrip(" ")  # the padding blanks of a bracketed answer are not kept
    return typed


FULL = {"handle": "H" * 19 + "z", "real_name": "abcdefghijklmnopqrst",
        "past_affiliations": "P" * 30, "present_affiliations": "Q" * 29 + "!",
        "reason_1": "r" * 47, "reason_2": "s" * 46 + ".", "reason_3": "0123456789" * 4 + "abcdefg",
        **{f"board_{n}_name": f"Board{n}".ljust(19, "_") + "|" for n in (1, 2, 3)},
        **{f"board_{n}_nup": "nup" * 5 for n in (1, 2, 3)}}
LARGEST = {name: "9" * width for name, kind, width in FIELDS if kind == NUMBER}
SMALLEST = {name: "-" + "9" * (width - 1) if width > 1 else "0"
            for name, kind, width in FIELDS if kind == NUMBER}

# role, cpu, the answers typed
CASES = [
    ("Coder", "80386", {"handle": "Blue Lynx", "real_name": "john doe", "voice_area": "555",
                        "voice_exchange": "123", "voice_number": "4567", "past_affiliations": "Ice",
                        "present_affiliations": "KVX", "reason_1": "Fast boards",
                        "board_1_name": "The Wall", "board_1_phone_area": "212",
                        "board_1_phone_exchange": "555", "board_1_phone_number": "1234",
                        "board_1_nup": "sysop"}),
    ("Courier", "80486", {"handle": "Zoë Müller", "real_name": "josé müller", "warez_days": "9",
                          "reason_2": "für élite, naïve", "board_2_name": "Café Über",
                          "board_2_nup": "mañana"}),
    ("Crackist", "8086", {}),  # every field empty
    ("ANSI Artist", "80286", {**FULL, **LARGEST}),
    ("VGA Artist", "80486", {**SMALLEST, "handle": "Minus One", "warez_days": "5"}),
    ("Distro Site", "80386", {"handle": "\"Quote\", Comma", "real_name": "o'brien; {x}",
                              "past_affiliations": "a,b,\"c\"", "reason_1": "  two blanks first",
                              "reason_3": "ends in blanks   ", "board_3_name": " ╔═╗ ─═ ∙·",
                              "voice_area": "1-2", "data_area": "-", "data_number": "007"}),
    ("Supplier", "80286", {"handle": "é", "board_1_phone_area": "0", "board_1_nup": "ü-é"}),
    ("Other", "8086", {"handle": "Ω≈π ñ ½ £", "present_affiliations": "░▒▓█ ☺ ♥",
                       # the glyphs of the control codes that are not keys of the form
                       "reason_1": "☻♦♣♠♂♀♫☼►◄↕‼¶§▬↨↑↓∟↔▲▼⌂"}),
    ("Courier", "80386", {"handle": "No Days", "warez_days": "-"}),
]


def kvxapp(*arguments, env=None, cwd=None):
    return subprocess.run([KVXAPP, *arguments], capture_output=True, timeout=60, cwd=cwd,
                          env={**os.environ, **(env or {})})


class ReadBack(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.TemporaryDirectory(prefix="kvx-read-back-")
        cls.files = []
        for number, (role, cpu, answers) in enumerate(CASES):
            directory = os.path.join(cls.work.name, f"run{number}")
            os.mkdir(directory)
            run = kvxapp("--headless", "--cpu", cpu, "--clock", CLOCK, "--keys",
                         run_case(role, answers), cwd=directory)
            assert run.returncode == 0, (role, run.stderr)
            (name,) = os.listdir(directory)
            cls.files.append(os.path.join(f"run{number}", name))

    @classmethod
    def tearDownClass(cls):
        cls.work.cleanup()

    def read(self, *arguments, env=None):
        return kvxapp("read", *arguments, env=env, cwd=self.work.name)

    def expected_row(self, number):
        """The CSV's row of a run: every field, flattened, as text."""
        role, cpu, answers = CASES[number]
        row = {"file": self.files[number], "role": role, "date": "1991-05-21",
               "system": cpu, "program": "KVX_APP_GEN v1.0"}
        for name, kind, width in FIELDS:
            row[name] = str(expected_value(name, kind, answers.get(name, "")))
        if role != "Courier":
            row["warez_days"] = ""
        return row

    def test_json_gives_back_every_answer_typed(self):
        run = self.read("--format", "json", *self.files)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual(run.stderr, b"")
        applications = json.loads(run.stdout.decode("utf-8"))
        self.assertEqual(len(applications), len(CASES))
        for number, got in enumerate(applications):
            role, cpu, answers = CASES[number]
            with self.subTest(role=role, answers=answers):
                value = {name: expected_value(name, kind, answers.get(name, ""))
                         for name, kind, width in FIELDS}
                self.assertEqual(list(got), ["file", "role", "date", "time", "system", "program",
                                             "handle", "real_name", "voice", "data",
                                             "past_affiliations", "present_affiliations",
                                             "reasons", "boards", "warez_days"])
                self.assertEqual(got["file"], self.files[number])
                self.assertEqual(got["role"], role)
                self.assertEqual(got["date"], "1991-05-21")
                self.assertRegex(got["time"], r"^09:0[4-9]:\d\d\.\d\d$")
                self.assertEqual(got["system"], cpu)
                self.assertEqual(got["program"], "KVX_APP_GEN v1.0")
                for name in ("handle", "real_name", "past_affiliations", "present_affiliations"):
                    self.assertEqual(got[name], value[name], name)
                for phone in ("voice", "data"):
                    self.assertEqual(got[phone], [value[f"{phone}_{part}"]
                                                  for part in ("area", "exchange", "number")])
                self.assertEqual(got["reasons"], [value[f"reason_{n}"] for n in (1, 2, 3)])
                self.assertEqual(got["boards"], [
                    {"name": value[f"board_{n}_name"],
                     "phone": [value[f"board_{n}_phone_{part}"]
                               for part in ("area", "exchange", "number")],
                     "nup": value[f"board_{n}_nup"]} for n in (1, 2, 3)])
                self.assertEqual(got["warez_days"],
                                 value["warez_days"] if role == "Courier" else None)

    def test_csv_gives_back_every_answer_typed(self):
        run = self.read("--format=csv", *self.files)
        self.assertEqual(run.returncode, 0, run.stderr)
        text = run.stdout.decode("utf-8")
        self.assertTrue(text.endswith("\r\n"))
        rows = list(csv.DictReader(io.StringIO(text, newline=""), strict=True))
        self.assertEqual(len(rows), len(CASES))
        for number, got in enumerate(rows):
            with self.subTest(role=CASES[number][0], answers=CASES[number][2]):
                expected = self.expected_row(number)
                del got["time"]
                self.assertEqual(got, expected)

    def test_the_table_fits_the_width_and_shows_the_files_in_order(self):
        for width in (40, 80, 200, 3000):
            with self.subTest(width=width):
                run = self.read(*self.files, env={"COLUMNS": str(width)})
                self.assertEqual(run.returncode, 0, run.stderr)
                lines = run.stdout.decode("utf-8").splitlines()
                self.assertEqual(len(lines), 2 + len(CASES))
                self.assertTrue(lines[0].startswith("File  "))
                self.assertTrue(set(lines[1]) <= {"─", " "})
                for line, name in zip(lines[2:], self.files):
                    self.assertLessEqual(len(line), width)
                    self.assertTrue(line.startswith(name + "  "), line)
                if width == 3000:
                    self.assertIn("☻♦♣♠♂♀♫☼►◄↕‼¶§▬↨↑↓∟↔▲▼⌂", lines[2 + 7])
                    self.assertIn("Reason 3", lines[0])
        # Not a terminal and no COLUMNS: 80.
        env = {k: v for k, v in os.environ.items() if k != "COLUMNS"}
        run = subprocess.run([KVXAPP, "read", *self.files], capture_output=True, cwd=self.work.name,
                             env=env, timeout=60)
        widths = [len(line) for line in run.stdout.decode("utf-8").splitlines()]
        self.assertLessEqual(max(widths), 80)
        self.assertGreater(max(widths), 60)

    def test_bad_files_are_named_with_their_line_and_the_others_still_read(self):
        work = self.work.name
        with open(os.path.join(work, self.files[0]), "rb") as f:
            good = f.read()
        lines = good.split(b"\r\n")

        def write(name, data):
            with open(os.path.join(work, name), "wb") as f:
                f.write(data)
            return name

        random.seed(26)
        bad = [
            (write("CUT.APP", b"\r\n".join(lines[:21]) + b"\r\n"),
             "CUT.APP:22: expected \"Past    Affiliations:: \" and up to 30 characters, "
             "found the end of the file"),
            (write("DATE.APP", good.replace(b"05/21/1991", b"05/32/1991")),
             "DATE.APP:11: expected a date from 1980 to 2099 that exists, as MM/DD/YYYY"),
            (write("VOICE.APP", good.replace(b"(555) 123-4567", b"(5555) 123-4567")),
             "VOICE.APP:19: expected \"Voice    :: (AAA) EEE-NNNN\", the numbers padded to "
             "3, 3 and 4 places"),
            (write("EMPTY.APP", b""),
             "EMPTY.APP:1: expected line 1 of the program's \"kvx\" banner, found the end of "
             "the file"),
            (write("PICTURE.PNG", b"\x89PNG\r\n\x1a\n" + bytes(range(256))),
             "PICTURE.PNG:1: expected line 1 of the program's \"kvx\" banner"),
            (write("NOISE.BIN", bytes(random.randrange(256) for _ in range(5000))), None),
            (write("BIG.APP", good + b" " * 65536), "BIG.APP: larger than 64 KiB: not read"),
            ("/dev/zero", "/dev/zero: a device or a pipe, not an application file"),
            ("MISSING.APP", "MISSING.APP: No such file or directory"),
            (write(b"BAD-\xff.APP".decode("utf-8", "surrogateescape"), b"x\r\n"),
             "BAD-\ufffd.APP:1: expected line 1 of the program's \"kvx\" banner"),
        ]
        names = [self.files[0]] + [name for name, _ in bad] + [self.files[1]]
        for form in ("json", "table"):
            run = self.read("--format", form, *names)
            self.assertEqual(run.returncode, 2)
            messages = run.stderr.decode("utf-8").splitlines()
            self.assertEqual(len(messages), len(bad))
            for message, (name, expected) in zip(messages, bad):
                if expected:
                    self.assertEqual(message, expected)
                else:
                    self.assertRegex(message, "^" + re.escape(name) + r":1: expected ")
            if form == "json":
                read = json.loads(run.stdout)
                self.assertEqual([a["file"] for a in read], [self.files[0], self.files[1]])

    def test_a_folder_gives_its_application_files_oldest_first(self):
        folder = os.path.join(self.work.name, "spool")
        os.mkdir(folder)
        # Written in this order, a second apart; the names sort the other way.
        copies = [("3-B-KVX.APP", 1), ("2-a-kvx.app", 0), ("1-C-KVX.APP", 1)]
        for at, (name, source) in enumerate(copies):
            path = os.path.join(folder, name)
            shutil.copy(os.path.join(self.work.name, self.files[source]), path)
            os.utime(path, (1_800_000_000 + at, 1_800_000_000 + at))
        for other in ("KVX$0001.TMP", "notes.txt", ".9-X-KVX.APP"):
            with open(os.path.join(folder, other), "w") as f:
                f.write("not an application\n")
        os.mkdir(os.path.join(folder, "empty"))
        run = self.read("--format", "json", "spool", "spool/empty")
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual([a["file"] for a in json.loads(run.stdout)],
                         ["spool/" + name for name, _ in copies])

    def test_a_bad_command_line_is_refused(self):
        for arguments, message in [
            ((), "kvxapp: read: name the application files to read (as ./*-KVX.APP)"),
            (("--format", "xml", "X"), "kvxapp: read: --format xml: expected table, json or csv"),
            (("--format",), "kvxapp: read: --format needs table, json or csv"),
            (("--colour", "X"), "kvxapp: read: unknown option --colour (kvxapp read --help "
                                "lists them)"),
        ]:
            with self.subTest(arguments):
                run = self.read(*arguments)
                self.assertEqual(run.returncode, 2)
                self.assertEqual(run.stderr.decode(), message + "\n")
                self.assertEqual(run.stdout, b"")
        # Output that cannot be written is a failure, said so.
        for arguments in (("--help",), ("--format", "json", self.files[0])):
            with self.subTest(arguments), open("/dev/full", "wb") as full:
                run = subprocess.run([KVXAPP, "read", *arguments], stdout=full,
                                     stderr=subprocess.PIPE, cwd=self.work.name, timeout=60)
                self.assertEqual(run.returncode, 1)
                self.assertEqual(run.stderr.decode(), "kvxapp: read: cannot write the output: "
                                 "No space left on device\n")
        # Under a file size limit (1 KiB) the output's write fails, said so; no SIGXFSZ.
        run = subprocess.run(["sh", "-c", 'ulimit -f 1; exec "$0" read --format json "$@" > out',
                              KVXAPP, *self.files], capture_output=True, cwd=self.work.name,
                             timeout=60)
        self.assertEqual(run.returncode, 1)
        self.assertEqual(run.stderr.decode(), "kvxapp: read: cannot write the output: "
                         "File too large\n")
        run = self.read("--help")
        self.assertEqual(run.returncode, 0)
        self.assertTrue(run.stdout.startswith(b"Usage: kvxapp read [--format table|json|csv]"))
        # After --, a name that looks like an option is a file's.
        run = self.read("--format", "csv", "--", "--help")
        self.assertEqual(run.returncode, 2)
        self.assertEqual(run.stderr.decode(), "--help: No such file or directory\n")
        self.assertTrue(run.stdout.startswith(b"file,role,date,time,"))

    def test_names_reach_the_terminal_escaped_and_the_table_stays_aligned(self):
        """A name's control characters would set the title, clear the screen or forge a line."""
        work = self.work.name
        with open(os.path.join(work, self.files[0]), "rb") as f:
            good = f.read()
        hostile = {"\x1b]0;owned\a-KVX.APP": "\\033]0;owned\\a-KVX.APP",
                   "\x1b[2J-KVX.APP": "\\033[2J-KVX.APP",
                   "X\nBL-KVX.APP  Courier-KVX.APP": "X\\nBL-KVX.APP  Courier-KVX.APP"}
        for name in hostile:
            with open(os.path.join(work, name), "wb") as f:
                f.write(good)
        with open(os.path.join(work, "\x1b[31mBAD.APP"), "wb") as f:
            f.write(b"x\r\n")
        run = self.read(*hostile, "\x1b[31mBAD.APP", env={"COLUMNS": "100"})
        self.assertEqual(run.returncode, 2)
        self.assertEqual(run.stderr.decode(), "\\033[31mBAD.APP:1: expected line 1 of the "
                         "program's \"kvx\" banner\n")
        table = run.stdout.decode("utf-8")
        self.assertNotIn("\x1b", table)
        self.assertNotIn("\a", table)
        lines = table.splitlines()
        self.assertEqual(len(lines), 2 + len(hostile))
        role_column = lines[0].index("Role")
        for line, shown in zip(lines[2:], hostile.values()):
            self.assertTrue(line.startswith(shown), line)
            self.assertEqual(line[role_column:role_column + 7], "Coder  ", lines)
            self.assertLessEqual(len(line), 100)
        # JSON keeps the name exactly.
        run = self.read("--format", "json", *hostile)
        self.assertEqual([a["file"] for a in json.loads(run.stdout)], list(hostile))

    def test_a_file_named_like_an_option_is_read_after_dashes_or_as_dot_slash(self):
        with tempfile.TemporaryDirectory(prefix="kvx-read-dash-") as folder:
            with open(os.path.join(self.work.name, self.files[0]), "rb") as f:
                good = f.read()
            for name in ("-x-KVX.APP", "--format=html-KVX.APP", "BL-KVX.APP"):
                with open(os.path.join(folder, name), "wb") as f:
                    f.write(good)
            for argument, message in [
                ("-x-KVX.APP", "unknown option -x-KVX.APP (kvxapp read --help lists them)"),
                ("--format=html-KVX.APP", "--format html-KVX.APP: expected table, json or csv"),
            ]:
                run = kvxapp("read", argument, "BL-KVX.APP", cwd=folder)
                self.assertEqual(run.returncode, 2)
                self.assertEqual(run.stderr.decode(),
                                 f"kvxapp: read: {message}; to read the file {argument}, put -- "
                                 f"before the files or write ./{argument}\n")
            expected = ["./--format=html-KVX.APP", "./-x-KVX.APP", "./BL-KVX.APP"]
            for arguments in (expected, ["--", *[n[2:] for n in expected]]):
                run = kvxapp("read", "--format", "json", *arguments, cwd=folder)
                self.assertEqual(run.returncode, 0, run.stderr)
                self.assertEqual([a["file"] for a in json.loads(run.stdout)], arguments[-3:])

    def test_the_json_and_csv_are_written_as_the_files_are_read(self):
        """read ... | head ends early: the reader stops at the first write after head left."""
        names = [n for i in range(3000) for n in (self.files[0], f"MISSING-{i}.APP")]
        for form in ("json", "csv"):
            with self.subTest(form):
                with tempfile.TemporaryFile() as stderr:
                    read = subprocess.Popen([KVXAPP, "read", "--format", form, *names],
                                            cwd=self.work.name, stdout=subprocess.PIPE,
                                            stderr=stderr)
                    read.stdout.readline()
                    read.stdout.close()
                    read.wait(timeout=60)
                    stderr.seek(0)
                    errors = stderr.read().decode().splitlines()
                self.assertNotEqual(read.returncode, 0)
                self.assertLess(len(errors), 1000)
                self.assertEqual(errors[0], "MISSING-0.APP: No such file or directory")


def doc_page(name):
    return open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "docs", name),
                encoding="utf-8").read()


class DocExamples(unittest.TestCase):
    """docs/reading.md's table and JSON are what kvxapp read prints for the file of
    docs/headless.md's Courier example."""

    def test_the_pages_table_and_json_are_the_readers_output(self):
        command = re.search(r"A Courier's application, reproducibly dated:\n\n```sh\n(.*?)\n```",
                            doc_page("headless.md"), re.S).group(1)
        section = doc_page("reading.md")
        table = re.search(r"\n```\n(File .*?)```", section, re.S).group(1)
        example = re.search(r"```json\n(.*?)```", section, re.S).group(1)
        with tempfile.TemporaryDirectory() as work:
            subprocess.run(["bash", "-c", command.replace("build/kvxapp", KVXAPP, 1)], cwd=work,
                           check=True, capture_output=True, timeout=60)
            shown = kvxapp("read", "BL-KVX.APP", cwd=work, env={"COLUMNS": "80"})
            written = kvxapp("read", "--format", "json", "BL-KVX.APP", cwd=work)
        self.assertEqual(shown.stdout.decode("utf-8"), table)
        self.assertEqual(written.stdout.decode("utf-8"), example)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    KVXAPP = os.path.abspath(sys.argv[1])
    unittest.main(argv=sys.argv[:1], verbosity=2)
