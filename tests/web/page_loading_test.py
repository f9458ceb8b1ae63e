#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""How the page loads, in headless Chromium: keys typed before the program is loaded are typed
once it is, in order; after one visit it loads and runs with no server and no network, and a
new build replaces what it kept; when the program cannot run, the page says why where the
screen would be, and never that it runs.

usage: page_loading_test.py SITE_DIR NATIVE_KVXAPP"""

import os
import shutil
import sys
import tempfile
import unittest

from devtools_page import Browser, StaticSite, native_run, type_keys

CLOCK = "1991-05-21T09:04:07.02"
SITE = NATIVE = None

# The failure's message, when one is shown and the screen and the notice are not.
FAILURE_SHOWN = """
(() => {
  const failure = [...document.querySelectorAll(".failure")].find(e => e.offsetHeight > 0);
  const seen = id => { const e = document.getElementById(id); return e && e.offsetHeight > 0; };
  return failure && !seen("screen") && !seen("notice") ? failure.textContent : "";
})()
"""


def screen_says(text):
    return f"document.getElementById('screen-text').textContent.includes({text!r})"


class LoadingTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="kvx-loading-test-")
        cls.browser = Browser()

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        shutil.rmtree(cls.work, ignore_errors=True)

    def site_copy(self, name, leave_out=()):
        """The built site in a folder of its own (served at an origin of its own, so that no
        service worker of another test answers for it)."""
        copy = os.path.join(self.work, name)
        shutil.copytree(SITE, copy, ignore=shutil.ignore_patterns(*leave_out))
        return copy

    def navigate(self, url):
        self.browser.call("Page.navigate", url="about:blank")
        self.browser.wait_for("location.href === 'about:blank'")
        self.browser.call("Page.navigate", url=url)

    def test_keys_typed_while_the_page_loads_are_typed_in_order(self):
        site = StaticSite(self.site_copy("slow"), held={"kvxapp.wasm"})
        try:
            picture = os.path.join(self.work, "menu-on-courier.png")
            run = native_run(NATIVE, CLOCK, "{Enter}{Enter}{Down}", os.path.join(self.work, "n"),
                             "--screenshot", picture)
            self.assertEqual(run.returncode, 3, run.stderr)
            shutil.copy(picture, os.path.join(self.work, "slow"))
            self.browser.exceptions.clear()
            url = site.url + "index.html?virtual-clock&clock=" + CLOCK
            self.navigate(url)
            # As soon as the page is there, while the program is held back on the network.
            self.browser.wait_for(f"location.href === {url!r}")
            type_keys(self.browser, "{Enter}{Enter}{Down}")
            self.assertFalse(self.browser.evaluate("window.kvxFirstFrameMs !== undefined"))
            site.release.set()
            self.browser.wait_for(screen_says("Highlighted: Courier"), seconds=30,
                                  what="the keys typed at the menu")
            self.browser.wait_for(f"""(async () => {{
                const canvas = document.getElementById("screen");
                const seen = canvas.getContext("2d").getImageData(0, 0, 720, 400).data;
                const picture = await createImageBitmap(
                    await (await fetch("menu-on-courier.png")).blob());
                const scratch = new OffscreenCanvas(720, 400).getContext("2d");
                scratch.drawImage(picture, 0, 0);
                const wanted = scratch.getImageData(0, 0, 720, 400).data;
                return seen.every((v, i) => v === wanted[i]);
            }})()""", seconds=20, what="the canvas to show the native run's menu")
            self.assertEqual(self.browser.exceptions, [])
        finally:
            site.close()

    def test_after_one_visit_it_runs_offline_and_a_new_build_replaces_it(self):
        folder = self.site_copy("offline")
        site = StaticSite(folder)
        url = site.url + "index.html?clock=" + CLOCK
        browser = self.browser
        try:
            self.navigate(url)
            browser.wait_for("!document.getElementById('notice-offline').hidden", seconds=30,
                             what="the notice that the page is kept")
            site.close()
            browser.call("Network.enable")
            browser.call("Network.clearBrowserCache")
            browser.call("Network.emulateNetworkConditions", offline=True, latency=0,
                         downloadThroughput=-1, uploadThroughput=-1)
            self.navigate(url)
            browser.wait_for(screen_says("Press any key to continue..."), what="the report")
            type_keys(browser, "{Enter}")
            browser.wait_for("!" + screen_says("Press any key to continue..."),
                             what="the program to go on after a key")
            self.assertEqual(browser.evaluate(FAILURE_SHOWN), "")
            kept = browser.evaluate("caches.keys()")
            self.assertEqual(len(kept), 1, kept)

            # A new build (another version of the service worker) on the same origin again.
            browser.call("Network.emulateNetworkConditions", offline=False, latency=0,
                         downloadThroughput=-1, uploadThroughput=-1)
            worker = os.path.join(folder, "service-worker.js")
            with open(worker) as f:
                text = f.read()
            with open(worker, "w") as f:
                f.write(text.replace('const VERSION = "', 'const VERSION = "new-'))
            site = StaticSite(folder, port=site.port)
            self.navigate(url)
            browser.wait_for(f"(async () => {{ const names = await caches.keys();"
                             f" return names.length === 1 && names[0] === 'kvxapp-new-' +"
                             f" {kept[0][len('kvxapp-'):]!r}; }})()", seconds=30,
                             what="the new build's cache in place of the old one")
        finally:
            browser.call("Network.emulateNetworkConditions", offline=False, latency=0,
                         downloadThroughput=-1, uploadThroughput=-1)
            site.close()

    def test_a_page_that_cannot_run_says_why(self):
        browser = self.browser
        no_wasm = StaticSite(self.site_copy("no-wasm", leave_out=("kvxapp.wasm",)))
        plain = StaticSite(self.site_copy("plain"))
        file_url = "file://" + os.path.join(self.work, "plain", "index.html")
        cases = [
            ("without its .wasm", no_wasm.url + "index.html", None, "kvxapp.wasm"),
            ("opened as a file", file_url, None, "python3 -m http.server"),
            ("without WebAssembly", plain.url + "index.html", "wasm", "WebAssembly"),
            ("with JavaScript off", plain.url + "index.html", "script", "Turn JavaScript on"),
        ]
        try:
            for name, url, take_away, wanted in cases:
                with self.subTest(name):
                    script = None
                    if take_away == "wasm":
                        script = browser.call("Page.addScriptToEvaluateOnNewDocument",
                                              source="delete window.WebAssembly")["identifier"]
                    if take_away == "script":
                        browser.call("Emulation.setScriptExecutionDisabled", value=True)
                    try:
                        self.navigate(url)
                        shown = browser.wait_for(FAILURE_SHOWN, what="a message")
                    finally:
                        if script:
                            browser.call("Page.removeScriptToEvaluateOnNewDocument",
                                         identifier=script)
                        browser.call("Emulation.setScriptExecutionDisabled", value=False)
                    self.assertIn(wanted, shown)
        finally:
            no_wasm.close()
            plain.close()


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    SITE, NATIVE = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    unittest.main(argv=sys.argv[:1], verbosity=2)
