#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""How the page loads, in headless Chromium or Firefox: keys typed before the program is loaded
are typed once it is, in order; after one visit it loads and runs with no server and no network,
and a new build replaces what it kept, even when the browser's HTTP cache still holds the old
one; when the program cannot run, the page says why where the screen would be, in sentences of
its own, and never that it runs.

usage: page_loading_test.py [--browser=chromium|firefox] SITE_DIR NATIVE_KVXAPP"""

import hashlib
import os
import re
import shutil
import sys
import tempfile
import time
import unittest

from page_driver import StaticSite, browser_argument, native_run, open_browser, type_keys

CLOCK = "1991-05-21T09:04:07.02"
SITE = NATIVE = BROWSER = None

# The failure's message, when one is shown and the screen and the notice are not.
FAILURE_SHOWN = """
(() => {
  const failure = [...document.querySelectorAll(".failure")].find(e => e.offsetHeight > 0);
  const seen = id => { const e = document.getElementById(id); return e && e.offsetHeight > 0; };
  return failure && !seen("screen") && !seen("notice") ? failure.innerText.trim() : "";
})()
"""


def screen_says(text):
    return f"document.getElementById('screen-text').textContent.includes({text!r})"


class LoadingTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="kvx-loading-test-")
        cls.browser = open_browser(BROWSER)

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
        self.browser.navigate("about:blank")
        self.browser.wait_for("location.href === 'about:blank'")
        self.browser.navigate(url)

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
            browser.bypass_http_cache()
            browser.set_offline(True)
            self.navigate(url)
            browser.wait_for(screen_says("Press any key to continue..."), what="the report")
            type_keys(browser, "{Enter}")
            browser.wait_for("!" + screen_says("Press any key to continue..."),
                             what="the program to go on after a key")
            self.assertEqual(browser.evaluate(FAILURE_SHOWN), "")
            self.assertTrue(browser.evaluate("navigator.serviceWorker.controller !== null"))
            kept = browser.evaluate("caches.keys()")
            self.assertEqual(len(kept), 1, kept)

            # A new build (another version of the service worker) on the same origin again.
            browser.set_offline(False)
            worker = os.path.join(folder, "service-worker.js")
            with open(worker) as f:
                text = f.read()
            with open(worker, "w") as f:
                f.write(text.replace('const VERSION = "', 'const VERSION = "new-'))
            site = StaticSite(folder, port=site.port)
            new = "kvxapp-new-" + kept[0][len("kvxapp-"):]
            self.navigate(url)  # the old build once, while the new one is fetched
            browser.wait_for(f"(async () => (await caches.keys()).includes({new!r}) && "
                             "!(await navigator.serviceWorker.getRegistration()).installing)()",
                             what="the new build fetched")
            self.navigate(url)
            browser.wait_for(f"(async () => {{ const names = await caches.keys();"
                             f" return names.length === 1 && names[0] === {new!r}; }})()",
                             seconds=30, what="the new build's cache in place of the old one")
        finally:
            browser.set_offline(False)
            site.close()

    def test_an_update_arrives_though_the_http_cache_holds_the_old_build(self):
        # A static host's usual headers: Last-Modified a month back, no Cache-Control. The
        # browser's HTTP cache may then keep the files for days on its own.
        folder = self.site_copy("stale")

        def date_back(days):
            when = time.time() - days * 86400
            for name in os.listdir(folder):
                os.utime(os.path.join(folder, name), (when, when))

        date_back(30)
        site = StaticSite(folder)
        url = site.url + "index.html?clock=" + CLOCK
        browser = self.browser
        try:
            self.navigate(url)
            browser.wait_for("!document.getElementById('notice-offline').hidden", seconds=30,
                             what="the notice that the page is kept")
            version = deploy_new_build(folder)
            date_back(29)  # built the day after, and as old to the browser's HTTP cache
            builds = []
            for visit in range(3):
                self.navigate(url)
                browser.wait_for("window.kvxFirstFrameMs !== undefined", what="the first frame")
                builds.append(browser.evaluate(
                    "[document.querySelector('meta[name=kvx-test-build]') ? 2 : 1,"
                    " window.kvxTestBuild || 1]"))
                # A visitor who comes back later: whatever the browser fetched meanwhile is in.
                browser.wait_for(f"(async () => (await caches.keys()).includes('kvxapp-{version}')"
                                 " && !(await navigator.serviceWorker.getRegistration())"
                                 ".installing)()", what="the new build fetched")
            self.assertEqual(builds[1:], [[2, 2], [2, 2]], builds)
            names, kept = browser.evaluate(KEPT_DIGESTS)
            self.assertEqual(names, ["kvxapp-" + version])
            for name in set(os.listdir(folder)) - {"service-worker.js"}:
                with open(os.path.join(folder, name), "rb") as f:
                    digest = hashlib.sha256(f.read()).hexdigest()
                self.assertEqual(kept.get("/" + name), digest, name)
            self.assertEqual(kept["/"], kept["/index.html"])
        finally:
            site.close()

    def test_a_page_that_cannot_run_says_why(self):
        browser = self.browser
        no_wasm = StaticSite(self.site_copy("no-wasm", leave_out=("kvxapp.wasm",)))
        plain = StaticSite(self.site_copy("plain"))
        file_url = "file://" + os.path.join(self.work, "plain", "index.html")
        cases = [
            ("without its .wasm", no_wasm.url + "index.html", None, NO_WASM),
            ("opened as a file", file_url, None, "python3 -m http.server"),
            ("without WebAssembly", plain.url + "index.html", "wasm", "WebAssembly"),
        ]
        try:
            for name, url, take_away, wanted in cases:
                with self.subTest(name):
                    script = None
                    if take_away == "wasm":
                        script = browser.add_init_script("delete window.WebAssembly")
                    try:
                        self.navigate(url)
                        shown = browser.wait_for(FAILURE_SHOWN, what="a message")
                    finally:
                        if script:
                            browser.remove_init_script(script)
                    self.assertIn(wanted, shown)
            with self.subTest("with JavaScript off"):
                scriptless = open_browser(BROWSER, scripts=False)
                try:
                    scriptless.navigate(plain.url + "index.html")
                    # Whole sentences, not broken where the page's source breaks its lines.
                    self.assertEqual(scriptless.wait_for(FAILURE_SHOWN, what="a message"),
                                     JAVASCRIPT_OFF)
                finally:
                    scriptless.close()
        finally:
            no_wasm.close()
            plain.close()


def deploy_new_build(folder):
    """Puts a new build in place of the old one, as a deploy does: a new page, script and
    program (the .wasm with a custom section more), under a new service worker version."""
    def rewrite(name, change):
        path = os.path.join(folder, name)
        with open(path, "rb") as f:
            data = f.read()
        with open(path, "wb") as f:
            f.write(change(data))

    rewrite("index.html", lambda d: d.replace(b"<head>", b'<head>\n<meta name="kvx-test-build" '
                                                       b'content="2">', 1))
    rewrite("page.js", lambda d: d + b"\n// build 2\n")
    rewrite("kvxapp.js", lambda d: d + b"\nwindow.kvxTestBuild = 2;\n")
    name, payload = b"kvx-test-build", b"2"
    body = bytes([len(name)]) + name + payload
    rewrite("kvxapp.wasm", lambda d: d + b"\x00" + bytes([len(body)]) + body)
    version = "build-2-" + str(os.getpid())
    rewrite("service-worker.js", lambda d: re.sub(rb'const VERSION = "[^"]*"',
                                                  b'const VERSION = "' + version.encode() + b'"',
                                                  d))
    return version


# The names of the kept caches, and the SHA-256 of each file kept, by its path.
KEPT_DIGESTS = """
(async () => {
  const names = await caches.keys();
  const cache = await caches.open(names[0]);
  const kept = {};
  for (const request of await cache.keys()) {
    const digest = await crypto.subtle.digest("SHA-256",
                                              await (await cache.match(request)).arrayBuffer());
    kept[new URL(request.url).pathname] =
      Array.from(new Uint8Array(digest), b => b.toString(16).padStart(2, "0")).join("");
  }
  return [names, kept];
})()
"""
NO_WASM = ("The program (kvxapp.wasm) could not be loaded. Check the connection and load the "
           "page again. If the site is your own, check that kvxapp.wasm lies beside index.html "
           "and is served as application/wasm.")
JAVASCRIPT_OFF = ("kvxapp runs in the browser with JavaScript, which is off for this page. Turn "
                  "JavaScript on for this site, then load the page again.")

if __name__ == "__main__":
    BROWSER = browser_argument(sys.argv)
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    SITE, NATIVE = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    unittest.main(argv=sys.argv[:1], verbosity=2)
