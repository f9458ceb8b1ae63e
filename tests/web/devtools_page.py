# SPDX-License-Identifier: GPL-2.0-or-later
"""The page in Debian's headless Chromium, driven over the DevTools protocol (python3-websocket),
served by a static file server on 127.0.0.1 as a person's own `python3 -m http.server` would.
bidi_page.FirefoxBrowser has the same methods for Firefox."""

import json
import os
import re
import shutil
import subprocess
import tempfile
import urllib.request

import websocket

from page_driver import PageDriver, StaticSite, key_events, native_run, type_keys  # noqa: F401


class Browser(PageDriver):
    """One headless Chromium with one page; `call` sends a protocol command and waits for its
    answer, `send` sends one without waiting (the answers are read and dropped later)."""

    name = "chromium"

    def __init__(self, width=1500, height=1000, scripts=True, touch=False):
        self.profile = tempfile.mkdtemp(prefix="kvx-chromium-")
        # Chromium's sandbox refuses to run as root.
        sandbox = ["--no-sandbox"] if os.geteuid() == 0 else []
        self.process = subprocess.Popen(
            ["chromium", "--headless=new", *sandbox, "--disable-gpu", "--no-first-run",
             "--no-default-browser-check", "--disable-extensions", "--disable-dev-shm-usage",
             f"--window-size={width},{height}", f"--user-data-dir={self.profile}",
             "--remote-debugging-port=0", "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        endpoint = self.await_endpoint(r"DevTools listening on (ws://[^\s]+)", 30,
                                       "chromium (DevTools)")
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
        if not scripts:  # the page's scripts; the protocol's own still run
            self.call("Emulation.setScriptExecutionDisabled", value=True)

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

    def accessible_names(self):
        """Every name in the page's accessibility tree, as a screen reader finds them."""
        nodes = self.call("Accessibility.getFullAXTree")["nodes"]
        return [n["name"]["value"] for n in nodes if n.get("name", {}).get("value")]

    def has_accessible_name(self, name):
        return name in self.accessible_names()

    def navigate(self, url):
        self.call("Page.navigate", url=url)

    def send_keys(self, events):
        """Every event sent before any answer is awaited; returns once the page has handled
        them all."""
        for event in events:
            self.send("Input.dispatchKeyEvent", type="keyDown", **event)
            self.send("Input.dispatchKeyEvent", type="keyUp",
                      **{k: v for k, v in event.items() if k != "text"})
        self.settle()

    def insert_text(self, text):
        """Text a phone's keyboard types into the focused input."""
        self.call("Input.insertText", text=text)

    def compose(self, text):
        """An input method composing `text` in the focused input, not yet committed."""
        self.call("Input.imeSetComposition", text=text, selectionStart=len(text),
                  selectionEnd=len(text))

    def commit_composition(self, text):
        self.call("Input.insertText", text=text)

    def set_phone(self, width, height):
        """A phone's screen, and its touch screen."""
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                  deviceScaleFactor=3, mobile=True)
        self.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    def set_offline(self, offline):
        self.call("Network.enable")
        self.call("Network.emulateNetworkConditions", offline=offline, latency=0,
                  downloadThroughput=-1, uploadThroughput=-1)

    def bypass_http_cache(self):
        self.call("Network.enable")
        self.call("Network.clearBrowserCache")

    def add_init_script(self, source):
        return self.call("Page.addScriptToEvaluateOnNewDocument", source=source)["identifier"]

    def remove_init_script(self, identifier):
        self.call("Page.removeScriptToEvaluateOnNewDocument", identifier=identifier)

    def set_file_input(self, selector, paths):
        document = self.call("DOM.getDocument")
        node = self.call("DOM.querySelector", nodeId=document["root"]["nodeId"],
                         selector=selector)
        self.call("DOM.setFileInputFiles", nodeId=node["nodeId"], files=paths)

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
            if self.process.stderr:
                self.process.stderr.close()
            shutil.rmtree(self.profile, ignore_errors=True)
