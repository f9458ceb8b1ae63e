#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Runs the reproducible Courier example of docs/headless.md and puts the file it writes into
docs/files.md, so that the example shows the program's real output.

    scripts/make-readme-example.py [--check] [KVXAPP_BINARY]

With --check the page is left alone and the exit status says whether it is up to date.
"""
import pathlib
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
COMMAND_PAGE = ROOT / "docs" / "headless.md"
FILE_PAGE = ROOT / "docs" / "files.md"
COMMAND_INTRO = "A Courier's application, reproducibly dated:"


def example_command(lines):
    start = lines.index("```sh", lines.index(COMMAND_INTRO)) + 1
    end = lines.index("```", start)
    return "\n".join(lines[start:end])


def file_block(lines):
    """The first and last line index of the example file's content in the page."""
    first = next(i for i, l in enumerate(lines) if l.startswith("─═ C·O·U·R·I·E·R"))
    last = next(i for i in range(first, len(lines)) if lines[i].startswith("─═ E·N·D"))
    return first, last


def real_output(command, binary):
    with tempfile.TemporaryDirectory() as work:
        script = command.replace("build/kvxapp", str(pathlib.Path(binary).resolve()), 1)
        subprocess.run(["bash", "-c", script], cwd=work, check=True, stdout=subprocess.DEVNULL)
        data = (pathlib.Path(work) / "BL-KVX.APP").read_bytes()
    text = data.decode("cp437").replace("\r\n", "\n").rstrip("\n").split("\n")
    return text[next(i for i, l in enumerate(text) if l.startswith("─═ ")):]


def main(argv):
    check = "--check" in argv
    args = [a for a in argv if a != "--check"]
    binary = args[0] if args else str(ROOT / "build" / "kvxapp")
    lines = FILE_PAGE.read_text(encoding="utf-8").split("\n")
    first, last = file_block(lines)
    produced = real_output(example_command(COMMAND_PAGE.read_text(encoding="utf-8").split("\n")),
                           binary)
    if lines[first:last + 1] == produced:
        return 0
    if check:
        print("docs/files.md: the Courier example is not the program's output; "
              "run scripts/make-readme-example.py", file=sys.stderr)
        for want, have in zip(produced, lines[first:last + 1]):
            if want != have:
                print(f"  page:   {have}\n  output: {want}", file=sys.stderr)
        return 1
    lines[first:last + 1] = produced
    FILE_PAGE.write_text("\n".join(lines), encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
