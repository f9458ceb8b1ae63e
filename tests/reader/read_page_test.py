#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""read.html in headless Chromium or Firefox: application files chosen on its file input or
dropped on it show as rows, sortable by column; files that are not are reported as the command
line reports them, spaces and all; the CSV download is the command line's, byte for byte (a
formula's text written as text); nothing is sent anywhere; and when the reader cannot run, the
page says why in its own words.

usage: read_page_test.py [--browser=chromium|firefox] SITE_DIR NATIVE_KVXAPP"""

import base64
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "web"))
from page_driver import (StaticSite, browser_argument, native_run,  # noqa: E402
                         open_browser)

CLOCK = "1991-05-21T09:04:07.02"
# Role menu position, then the answers up to the handle and the name; Esc through the rest.
RUNS = [
    ("courier", "{Enter}{Enter}{Down}{Enter}Blue Lynx{Enter}john doe{Enter}555{Enter}" +
     "{Esc}" * 30),
    ("coder", "{Enter}{Enter}{Enter}Zoë Müller{Enter}josé, \"el\"{Enter}" + "{Esc}" * 30),
    # A real name a spreadsheet would take for a formula.
    ("other", "{Enter}{Enter}" + "{Down}" * 7 + "{Enter}Ace{Enter}=1+2{Enter}" + "{Esc}" * 30),
]

SITE = NATIVE = BROWSER = None

CSV_BYTES = """
(async () => {
  const bytes = new Uint8Array(await (await fetch(document.getElementById("csv").href)).arrayBuffer());
  let text = "";
  for (const b of bytes) text += String.fromCharCode(b);
  return btoa(text);
})()
"""
CELLS = """
Array.from(document.querySelectorAll("#table tbody tr"),
           tr => Array.from(tr.cells, td => td.textContent))
"""


class ReadPageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="kvx-read-page-")
        cls.files = os.path.join(cls.work, "files")
        os.mkdir(cls.files)
        for name, keys in RUNS:
            run = native_run(NATIVE, CLOCK, keys, os.path.join(cls.work, name))
            assert run.returncode == 0, run.stderr
            (made,) = os.listdir(os.path.join(cls.work, name))
            shutil.copy(os.path.join(cls.work, name, made), os.path.join(cls.files, made))
        with open(os.path.join(cls.files, "NOTES.TXT"), "wb") as f:
            f.write(b"not an application\r\n")
        cls.site = StaticSite(SITE)
        cls.browser = open_browser(BROWSER)

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.site.close()
        shutil.rmtree(cls.work, ignore_errors=True)

    def setUp(self):
        self.browser.open(self.site.url + "read.html", "window.kvxReaderReady === true",
                          what="the reader")
        self.browser.evaluate("""(() => {
          window.kvxRequests = 0;
          new PerformanceObserver(list => { window.kvxRequests += list.getEntries().length; })
            .observe({ type: "resource" });
          return true; })()""")

    def command_line(self, *names, form="csv"):
        return subprocess.run([NATIVE, "read", "--format", form, *names], cwd=self.files,
                              capture_output=True, timeout=60)

    def choose(self, names, folder=None):
        self.browser.set_file_input("#files", [os.path.join(folder or self.files, n)
                                               for n in names])
        self.browser.wait_for("window.kvxFilesRead === 1", what="the files to be read")

    def test_chosen_files_show_as_rows_and_download_as_the_command_lines_csv(self):
        names = sorted(os.listdir(self.files))  # BL-KVX.APP, NOTES.TXT, A-KVX.APP, ZML-KVX.APP
        self.choose(names)
        cells = self.browser.evaluate(CELLS)
        readable = [n for n in names if n != "NOTES.TXT"]
        self.assertEqual([row[0] for row in cells], readable)
        headings = self.browser.evaluate(
            "Array.from(document.querySelectorAll('#table th'), th => th.textContent)")
        self.assertEqual(headings[:4], ["File", "Role", "Handle", "Real name"])
        by_file = {row[0]: dict(zip(headings, row)) for row in cells}
        self.assertEqual(by_file["BL-KVX.APP"]["Role"], "Courier")
        self.assertEqual(by_file["BL-KVX.APP"]["Voice"], "(555) 0-0")
        self.assertEqual(by_file["ZML-KVX.APP"]["Real name"], "JOSé, \"EL\"")
        self.assertEqual(by_file["ZML-KVX.APP"]["Handle"], "Zoë Müller")

        native = self.command_line(*names)
        self.assertEqual(native.returncode, 2)
        errors = self.browser.evaluate(
            "Array.from(document.querySelectorAll('#errors li'), li => li.textContent)")
        self.assertEqual(errors, native.stderr.decode("utf-8").splitlines())
        # Nothing was sent: the page's own fetch is what it takes to count one.
        self.assertEqual(self.browser.evaluate("window.kvxRequests"), 0)
        self.browser.evaluate("fetch('read.html').then(() => true)")
        self.browser.wait_for("window.kvxRequests === 1", what="the watch on requests")
        downloaded = base64.b64decode(self.browser.evaluate(CSV_BYTES))
        self.assertEqual(downloaded, native.stdout)
        self.assertIn(b",Ace,\"'=1+2\",", downloaded)  # as text, never a formula
        self.assertEqual(self.browser.evaluate("document.getElementById('csv').download"),
                         "applications.csv")

    def test_a_column_sorts_one_way_then_the_other(self):
        names = [n for n in sorted(os.listdir(self.files)) if n != "NOTES.TXT"]
        self.choose(names)
        handles = ["Ace", "Blue Lynx", "Zoë Müller"]
        for expected in (handles, handles[::-1], handles):
            self.browser.evaluate(
                "Array.from(document.querySelectorAll('#table th button'))"
                ".find(b => b.textContent === 'Handle').click()")
            self.assertEqual([row[2] for row in self.browser.evaluate(CELLS)], expected)
        self.assertEqual(self.browser.evaluate(
            "document.querySelectorAll('#table th')[2].getAttribute('aria-sort')"), "ascending")

    def test_dropped_files_are_read(self):
        with open(os.path.join(self.files, "BL-KVX.APP"), "rb") as f:
            courier = base64.b64encode(f.read()).decode()
        self.browser.evaluate("""(() => {
          const bytes = Uint8Array.from(atob(%r), c => c.charCodeAt(0));
          const data = new DataTransfer();
          data.items.add(new File([bytes], "BL-KVX.APP"));
          data.items.add(new File([new Uint8Array(70000)], "HUGE.APP"));
          document.body.dispatchEvent(new DragEvent("drop", { dataTransfer: data, bubbles: true,
                                                              cancelable: true }));
          return true; })()""" % courier)
        self.browser.wait_for("window.kvxFilesRead === 1", what="the dropped files")
        self.assertEqual([row[:3] for row in self.browser.evaluate(CELLS)],
                         [["BL-KVX.APP", "Courier", "Blue Lynx"]])
        self.assertEqual(self.browser.evaluate(
            "Array.from(document.querySelectorAll('#errors li'), li => li.textContent)"),
            ["HUGE.APP: larger than 64 KiB: not read"])

    def test_errors_read_with_their_spaces(self):
        folder = os.path.join(self.work, "voice")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(self.files, "BL-KVX.APP"), "rb") as f:
            good = f.read()
        with open(os.path.join(folder, "VOICE.APP"), "wb") as f:
            f.write(good.replace(b"Voice    :: (", b"Voice    :: (("))
        self.choose(["VOICE.APP"], folder)
        native = subprocess.run([NATIVE, "read", "VOICE.APP"], cwd=folder, capture_output=True,
                                timeout=60)
        self.assertIn(b"\"Voice    :: ", native.stderr)
        # As the page shows them, not only as its elements hold them.
        shown = self.browser.evaluate(
            "Array.from(document.querySelectorAll('#errors li'), li => li.innerText)")
        self.assertEqual(shown, native.stderr.decode("utf-8").splitlines())

    def test_a_reader_that_cannot_run_says_why(self):
        shown = """(() => { const f = [...document.querySelectorAll('.failure')]
                       .find(e => e.offsetHeight > 0); return f ? f.innerText.trim() : ''; })()"""
        folder = os.path.join(self.work, "no-wasm")
        shutil.copytree(SITE, folder, ignore=shutil.ignore_patterns("reader.wasm"))
        no_wasm = StaticSite(folder)
        try:
            self.browser.navigate(no_wasm.url + "read.html")
            self.assertEqual(self.browser.wait_for(shown, what="a message"),
                             "The reader (reader.wasm) could not be loaded. Check the connection "
                             "and load the page again. If the site is your own, check that "
                             "reader.wasm lies beside read.html and is served as "
                             "application/wasm.")
        finally:
            no_wasm.close()
        scriptless = open_browser(BROWSER, scripts=False)
        try:
            scriptless.navigate(self.site.url + "read.html")
            self.assertEqual(scriptless.wait_for(shown, what="a message"),
                             "The reader runs in the browser with JavaScript, which is off for "
                             "this page. Turn JavaScript on for this site, then load the page "
                             "again.")
        finally:
            scriptless.close()

    def test_the_end_of_a_run_links_to_the_reader(self):
        self.browser.navigate(self.site.url + "index.html")
        self.browser.wait_for("document.readyState === 'complete' && "
                              "document.getElementById('read-files') !== null",
                              what="the main page")
        self.assertEqual(self.browser.evaluate(
            "document.getElementById('read-files').getAttribute('href')"), "read.html")
        self.assertTrue(self.browser.evaluate(
            "document.getElementById('end').contains(document.getElementById('read-files'))"))


if __name__ == "__main__":
    BROWSER = browser_argument(sys.argv)
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    SITE, NATIVE = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    unittest.main(argv=sys.argv[:1], verbosity=2)
