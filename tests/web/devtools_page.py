# SPDX-License-Identifier: GPL-2.0-or-later
"""The page in Debian's headless Chromium, driven over the DevTools protocol (python3-websocket),
served by a static file server on 127.0.0.1 as a person's own `python3 -m http.server` would."""

import functools
import http.server
import json
import os
import re
import shutil
import subprocess
import tempfile
import threading
import time
import urllib.request

import websocket


class StaticSite:
    """Serves one directory on 127.0.0.1 at a free port (or the one given), in a thread. The files named in `held`
    are answered only once `release` is set, as on a slow network."""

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


class Browser:
    """One headless Chromium with one page; `call` sends a protocol command and waits for its
    answer, `send` sends one without waiting (the answers are read and dropped later)."""

    def __init__(self, width=1500, height=1000):
        self.profile = tempfile.mkdtemp(prefix="kvx-chromium-")
        self.process = subprocess.Popen(
            ["chromium", "--headless=new", "--no-sandbox", "--disable-gpu", "--no-first-run",
             "--no-default-browser-check", "--disable-extensions", "--disable-dev-shm-usage",
             f"--window-size={width},{height}", f"--user-data-dir={self.profile}",
             "--remote-debugging-port=0", "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        endpoint = None
        deadline = time.monotonic() + 30
        while endpoint is None and time.monotonic() < deadline:
            line = self.process.stderr.readline()
            if not line and self.process.poll() is not None:
                break
            found = re.search(r"DevTools listening on (ws://[^\s]+)", line)
            if found:
                endpoint = found.group(1)
        if endpoint is None:
            self.close()
            raise RuntimeError("chromium did not start its DevTools endpoint")
        # The rest of chromium's chatter is not ours to read, but it must not fill the pipe.
        threading.Thread(target=self.process.stderr.read, daemon=True).start()
        port = re.search(r":(\d+)/", endpoint).group(1)
        pages = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list"))
        page = next(p for p in pages if p["type"] == "page")
        self.socket = websocket.create_connection(page["webSocketDebuggerUrl"], timeout=30,
                                                  suppress_origin=True)
        self.next_id = 0
        self.unanswered = set()
        # The page's dialogs (confirm, and the question before leaving a page with a file not
        # downloaded) as they opened, each answered at once with `answer_dialogs`.
        self.dialogs = []
        self.answer_dialogs = True
        self.exceptions = []  # what the page's scripts threw and did not catch
        self.call("Page.enable")
        self.call("Runtime.enable")

    def send(self, method, **params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        self.unanswered.add(self.next_id)
        return self.next_id

    def receive(self):
        """The next message; a dialog opening is answered on the way."""
        message = json.loads(self.socket.recv())
        if message.get("method") == "Page.javascriptDialogOpening":
            self.dialogs.append(message["params"])
            self.send("Page.handleJavaScriptDialog", accept=self.answer_dialogs)
        elif message.get("method") == "Runtime.exceptionThrown":
            self.exceptions.append(message["params"]["exceptionDetails"])
        return message

    def call(self, method, **params):
        wanted = self.send(method, **params)
        while True:
            message = self.receive()
            if "id" not in message:
                continue  # an event
            self.unanswered.discard(message["id"])
            if message["id"] == wanted:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message["result"]

    def settle(self):
        """Waits for the answer to every command sent so far: an input event is answered once
        the page has handled it."""
        while self.unanswered:
            message = self.receive()
            if "id" in message:
                self.unanswered.discard(message["id"])
                if "error" in message:
                    raise RuntimeError(f"command {message['id']}: {message['error']}")

    def evaluate(self, expression):
        """The value of a JavaScript expression in the page (promises awaited)."""
        result = self.call("Runtime.evaluate", expression=expression, awaitPromise=True,
                           returnByValue=True)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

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
        raise AssertionError(f"timed out waiting for {what or expression}"
                             + (f" (last: {last_error})" if last_error else ""))

    def accessible_names(self):
        """Every name in the page's accessibility tree, as a screen reader finds them."""
        nodes = self.call("Accessibility.getFullAXTree")["nodes"]
        return [n["name"]["value"] for n in nodes if n.get("name", {}).get("value")]

    def middle_of(self, expression):
        """The middle of the element `expression` finds, scrolled into view, in the viewport."""
        return self.evaluate(f"(() => {{ const e = ({expression}); e.scrollIntoView({{block:"
                             " 'center'}); const r = e.getBoundingClientRect();"
                             " return [r.left + r.width / 2, r.top + r.height / 2]; })()")

    def tap(self, expression):
        """A tap of a finger at the middle of the element."""
        x, y = self.middle_of(expression)
        self.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
        self.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def click(self, expression):
        """A click of the mouse's left button at the middle of the element."""
        x, y = self.middle_of(expression)
        for kind in ("mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                      clickCount=1)

    def close(self):
        try:
            if getattr(self, "socket", None):
                self.socket.close()
        finally:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
            shutil.rmtree(self.profile, ignore_errors=True)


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
    """Types the script as fast as the protocol takes it: every event sent before any answer
    is awaited; returns once the page has handled them all."""
    for event in key_events(script):
        browser.send("Input.dispatchKeyEvent", type="keyDown", **event)
        browser.send("Input.dispatchKeyEvent", type="keyUp",
                     **{k: v for k, v in event.items() if k != "text"})
    browser.settle()


def native_run(binary, clock, keys, directory, *extra):
    os.makedirs(directory, exist_ok=True)
    return subprocess.run([binary, "--headless", "--clock", clock, "--keys", keys, *extra],
                          cwd=directory, capture_output=True, timeout=60)
