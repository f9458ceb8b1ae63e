# SPDX-License-Identifier: GPL-2.0-or-later
"""What the page tests share whichever browser drives the page: the static file server, the
key script's events, the native run to compare with, the waits, and the choice of browser
(`--browser=chromium` or `--browser=firefox` on a test's command line)."""

import functools
import http.server
import os
import re
import subprocess
import sys
import threading
import time


class StaticSite:
    """Serves one directory on 127.0.0.1 at a free port (or the one given), in a thread, as a
    person's own `python3 -m http.server` would: each file with its Last-Modified date and no
    Cache-Control. The files named in `held` are answered only once `release` is set, as on a
    slow network."""

    def __init__(self, directory, held=(), port=0):
        self.release = threading.Event()
        handler = functools.partial(QuietHandler, directory=directory, held=frozenset(held),
                                    release=self.release)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
        self.port = self.server.server_address[1]
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()
        self.url = f"http://127.0.0.1:{self.port}/"

    def close(self):
        self.release.set()
        self.server.shutdown()
        self.server.server_close()


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json"}

    def __init__(self, *args, held=frozenset(), release=None, **kwargs):
        self.held = held
        self.release = release
        super().__init__(*args, **kwargs)

    def do_GET(self):
        if os.path.basename(self.path.split("?", 1)[0]) in self.held:
            self.release.wait(60)
        super().do_GET()

    def log_message(self, *args):
        pass


# The DOM names and Windows key codes of the key script's named keys, as a keyboard sends them.
NAMED_KEYS = {
    "enter": ("Enter", 13, "\r"),
    "esc": ("Escape", 27, ""),
    "tab": ("Tab", 9, ""),
    "backspace": ("Backspace", 8, ""),
    "up": ("ArrowUp", 38, ""),
    "down": ("ArrowDown", 40, ""),
    "left": ("ArrowLeft", 37, ""),
    "right": ("ArrowRight", 39, ""),
    "home": ("Home", 36, ""),
    "end": ("End", 35, ""),
    "del": ("Delete", 46, ""),
}


def key_events(script):
    """The keyDown events of a key script written as the headless runs write it."""
    events = []
    i = 0
    while i < len(script):
        if script.startswith("{{", i):
            events.append({"key": "{", "text": "{"})
            i += 2
        elif script[i] == "{":
            end = script.index("}", i)
            key, code, text = NAMED_KEYS[script[i + 1:end].lower()]
            event = {"key": key, "code": key, "windowsVirtualKeyCode": code}
            if text:
                event["text"] = text
            events.append(event)
            i = end + 1
        else:
            events.append({"key": script[i], "text": script[i]})
            i += 1
    return events


def type_keys(browser, script):
    """Types the script as fast as the browser takes it; returns once the page has handled
    every key."""
    browser.send_keys(key_events(script))


def native_run(binary, clock, keys, directory, *extra):
    os.makedirs(directory, exist_ok=True)
    return subprocess.run([binary, "--headless", "--clock", clock, "--keys", keys, *extra],
                          cwd=directory, capture_output=True, timeout=60)


class PageDriver:
    """What both browsers' drivers do alike, on top of their own `evaluate`."""

    def await_endpoint(self, pattern, seconds, browser):
        """The websocket address the started browser prints on standard error (`pattern`'s first
        group), read for up to `seconds`; the rest of its chatter is then drained, so that it
        never fills the pipe."""
        endpoint = None
        deadline = time.monotonic() + seconds
        while endpoint is None and time.monotonic() < deadline:
            line = self.process.stderr.readline()
            if not line and self.process.poll() is not None:
                break
            found = re.search(pattern, line)
            if found:
                endpoint = found.group(1)
        if endpoint is None:
            self.close()
            raise RuntimeError(f"{browser} did not start its endpoint")
        threading.Thread(target=self.process.stderr.read, daemon=True).start()
        return endpoint

    def wait_for(self, expression, seconds=30, what=None):
        """Polls until the expression is truthy; its value. Fails after `seconds`. A page in the
        middle of loading may not have what the expression reads yet: that counts as not yet."""
        deadline = time.monotonic() + seconds
        last_error = None
        while time.monotonic() < deadline:
            try:
                value = self.evaluate(expression)
                if value:
                    return value
            except RuntimeError as error:
                last_error = error
            time.sleep(0.02)
        raise AssertionError(f"timed out waiting for {what or expression} in {self.name}"
                             + (f" (last: {last_error})" if last_error else ""))

    def wait_for_accessible_name(self, name, seconds=20):
        deadline = time.monotonic() + seconds
        while not self.has_accessible_name(name):
            if time.monotonic() > deadline:
                raise AssertionError(f"{name!r} never read out in {self.name}")
            time.sleep(0.05)

    def open(self, url, until="document.readyState === 'complete'", seconds=30, what=None):
        """Through a blank page, so that what is polled next is the new page, never the old
        one; then waits until `until` holds in the new one."""
        self.navigate("about:blank")
        self.wait_for("location.href === 'about:blank'")
        self.navigate(url)
        self.wait_for(f"location.href === {url!r} && ({until})", seconds=seconds,
                      what=what or url)

    def wait_for_dialogs(self, count, seconds=10):
        """Waits until the page has asked `count` questions (confirm, before leaving) in all."""
        deadline = time.monotonic() + seconds
        while len(self.dialogs) < count:
            if time.monotonic() > deadline:
                raise AssertionError(f"{len(self.dialogs)} of {count} questions asked in "
                                     f"{self.name}")
            self.evaluate("true")  # takes in the protocol's news
            time.sleep(0.02)

    def middle_of(self, expression):
        """The middle of the element `expression` finds, scrolled into view, in the viewport."""
        return self.evaluate(f"(() => {{ const e = ({expression}); e.scrollIntoView({{block:"
                             " 'center'}); const r = e.getBoundingClientRect();"
                             " return [r.left + r.width / 2, r.top + r.height / 2]; })()")

    def frames(self, count=2):
        """Waits until the page has drawn `count` more times."""
        self.evaluate("new Promise(done => { let n = %d; const next = () => --n ? "
                      "requestAnimationFrame(next) : done(true); requestAnimationFrame(next); })"
                      % count)


BROWSERS = ("chromium", "firefox")


def browser_argument(argv):
    """Takes `--browser=NAME` out of argv; the browser's name (chromium by default)."""
    name = "chromium"
    for argument in list(argv):
        if argument.startswith("--browser="):
            name = argument.split("=", 1)[1]
            argv.remove(argument)
    if name not in BROWSERS:
        sys.exit(f"unknown browser {name!r}: one of {', '.join(BROWSERS)}")
    return name


def open_browser(name, width=1500, height=1000, scripts=True, touch=False):
    """The browser, with the pages' own scripts off when `scripts` is false, and able to
    emulate a phone's touch screen when `touch` is true."""
    if name == "firefox":
        from bidi_page import FirefoxBrowser
        return FirefoxBrowser(width, height, scripts, touch)
    from devtools_page import Browser
    return Browser(width, height, scripts, touch)
