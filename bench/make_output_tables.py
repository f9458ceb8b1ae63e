#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Runs program_output_bench and writes its figures into the tables of bench/README.md (80x50
and 80x25, with the time of the run) and of docs/terminal.md (the bytes at 80x50 and 80x25),
between their marker lines, so that the tables are always the bench's own output.

    bench/make_output_tables.py BUILD_BENCH_DIR   (a Release build with -DKVX_BENCH=ON)
"""
import json
import pathlib
import re
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
MODES = ["truecolor", "256", "16", "ansi", "palette"]


def measure(build):
    out = subprocess.run([str(pathlib.Path(build) / "bench" / "program_output_bench"),
                          "--benchmark_format=json"], check=True, capture_output=True, text=True)
    runs = {}
    for run in json.loads(out.stdout)["benchmarks"]:
        mode, size = run["label"].split()
        runs[(mode, size)] = run
    return runs


def number(value, places=0):
    return f"{value:,.{places}f}"


def bench_table(runs, size):
    lines = ["| mode | title fade-in | title fade-out | form fade-in | per typed character | run |",
             "|---|---|---|---|---|---|"]
    for mode in MODES:
        r = runs[(mode, size)]
        lines.append(f"| {mode} | {number(r['title_fade_in_bytes'])} | "
                     f"{number(r['title_fade_out_bytes'])} | {number(r['form_fade_in_bytes'])} | "
                     f"{number(r['bytes_per_typed_char'], 1)} | {r['real_time']:.0f} ms |")
    return "\n".join(lines)


def terminal_page_table(runs, size):
    rows = [("bytes sent for the title's fade-in (64 steps, the picture drawn)", "title_fade_in_bytes", 0),
            ("bytes sent for the title's fade-out", "title_fade_out_bytes", 0),
            ("bytes sent for the form's fade-in (the form drawn)", "form_fade_in_bytes", 0),
            ("bytes sent for each character typed into the form", "bytes_per_typed_char", 1)]
    lines = ["| What | " + " | ".join(MODES) + " |", "|---|" + "---|" * len(MODES)]
    for what, counter, places in rows:
        lines.append(f"| {what} | " +
                     " | ".join(number(runs[(m, size)][counter], places) for m in MODES) + " |")
    return "\n".join(lines)


def replace(path, name, table):
    text = path.read_text()
    made, count = re.subn(rf"(<!-- begin {name}[^\n]*-->\n).*?(<!-- end {name} -->)",
                          lambda m: m.group(1) + "\n" + table + "\n\n" + m.group(2), text,
                          flags=re.S)
    if count != 1:
        sys.exit(f"make_output_tables: {path} has no '{name}' marker lines")
    path.write_text(made)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    runs = measure(sys.argv[1])
    replace(ROOT / "bench" / "README.md", "output 80x50", bench_table(runs, "80x50"))
    replace(ROOT / "bench" / "README.md", "output 80x25", bench_table(runs, "80x25"))
    replace(ROOT / "docs" / "terminal.md", "output 80x50", terminal_page_table(runs, "80x50"))
    replace(ROOT / "docs" / "terminal.md", "output 80x25", terminal_page_table(runs, "80x25"))


if __name__ == "__main__":
    main()
