#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""The page on a phone, in headless Chromium's phone emulation or Firefox at a phone's size
(390x844 CSS pixels, touch):
the screen fits the viewport and the page never scrolls sideways, a tap brings up the text
input the phone's keyboard types into, its text reaches the form, and the on-screen keys move
the menu's bar.

usage: page_phone_test.py [--browser=chromium|firefox] SITE_DIR NATIVE_KVXAPP"""

import base64
import os
import re
import subprocess
import sys
import tempfile
import unittest

from page_driver import StaticSite, browser_argument, open_browser, type_keys

CLOCK = "1991-05-21T09:04:07.02"
SITE = NATIVE = BROWSER = None

DOWNLOAD_BYTES = """
(async () => {
  const bytes = new Uint8Array(await (await fetch(document.getElementById("download").href))
                                 .arrayBuffer());
  let text = "";
  for (const b of bytes) text += String.fromCharCode(b);
  return btoa(text);
})()
"""

# Whether the element lies inside the viewport, and the page is no wider than it.
FITS = """
(() => {
  const r = document.getElementById(%r).getBoundingClientRect();
  return r.width > 0 && r.left >= 0 && r.right <= innerWidth + 0.5 && r.top >= 0 &&
         r.bottom <= innerHeight + 0.5 &&
         document.documentElement.scrollWidth <= innerWidth;
})()
"""


def screen_says(text):
    return f"document.getElementById('screen-text').textContent.includes({text!r})"


class PhoneTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.site = StaticSite(SITE)
        cls.browser = open_browser(BROWSER, touch=True)

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.site.close()

    def open_on_phone(self, width, height, query=""):
        browser = self.browser
        browser.set_phone(width, height)
        browser.open(self.site.url + "index.html" + query, "window.kvxFirstFrameMs !== undefined",
                     what="the first frame")
        browser.dialogs.clear()

    def test_the_screen_fits_from_320_pixels_up(self):
        for width, height in ((320, 568), (390, 844), (844, 390), (768, 1024)):
            with self.subTest(f"{width}x{height}"):
                self.open_on_phone(width, height, "?clock=" + CLOCK)
                self.assertTrue(self.browser.evaluate(FITS % "screen"))
                self.assertTrue(self.browser.evaluate(FITS % "keys"))
                # Narrower than the frame: scaled smoothly, keeping its shape.
                shape = self.browser.evaluate(
                    "(() => { const r = document.getElementById('screen')"
                    ".getBoundingClientRect(); return r.width / r.height; })()")
                self.assertAlmostEqual(shape, 720 / 400, places=2)

    def test_a_form_typed_on_a_phone_writes_its_file(self):
        browser = self.browser
        self.open_on_phone(390, 844, "?virtual-clock&clock=" + CLOCK)
        self.assertFalse(browser.evaluate("document.getElementById('keys').hidden"))
        type_keys(browser, "{Enter}{Enter}")
        browser.wait_for(screen_says("Highlighted: Coder"), what="the menu")
        # The on-screen keys move the menu's bar, down and up again.
        browser.tap("document.querySelector('#keys [data-key=ArrowDown]')")
        browser.wait_for(screen_says("Highlighted: Courier"), what="the bar on Courier")
        browser.tap("document.querySelector('#keys [data-key=ArrowUp]')")
        browser.wait_for(screen_says("Highlighted: Coder"), what="the bar back on Coder")
        type_keys(browser, "{Enter}")
        browser.wait_for(screen_says("At the cursor: Handle"), what="the form")

        # A tap on the screen: the text input takes the focus (the phone's keyboard comes up).
        browser.tap("document.getElementById('screen')")
        self.assertEqual(browser.evaluate("document.activeElement.id"), "typing")
        browser.insert_text("Blue Lynx")
        browser.wait_for(screen_says("Handle :: [Blue Lynx ]"), what="the handle typed")
        # The phone keyboard's Backspace, as an edit of the text input: one letter off, and
        # typed again.
        browser.evaluate("""(() => { const input = document.getElementById('typing');
            input.dispatchEvent(new InputEvent('beforeinput', {inputType:
                'deleteContentBackward', bubbles: true, cancelable: true})); return true; })()""")
        browser.wait_for(screen_says("Handle :: [Blue Lyn ]"), what="a letter taken off")
        browser.insert_text("x")
        # The Enters of the phone's keyboard, to the last field and past it; then three more.
        type_keys(browser, "{Enter}" * 31)
        browser.wait_for("!document.getElementById('download').hidden", seconds=60,
                         what="the download link")
        data = base64.b64decode(browser.evaluate(DOWNLOAD_BYTES))
        self.assertIn(b"Handle   :: Blue Lynx\r\n", data)
        # The same keys from the command line write the same file, but for its time of day:
        # keys that come one by one to a waiting machine each start a frame of their own.
        with tempfile.TemporaryDirectory() as work:
            keys = "{Enter}{Enter}{Down}{Up}{Enter}Blue Lynx{Backspace}x" + "{Enter}" * 31
            run = subprocess.run([NATIVE, "--headless", "--clock", CLOCK, "--keys", keys],
                                 cwd=work, capture_output=True, timeout=60)
            self.assertEqual(run.returncode, 0, run.stderr)
            with open(os.path.join(work, "BL-KVX.APP"), "rb") as f:
                native = f.read()
        self.assertEqual(re.sub(rb";  Time: [0-9:.]+", b"", data),
                         re.sub(rb";  Time: [0-9:.]+", b"", native))
        self.assertTrue(browser.evaluate(FITS % "download"))
        self.assertTrue(browser.evaluate("document.documentElement.scrollWidth <= innerWidth"))
        self.assertEqual(browser.dialogs, [])


if __name__ == "__main__":
    BROWSER = browser_argument(sys.argv)
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    SITE, NATIVE = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    unittest.main(argv=sys.argv[:1], verbosity=2)
