#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""The page in headless Chromium or Firefox against the native build: the file a person
downloads after typing a whole application is the native headless run's file byte for byte, the
canvas shows exactly the native screenshot of the same moment, nothing typed is lost on leaving
or starting again, a screen reader hears each change once, an input method's text shows while
it is composed, and a bad option in the address reads as the command line says it.

usage: page_test.py [--browser=chromium|firefox] SITE_DIR NATIVE_KVXAPP [ARTIFACTS_DIR]"""

import base64
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

from page_driver import StaticSite, browser_argument, native_run, open_browser, type_keys

CLOCK = "1991-05-21T09:04:07.02"
COURIER = ("{Enter}{Enter}{Down}{Enter}Blue Lynx{Enter}john doe{Enter}555{Enter}123{Enter}"
           "4567{Enter}{Enter}{Enter}{Enter}Ice{Enter}KVX{Enter}3{Enter}Fast boards{Enter}"
           "{Enter}{Enter}The Wall{Enter}212{Enter}555{Enter}1234{Enter}sysop{Enter}"
           "{Esc}{Esc}{Esc}{Esc}{Esc}{Esc}{Esc}{Esc}{Esc}{Esc}")

SITE = NATIVE = ARTIFACTS = BROWSER = None

# How many of the canvas's pixels differ from the picture at `url`; -1 when the sizes differ.
CANVAS_DIFFERENCE = """
(async () => {
  const canvas = document.getElementById("screen");
  const seen = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
  const picture = await createImageBitmap(await (await fetch("%s")).blob());
  if (picture.width !== canvas.width || picture.height !== canvas.height) return -1;
  const scratch = new OffscreenCanvas(picture.width, picture.height).getContext("2d");
  scratch.drawImage(picture, 0, 0);
  const wanted = scratch.getImageData(0, 0, picture.width, picture.height).data;
  let differing = 0;
  for (let i = 0; i < seen.length; i += 4) {
    if (seen[i] !== wanted[i] || seen[i + 1] !== wanted[i + 1] || seen[i + 2] !== wanted[i + 2])
      ++differing;
  }
  return differing;
})()
"""

DOWNLOAD_BYTES = """
(async () => {
  const link = document.getElementById("download");
  const bytes = new Uint8Array(await (await fetch(link.href)).arrayBuffer());
  let text = "";
  for (const b of bytes) text += String.fromCharCode(b);
  return btoa(text);
})()
"""


# Everything the live region says from now on, in order, in window.kvxNews.
WATCH_NEWS = """
(() => {
  window.kvxNews = [];
  new MutationObserver(records => {
    for (const record of records)
      for (const node of record.addedNodes) window.kvxNews.push(node.textContent);
  }).observe(document.getElementById("screen-news"), { childList: true });
  return true;
})()
"""

# Whether the composed text stands over the cursor's cell: its top left corner in the cell the
# program's cursor is in, on the canvas (80 by 25 cells).
AT_THE_CURSOR = """
(() => {
  const canvas = document.getElementById("screen").getBoundingClientRect();
  const shown = document.getElementById("composition");
  const box = shown.getBoundingClientRect();
  const column = Math.floor((box.left + 1.5 - canvas.left) / (canvas.width / 80));
  const row = Math.floor((box.top + 1 - canvas.top) / (canvas.height / 25));
  const line = [...document.querySelectorAll("#screen-text div")][row].textContent;
  return !shown.hidden && box.width > 0 && getComputedStyle(shown).visibility === "visible" &&
         line.includes("Handle") && column > 0 && column < 79;
})()
"""


# The Web Share API with files, as a phone's browser has it; what is shared is kept in
# window.kvxShared.
SHARING_BROWSER = """
navigator.canShare = data => !!data && Array.isArray(data.files) && data.files.length > 0;
navigator.share = data => { window.kvxShared = data; return Promise.resolve(); };
"""

# Whether an AudioContext started after a key stays suspended (headless Firefox on a machine
# without a sound device).
AUDIO_STAYS_SUSPENDED = """
(async () => {
  const context = new AudioContext();
  await Promise.race([context.resume(), new Promise(done => setTimeout(done, 1000))]);
  const suspended = context.state !== "running";
  context.close();
  return suspended;
})()
"""


def screen_says(text):
    return f"document.getElementById('screen-text').textContent.includes({text!r})"


class PageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="kvx-page-test-")
        # The site as built, with the native pictures beside it for the page to compare with.
        cls.served = os.path.join(cls.work, "site")
        shutil.copytree(SITE, cls.served)
        cls.site = StaticSite(cls.served)
        cls.browser = open_browser(BROWSER)

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.site.close()
        shutil.rmtree(cls.work, ignore_errors=True)

    def open_page(self, query):
        self.browser.open(self.site.url + "index.html" + query,
                          "document.readyState === 'complete' && "
                          "(window.kvxFirstFrameMs !== undefined || "
                          "!document.getElementById('error').hidden)", what="the first frame")
        self.browser.dialogs.clear()  # the question the old page may have asked on leaving

    def native_picture(self, name, keys, *options):
        """The native headless run's last screen as a PNG served beside the page."""
        run = native_run(NATIVE, CLOCK, keys, os.path.join(self.work, name), *options,
                         "--screenshot", os.path.join(self.served, name + ".png"))
        self.assertIn(run.returncode, (0, 3), run.stderr)
        return name + ".png"

    def assert_canvas_reaches(self, picture):
        """The canvas comes to show the picture exactly (waiting, within a deadline, for the
        program to get there)."""
        try:
            self.browser.wait_for(f"(async () => (await {CANVAS_DIFFERENCE % picture}) === 0)()", seconds=20,
                                  what=f"the canvas to show {picture}")
        except AssertionError:
            differing = self.browser.evaluate(CANVAS_DIFFERENCE % picture)
            if ARTIFACTS:
                os.makedirs(ARTIFACTS, exist_ok=True)
                png = self.browser.evaluate(
                    "document.getElementById('screen').toDataURL('image/png')")
                with open(os.path.join(ARTIFACTS, f"canvas-{BROWSER}-" + picture), "wb") as out:
                    out.write(base64.b64decode(png.split(",", 1)[1]))
            self.fail(f"the canvas differs from {picture} in {differing} pixels")

    def type_courier_to_the_end(self):
        """The Courier's application typed into the page to its end; the native run's file."""
        native = native_run(NATIVE, CLOCK, COURIER, os.path.join(self.work, "courier"))
        self.assertEqual(native.returncode, 0, native.stderr)
        with open(os.path.join(self.work, "courier", "BL-KVX.APP"), "rb") as f:
            expected = f.read()
        self.open_page("?virtual-clock&clock=" + CLOCK)
        type_keys(self.browser, COURIER)
        self.browser.wait_for("!document.getElementById('download').hidden", seconds=60,
                              what="the download link")
        return expected

    def test_a_typed_application_downloads_the_native_runs_file(self):
        expected = self.type_courier_to_the_end()
        link = self.browser.evaluate(
            "(() => { const a = document.getElementById('download');"
            " return [a.getAttribute('download'), a.textContent]; })()")
        self.assertEqual(link, ["BL-KVX.APP", "BL-KVX.APP"])
        downloaded = base64.b64decode(self.browser.evaluate(DOWNLOAD_BYTES))
        self.assertEqual(downloaded, expected)
        shown = self.browser.evaluate("document.getElementById('file-text').textContent")
        self.assertEqual(shown, expected.decode("cp437").replace("\r\n", "\n"))
        self.assertTrue(self.browser.evaluate(
            "!document.getElementById('end').hidden && "
            "document.getElementById('again').textContent === 'Start again'"))

        # The link's name says what it is.
        self.assertTrue(self.browser.has_accessible_name("The application file: BL-KVX.APP"))
        # Where the browser cannot hand files to other apps, there is no button to.
        self.assertEqual(self.browser.evaluate(
            "document.getElementById('share').hidden"),
            not self.browser.evaluate("!!(navigator.canShare && navigator.canShare({files: "
                                      "[new File(['x'], 'A.APP', {type: 'text/plain'})]}))"))

        # Keys typed on after the end never lose the file: one Enter too many, three times
        # over, lands on the file's link.
        self.browser.evaluate("window.sameDocument = true")
        self.assertEqual(self.browser.evaluate("document.activeElement.id"), "download")
        type_keys(self.browser, "{Enter}{Enter}{Enter}")
        self.browser.frames()  # a reload would have begun by the time the page has drawn twice
        self.assertTrue(self.browser.evaluate("window.sameDocument === true"))
        self.assertEqual(self.browser.dialogs, [])
        self.assertEqual(base64.b64decode(self.browser.evaluate(DOWNLOAD_BYTES)), expected)

    def test_start_again_asks_while_the_file_is_not_downloaded(self):
        self.type_courier_to_the_end()
        self.browser.evaluate("window.sameDocument = true")
        # The mouse on "Start again": asked first; "Cancel" keeps the page and its file.
        self.browser.answer_dialogs = False
        try:
            self.browser.click("document.getElementById('again')")
            self.browser.wait_for_dialogs(1)
        finally:
            self.browser.answer_dialogs = True
        self.assertEqual([d["type"] for d in self.browser.dialogs], ["confirm"])
        self.assertTrue(self.browser.evaluate("window.sameDocument === true && "
                                              "!document.getElementById('download').hidden"))
        # Enter on "Start again" asks too: "Cancel" keeps the page; Space, answered "OK",
        # starts again.
        self.browser.evaluate("document.getElementById('again').focus()")
        self.browser.answer_dialogs = False
        try:
            type_keys(self.browser, "{Enter}")
            self.browser.wait_for_dialogs(2)
        finally:
            self.browser.answer_dialogs = True
        self.assertEqual([d["type"] for d in self.browser.dialogs], ["confirm", "confirm"])
        self.assertTrue(self.browser.evaluate("window.sameDocument === true"))
        self.browser.wait_for("document.activeElement.id === 'again'")
        type_keys(self.browser, " ")
        self.browser.wait_for("window.sameDocument !== true && document.readyState === "
                              "'complete' && window.kvxFirstFrameMs !== undefined",
                              what="a fresh start")
        self.assertEqual([d["type"] for d in self.browser.dialogs], ["confirm"] * 3)

    def test_leaving_with_a_file_not_downloaded_or_a_form_half_filled_asks(self):
        cases = [
            ("a file not downloaded", None, None),
            ("Handle and Real Name typed", "{Enter}{Enter}{Enter}Blue Lynx{Enter}john doe",
             "At the cursor: Real Name:: [JOHN DOE ]"),
            ("only the role chosen", "{Enter}{Enter}{Enter}", "At the cursor: Handle :: [ ]"),
        ]
        for name, keys, screen in cases:
            with self.subTest(name):
                if keys is None:
                    self.type_courier_to_the_end()
                else:
                    self.open_page("?virtual-clock&clock=" + CLOCK)
                    type_keys(self.browser, keys)
                    self.browser.wait_for(screen_says(screen), what=screen)
                    self.browser.frames()
                self.browser.dialogs.clear()
                self.browser.navigate("about:blank")  # the question is answered "Leave"
                self.browser.wait_for("location.href === 'about:blank'", what="the page left")
                asked = [d["type"] for d in self.browser.dialogs]
                self.assertEqual(asked, [] if name == "only the role chosen" else
                                 ["beforeunload"])

    def test_where_files_can_be_shared_the_page_sends_the_file(self):
        # A browser that can hand files to other apps, as a phone's: what it was given is kept.
        script = self.browser.add_init_script(SHARING_BROWSER)
        try:
            expected = self.type_courier_to_the_end()
        finally:
            self.browser.remove_init_script(script)
        self.assertFalse(self.browser.evaluate("document.getElementById('share').hidden"))
        self.assertEqual(self.browser.evaluate("document.getElementById('share').textContent"),
                         "Send the file")
        self.browser.click("document.getElementById('share')")
        self.browser.wait_for("window.kvxShared !== undefined", what="the file sent")
        name, data = self.browser.evaluate(
            "(async () => { const file = window.kvxShared.files[0]; const bytes = new "
            "Uint8Array(await file.arrayBuffer()); let text = ''; for (const b of bytes) "
            "text += String.fromCharCode(b); return [file.name, btoa(text)]; })()")
        self.assertEqual(name, "BL-KVX.APP")
        self.assertEqual(base64.b64decode(data), expected)
        # Sent is as good as downloaded: starting again asks nothing.
        self.browser.click("document.getElementById('again')")
        self.browser.wait_for("document.readyState === 'complete' && "
                              "document.getElementById('end').hidden && "
                              "window.kvxFirstFrameMs !== undefined", what="a fresh start")
        self.assertEqual(self.browser.dialogs, [])

    def test_once_downloaded_start_again_asks_nothing(self):
        self.type_courier_to_the_end()
        self.browser.evaluate("document.getElementById('download').click()")
        self.browser.click("document.getElementById('again')")
        self.browser.wait_for("document.readyState === 'complete' && "
                              "document.getElementById('end').hidden && "
                              "window.kvxFirstFrameMs !== undefined", what="a fresh start")
        self.assertEqual(self.browser.dialogs, [])

    def test_the_screens_text_reaches_the_accessibility_tree(self):
        cases = [
            ("the report", "", "Press any key to continue..."),
            ("the menu", "{Enter}{Enter}{Down}", "Highlighted: Courier"),
            ("a field", "{Enter}{Enter}{Enter}Blue Lynx", "At the cursor: Handle :: [Blue Lynx ]"),
        ]
        for name, keys, wanted in cases:
            with self.subTest(name):
                self.open_page("?virtual-clock&clock=" + CLOCK)
                type_keys(self.browser, keys)
                self.browser.wait_for(screen_says(wanted), what=wanted)
                # The regions a screen reader finds by their names: the whole screen, and the
                # live one that says what changed.
                for region in ("The program's screen", "What changed on the screen"):
                    self.assertTrue(self.browser.has_accessible_name(region), region)
                if hasattr(self.browser, "accessible_names"):
                    self.browser.wait_for_accessible_name(wanted)

    def test_each_change_is_said_once(self):
        browser = self.browser
        self.open_page("?virtual-clock&clock=" + CLOCK)
        browser.evaluate(WATCH_NEWS)
        type_keys(browser, "{Enter}{Enter}")
        browser.wait_for(screen_says("Highlighted: Coder"), what="the menu")
        browser.wait_for("window.kvxNews.includes('Highlighted: Coder')", what="the menu said")
        # The menu's box over the form: only its bar is said, never the rows it covers.
        self.assertEqual(browser.evaluate("window.kvxNews.slice(-1)"), ["Highlighted: Coder"])
        type_keys(browser, "{Down}")
        browser.wait_for("window.kvxNews.slice(-1)[0] === 'Highlighted: Courier'",
                         what="the bar's move said")
        type_keys(browser, "{Enter}")
        browser.wait_for(screen_says("At the cursor: Handle"), what="the form")
        browser.frames()
        # Each letter typed: one change, the field as the cursor's line, not also its row.
        for typed in ("B", "Bl", "Blu"):
            said = browser.evaluate("window.kvxNews.length")
            type_keys(browser, typed[-1])
            browser.wait_for(screen_says(f"At the cursor: Handle :: [{typed} ]"), what=typed)
            browser.frames()
            self.assertEqual(browser.evaluate(f"window.kvxNews.slice({said})"),
                             [f"At the cursor: Handle :: [{typed} ]"])
        # A letter in a number field is refused: said, as the beep tells it.
        type_keys(browser, "{Enter}john doe{Enter}")
        browser.wait_for(screen_says("At the cursor: Voice"), what="the voice field")
        browser.frames()
        said = browser.evaluate("window.kvxNews.length")
        type_keys(browser, "x")
        browser.wait_for(f"window.kvxNews.length > {said}", what="the refusal said")
        self.assertEqual(browser.evaluate(f"window.kvxNews.slice({said})"),
                         ["Not accepted: the letter x"])

    def test_text_being_composed_shows_at_the_field_and_is_typed_once(self):
        browser = self.browser
        self.open_page("?virtual-clock&clock=" + CLOCK)
        type_keys(browser, "{Enter}{Enter}{Enter}")
        browser.wait_for(screen_says("At the cursor: Handle :: [ ]"), what="the form")
        browser.evaluate("document.getElementById('typing').focus()")
        for text in ("B", "Blu"):
            browser.compose(text)
            browser.wait_for(f"document.getElementById('composition').textContent === {text!r}",
                             what=f"{text!r} composed")
            self.assertTrue(browser.evaluate(AT_THE_CURSOR), "shown away from the cursor")
        self.assertTrue(browser.evaluate(screen_says("At the cursor: Handle :: [ ]")))
        browser.commit_composition("Blue")
        browser.wait_for(screen_says("At the cursor: Handle :: [Blue ]"), what="the commit")
        browser.frames()
        self.assertTrue(browser.evaluate(screen_says("At the cursor: Handle :: [Blue ]")))
        self.assertTrue(browser.evaluate("document.getElementById('composition').hidden"))

    def test_a_pasted_application_downloads_the_same_file(self):
        native = native_run(NATIVE, CLOCK, COURIER, os.path.join(self.work, "pasted"))
        self.assertEqual(native.returncode, 0, native.stderr)
        with open(os.path.join(self.work, "pasted", "BL-KVX.APP"), "rb") as f:
            expected = f.read()
        # The answers as one text with CR LF line breaks, pasted into the form at its first field.
        answers = COURIER[len("{Enter}{Enter}{Down}{Enter}"):COURIER.index("{Esc}")]
        text = answers.replace("{Enter}", "\r\n")
        self.open_page("?virtual-clock&clock=" + CLOCK)
        type_keys(self.browser, "{Enter}{Enter}{Down}{Enter}")
        self.browser.evaluate(
            "(() => { const data = new DataTransfer(); data.setData('text/plain', %r);"
            " const paste = new Event('paste', {bubbles: true, cancelable: true});"
            " Object.defineProperty(paste, 'clipboardData', {value: data});"
            " document.dispatchEvent(paste); return true; })()" % text)
        type_keys(self.browser, "{Esc}" * 10)
        self.browser.wait_for("!document.getElementById('download').hidden", seconds=60,
                              what="the download link")
        self.assertEqual(base64.b64decode(self.browser.evaluate(DOWNLOAD_BYTES)), expected)

    def test_the_canvas_shows_what_the_native_screenshot_shows(self):
        cases = [
            ("role-menu", "", "{Enter}{Enter}", ()),
            ("report-80286", "&cpu=80286&dos=3.3", "", ("--cpu", "80286", "--dos", "3.3")),
        ]
        for name, query, keys, options in cases:
            with self.subTest(name):
                picture = self.native_picture(name, keys, *options)
                self.open_page("?virtual-clock&clock=" + CLOCK + query)
                type_keys(self.browser, keys)
                self.assert_canvas_reaches(picture)

    def test_a_beep_reaches_web_audio_after_the_first_key(self):
        # The program's samples on their way to Web Audio, watched as they leave the program.
        watch = """
          window.peak = 0; window.blocks = 0;
          Module._kvx_audio_render(0);  // Emscripten puts the export itself in place at a first call
          const render = Module._kvx_audio_render;
          Module._kvx_audio_render = function (frames) {
            const at = render(frames);
            ++window.blocks;
            for (let i = 0; at && i < frames; ++i)
              window.peak = Math.max(window.peak, Math.abs(Module.HEAPF32[(at >> 2) + i]));
            return at;
          };
          true"""
        self.open_page("?clock=" + CLOCK)
        self.browser.evaluate(watch)
        self.assertEqual(self.browser.evaluate("window.blocks"), 0)  # no sound before a key
        type_keys(self.browser, "{Enter}")
        if self.browser.evaluate(AUDIO_STAYS_SUSPENDED):
            self.skipTest(f"{BROWSER} runs no Web Audio without a sound device")
        self.browser.wait_for("window.blocks > 0", what="the audio to start")
        self.assertEqual(self.browser.evaluate("window.peak"), 0)
        # A point in a number field without fractions: the field beeps.
        type_keys(self.browser, "{Enter}{Down}{Enter}Blue Lynx{Enter}john doe{Enter}.")
        self.browser.wait_for("window.peak > 0.1", what="the beep's samples")

    def test_the_cursor_blinks_on_the_canvas(self):
        self.open_page("?clock=" + CLOCK)  # the start-up report, waiting for a key
        pictures = """
          (() => { const canvas = document.getElementById("screen");
            const data = canvas.getContext("2d").getImageData(0, 0, 720, 400).data;
            let lit = 0;
            for (let i = 0; i < data.length; i += 4) if (data[i] || data[i + 1] || data[i + 2]) ++lit;
            window.litCounts = window.litCounts || new Set();
            window.litCounts.add(lit);
            return window.litCounts.size; })()"""
        # The same screen with the cursor shown and hidden: two counts of lit pixels.
        self.browser.wait_for(f"{pictures} >= 2", seconds=10, what="the cursor to blink")

    def test_quitting_from_the_menu_shows_the_last_screen_and_start_again(self):
        keys = "{Enter}{Enter}" + "{Down}" * 8 + "{Enter}"
        picture = self.native_picture("quit", keys)
        # On the virtual clock, as the native run: the cursor blinks, and the last screen shows
        # it in the phase of the frame the program ended in.
        self.open_page("?virtual-clock&clock=" + CLOCK)
        type_keys(self.browser, keys)
        self.browser.wait_for("!document.getElementById('end').hidden", what="the end")
        self.assertEqual(self.browser.evaluate(
            "getComputedStyle(document.getElementById('download')).display"), "none")
        self.assertEqual(self.browser.evaluate("document.getElementById('end-message').textContent"),
                         "")
        self.assert_canvas_reaches(picture)
        self.browser.evaluate("window.beforeStartingAgain = true; "
                              "document.getElementById('again').click()")
        self.browser.wait_for("!window.beforeStartingAgain && document.readyState === 'complete' "
                              "&& document.getElementById('end').hidden && "
                              "window.kvxFirstFrameMs !== undefined", what="a fresh start")

    def test_a_bad_option_reads_as_the_command_line_says_it(self):
        cases = [
            ("?cpu=8088", ["--cpu=8088"]),
            ("?clock=1991-13-01T00:00:00", ["--clock=1991-13-01T00:00:00"]),
            ("?video-mode=5", ["--video-mode=5"]),
            ("?no-vga=yes", ["--no-vga=yes"]),
            ("?dos", ["--dos"]),
            ("?cpu=80386&cpu=80486", ["--cpu=80386", "--cpu=80486"]),
        ]
        for query, arguments in cases:
            with self.subTest(query):
                native = subprocess.run([NATIVE, *arguments], capture_output=True, text=True,
                                        timeout=30)
                self.assertEqual(native.returncode, 2)
                self.open_page(query)
                shown = self.browser.evaluate("document.getElementById('error').textContent")
                self.assertEqual(shown, native.stderr.strip())
                self.assertEqual(self.browser.evaluate(
                    "getComputedStyle(document.getElementById('screen')).display"), "none")

    def test_after_a_bad_option_the_page_offers_the_standard_machine(self):
        self.open_page("?cpu=8088&clock=" + CLOCK)
        self.assertEqual(self.browser.evaluate("document.getElementById('again').textContent"),
                         "Start with the standard machine")
        self.browser.evaluate("document.getElementById('again').click()")
        self.browser.wait_for(f"location.href === {self.site.url + 'index.html'!r} && "
                              "document.readyState === 'complete' && "
                              "window.kvxFirstFrameMs !== undefined", what="the standard machine")

    def test_a_parameter_the_command_line_has_no_page_for_is_refused(self):
        for query in ("?headless", "?keys=abc", "?colors=16"):
            with self.subTest(query):
                self.open_page(query)
                shown = self.browser.evaluate("document.getElementById('error').textContent")
                self.assertTrue(shown.startswith("kvxapp: unknown option "), shown)


if __name__ == "__main__":
    BROWSER = browser_argument(sys.argv)
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    SITE, NATIVE = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    ARTIFACTS = os.path.abspath(sys.argv[3]) if len(sys.argv) > 3 else None
    unittest.main(argv=sys.argv[:1], verbosity=2)
