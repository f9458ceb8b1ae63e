#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""kvxapp read --format csv opened by a real spreadsheet: answers typed as formulas (the
triggers = + - @ at a cell's start, a link, a file named like a formula) are shown by
LibreOffice Calc as text, each with the ' the CSV puts before it, and no cell is a formula;
ordinary answers and numbers come out as typed. One conversion (soffice --headless
--convert-to fods) for every case: LibreOffice is slow to start.

usage: csv_spreadsheet_test.py KVXAPP    (exit 77 when soffice is missing)"""

import csv
import io
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

import read_back_test
from read_back_test import FIELDS, expected_value, run_case

LINK = '=HYPERLINK("http://x","y")'
# role, the answers typed
CASES = [
    ("Coder", {"handle": "=1+2", "real_name": "@sum(1+1)", "past_affiliations": LINK,
               "present_affiliations": "+1+1", "reason_1": "-2+3+cmd|' /C calc'!A0",
               "reason_2": "=1+2", "reason_3": "@A1", "board_1_name": "=2*3",
               "board_1_nup": "-x", "board_2_name": "+", "voice_area": "-99"}),
    ("Courier", {"handle": "Blue Lynx", "real_name": "john doe", "reason_1": "Fast boards",
                 "past_affiliations": "a=b, c+d", "warez_days": "9", "data_area": "-12"}),
]
# The first file is named like a formula too.
FILE_NAMES = ["=1+2-KVX.APP", "BL-KVX.APP"]
NS = {"table": "urn:oasis:names:tc:opendocument:xmlns:table:1.0",
      "text": "urn:oasis:names:tc:opendocument:xmlns:text:1.0",
      "office": "urn:oasis:names:tc:opendocument:xmlns:office:1.0"}


def shown(text):
    """What a spreadsheet shows of a text answer: a formula's text behind a '."""
    if text[:1] in ("=", "+", "-", "@", "\t", "\r") and not text.lstrip("-").isdigit():
        return "'" + text
    return text


def cell_text(cell):
    """The text of an ODF cell, its blanks, tabs and line breaks spelled out."""
    def walk(node):
        out = node.text or ""
        for child in node:
            tag = child.tag.split("}")[1]
            if tag == "s":
                out += " " * int(child.get(f"{{{NS['text']}}}c", "1"))
            elif tag == "tab":
                out += "\t"
            elif tag == "line-break":
                out += "\n"
            else:
                out += walk(child)
            out += child.tail or ""
        return out
    return "\n".join(walk(p) for p in cell.findall("text:p", NS))


def sheet_rows(fods):
    """Each row of the first sheet as [(formula or None, value type, text), ...]."""
    rows = []
    for row in ElementTree.parse(fods).getroot().iter(f"{{{NS['table']}}}table-row"):
        cells = []
        for cell in row.findall("table:table-cell", NS):
            repeat = int(cell.get(f"{{{NS['table']}}}number-columns-repeated", "1"))
            entry = (cell.get(f"{{{NS['table']}}}formula"),
                     cell.get(f"{{{NS['office']}}}value-type"), cell_text(cell))
            cells += [entry] * min(repeat, 100)
        rows.append(cells)
    return rows


def main():
    kvxapp = os.path.abspath(sys.argv[1])
    soffice = shutil.which("soffice")
    if not soffice:
        print("soffice not found: skipped")
        return 77
    failures = []
    with tempfile.TemporaryDirectory(prefix="kvx-csv-sheet-") as work:
        for number, (role, answers) in enumerate(CASES):
            directory = os.path.join(work, f"run{number}")
            os.mkdir(directory)
            run = subprocess.run([kvxapp, "--headless", "--keys", run_case(role, answers)],
                                 cwd=directory, capture_output=True, timeout=60)
            assert run.returncode == 0, run.stderr
            (made,) = os.listdir(directory)
            os.rename(os.path.join(directory, made), os.path.join(work, FILE_NAMES[number]))
        read = subprocess.run([kvxapp, "read", "--format", "csv", "--", *FILE_NAMES], cwd=work,
                              capture_output=True, timeout=60)
        assert read.returncode == 0, read.stderr
        with open(os.path.join(work, "applications.csv"), "wb") as out:
            out.write(read.stdout)

        # What each answer cell holds: in the CSV as a program reads it, and in the sheet.
        expected = []
        for number, (role, answers) in enumerate(CASES):
            row = {"file": (shown(FILE_NAMES[number]), "string")}
            for name, kind, _ in FIELDS:
                if name == "warez_days" and role != "Courier":
                    continue
                value = str(expected_value(name, kind, answers.get(name, "")))
                row[name] = (value, "float") if kind == "number" else (shown(value), "string")
            expected.append(row)
        records = list(csv.DictReader(io.StringIO(read.stdout.decode("utf-8"), newline="")))
        for number, row in enumerate(expected):
            for name, (text, _) in row.items():
                if records[number][name] != text:
                    failures.append(f"CSV row {number + 1} {name}: {records[number][name]!r}, "
                                    f"expected {text!r}")

        convert = subprocess.run(
            [soffice, f"-env:UserInstallation=file://{work}/profile", "--headless",
             "--infilter=CSV:44,34,76,1", "--convert-to", "fods", "--outdir", work,
             os.path.join(work, "applications.csv")],
            capture_output=True, timeout=120, stdin=subprocess.DEVNULL)
        fods = os.path.join(work, "applications.fods")
        if not os.path.exists(fods):
            print(f"soffice made no sheet: {convert.stdout!r} {convert.stderr!r}")
            return 1
        rows = sheet_rows(fods)
        headings = [text for _, _, text in rows[0]]
        for number, row in enumerate(expected):
            cells = rows[1 + number]
            for name, (text, kind) in row.items():
                formula, value_type, seen = cells[headings.index(name)]
                if formula or value_type != (kind if text else None) or seen != text:
                    failures.append(f"sheet row {number + 1} {name}: {seen!r} "
                                    f"({value_type}, formula {formula!r}), expected {text!r}")
        for row in rows:
            failures += [f"a formula in the sheet: {f} = {t!r}" for f, _, t in row if f]
    for failure in failures:
        print("FAIL:", failure)
    if not failures:
        print("every answer shows as typed, no cell is a formula")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
