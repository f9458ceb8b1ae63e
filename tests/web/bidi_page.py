# SPDX-License-Identifier: GPL-2.0-or-later
"""The page in Debian's headless Firefox ESR, driven over WebDriver BiDi (python3-websocket):
the same methods as devtools_page.Browser, so that a test names its browser and nothing else."""

import json
import os
import shutil
import subprocess
import tempfile

import websocket

from page_driver import PageDriver

# Preferences for a browser that only tests: no first-run pages, no updates, no calls home.
PREFERENCES = {
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "browser.aboutwelcome.enabled": False,
    "datareporting.policy.dataSubmissionEnabled": False,
    "datareporting.healthreport.uploadEnabled": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "app.update.disabledForTesting": True,
    "app.normandy.enabled": False,
    "browser.safebrowsing.malware.enabled": False,
    "browser.safebrowsing.phishing.enabled": False,
    "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False,
    "extensions.update.enabled": False,
    "remote.active-protocols": 1,
}

# The WebDriver key values of the key script's named keys.
KEY_VALUES = {
    "Enter": "\ue007", "Escape": "\ue00c", "Tab": "\ue004", "Backspace": "\ue003",
    "ArrowUp": "\ue013", "ArrowDown": "\ue015", "ArrowLeft": "\ue012", "ArrowRight": "\ue014",
    "Home": "\ue011", "End": "\ue010", "Delete": "\ue017",
}


def plain_value(remote):
    """A BiDi RemoteValue as Python data (nodes, functions and the like as None)."""
    kind = remote.get("type")
    value = remote.get("value")
    if kind in ("string", "boolean"):
        return value
    if kind == "number":
        return {"NaN": float("nan"), "-0": -0.0, "Infinity": float("inf"),
                "-Infinity": float("-inf")}.get(value, value) if isinstance(value, str) else value
    if kind == "bigint":
        return int(value)
    if kind in ("array", "set"):
        return [plain_value(v) for v in value or []]
    if kind in ("object", "map"):
        return {(k if isinstance(k, str) else plain_value(k)): plain_value(v)
                for k, v in value or []}
    return None


class FirefoxBrowser(PageDriver):
    name = "firefox"

    def __init__(self, width=1500, height=1000, scripts=True, touch=False):
        self.scripts = scripts
        self.profile = tempfile.mkdtemp(prefix="kvx-firefox-")
        with open(os.path.join(self.profile, "user.js"), "w") as f:
            preferences = {**PREFERENCES, "javascript.enabled": scripts}
            if touch:  # a touch screen, as a phone's
                preferences.update({"dom.w3c_touch_events.enabled": 1,
                                    "dom.maxtouchpoints.testing.value": 5})
            for key, value in preferences.items():
                f.write(f"user_pref({json.dumps(key)}, {json.dumps(value)});\n")
        self.process = subprocess.Popen(
            ["firefox-esr", "--headless", "--no-remote", "--profile", self.profile,
             f"--width={width}", f"--height={height}", "--remote-debugging-port=0",
             "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
            env={**os.environ, "MOZ_CRASHREPORTER_DISABLE": "1"})
        endpoint = self.await_endpoint(r"WebDriver BiDi listening on (ws://[^\s]+)", 60,
                                       "firefox (WebDriver BiDi)")
        self.socket = websocket.create_connection(endpoint + "/session", timeout=60,
                                                  suppress_origin=True)
        self.next_id = 0
        self.unanswered = set()
        self.dialogs = []
        self.answer_dialogs = True
        self.exceptions = []
        self.navigation_errors = []
        self.call("session.new", capabilities={"alwaysMatch": {
            "unhandledPromptBehavior": {"default": "ignore"}}})
        self.context = self.call("browsingContext.getTree")["contexts"][0]["context"]
        self.call("browsingContext.setViewport", context=self.context,
                  viewport={"width": width, "height": height})
        self.call("session.subscribe", events=["browsingContext.userPromptOpened",
                                               "log.entryAdded"])

    # ---- The protocol -----------------------------------------------------------------------
    def send(self, method, **params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        self.unanswered.add(self.next_id)
        return self.next_id

    def receive(self):
        message = json.loads(self.socket.recv())
        if message.get("method") == "browsingContext.userPromptOpened":
            params = message["params"]
            self.dialogs.append({"type": params["type"], "message": params.get("message", "")})
            self.send("browsingContext.handleUserPrompt", context=params["context"],
                      accept=self.answer_dialogs)
        elif message.get("method") == "log.entryAdded":
            entry = message["params"]
            if entry.get("type") == "javascript" and entry.get("level") == "error":
                self.exceptions.append(entry)
        return message

    def call(self, method, **params):
        wanted = self.send(method, **params)
        while True:
            message = self.receive()
            if "id" not in message:
                continue
            self.unanswered.discard(message["id"])
            if message["id"] == wanted:
                if message.get("type") == "error" or "error" in message and "result" not in message:
                    raise RuntimeError(f"{method}: {message.get('error')}: "
                                       f"{message.get('message')}")
                return message["result"]

    def settle(self):
        while self.unanswered:
            message = self.receive()
            if "id" in message:
                self.unanswered.discard(message["id"])
                if message.get("type") == "error":
                    raise RuntimeError(f"command {message['id']}: {message.get('message')}")

    # ---- What tests do ------------------------------------------------------------------------
    def evaluate(self, expression):
        # With the page's scripts off, the driver's own still run, in a sandbox of their own.
        target = {"context": self.context, **({} if self.scripts else {"sandbox": "driver"})}
        result = self.call("script.evaluate", expression=expression, target=target,
                           awaitPromise=True,
                           resultOwnership="none")
        if result.get("type") == "exception":
            details = result["exceptionDetails"]
            raise RuntimeError(f"{expression}: {details.get('text')}")
        return plain_value(result["result"])

    def navigate(self, url):
        """Starts going to `url`; whether the page came is for the test to see (a navigation
        refused by the network is told as an error, though a service worker may answer it)."""
        try:
            self.call("browsingContext.navigate", context=self.context, url=url, wait="none")
        except RuntimeError as error:
            self.navigation_errors.append(str(error))

    def send_keys(self, events):
        actions = []
        for event in events:
            value = KEY_VALUES.get(event["key"], event["key"])
            actions += [{"type": "keyDown", "value": value}, {"type": "keyUp", "value": value}]
        self.call("input.performActions", context=self.context,
                  actions=[{"type": "key", "id": "keyboard", "actions": actions}])

    def pointer(self, expression, kind):
        x, y = self.middle_of(expression)
        self.call("input.performActions", context=self.context, actions=[{
            "type": "pointer", "id": kind, "parameters": {"pointerType": kind},
            "actions": [{"type": "pointerMove", "x": int(x), "y": int(y)},
                        {"type": "pointerDown", "button": 0},
                        {"type": "pointerUp", "button": 0}]}])
        self.call("input.releaseActions", context=self.context)

    def tap(self, expression):
        self.pointer(expression, "touch")

    def click(self, expression):
        self.pointer(expression, "mouse")

    def insert_text(self, text):
        # What a phone's keyboard does to the focused input: an edit, with its input events.
        self.evaluate(f"document.execCommand('insertText', false, {json.dumps(text)})")

    def compose(self, text):
        self.evaluate(COMPOSE % json.dumps(text))

    def commit_composition(self, text):
        self.evaluate(COMMIT % json.dumps(text))

    def has_accessible_name(self, name):
        found = self.call("browsingContext.locateNodes", context=self.context,
                          locator={"type": "accessibility", "value": {"name": name}})
        return len(found["nodes"]) > 0

    def set_phone(self, width, height):
        """A phone's screen (a browser opened with touch=True has its touch screen)."""
        self.call("browsingContext.setViewport", context=self.context,
                  viewport={"width": width, "height": height}, devicePixelRatio=3)

    def set_offline(self, offline):
        try:
            self.call("emulation.setNetworkConditions", contexts=[self.context],
                      networkConditions={"type": "offline"} if offline else None)
        except RuntimeError as error:
            # An older Firefox has no network emulation: the tests stop their server as well,
            # so the site's origin is out of reach all the same.
            if "unknown command" not in str(error):
                raise

    def bypass_http_cache(self):
        # BiDi's one means, network.setCacheBehavior "bypass", passes by the service worker too:
        # the test sees instead that the service worker answered.
        pass

    def add_init_script(self, source):
        return self.call("script.addPreloadScript",
                         functionDeclaration="() => { " + source + " }")["script"]

    def remove_init_script(self, identifier):
        self.call("script.removePreloadScript", script=identifier)

    def set_file_input(self, selector, paths):
        found = self.call("browsingContext.locateNodes", context=self.context,
                          locator={"type": "css", "value": selector})
        self.call("input.setFiles", context=self.context, element=found["nodes"][0],
                  files=paths)

    def close(self):
        try:
            if getattr(self, "socket", None):
                try:
                    self.send("browser.close")
                except Exception:
                    pass
                self.socket.close()
        finally:
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.terminate()
                try:
                    self.process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    self.process.kill()
                    self.process.wait()
            if self.process.stderr:
                self.process.stderr.close()
            shutil.rmtree(self.profile, ignore_errors=True)


# An input method's composition in the focused input, as the browser's own events tell it:
# Firefox's protocol has no input method, so its events are sent by the page's own script.
COMPOSE = """(() => {
  const input = document.activeElement, text = %s;
  if (!window.kvxComposing) {
    window.kvxComposing = true;
    input.dispatchEvent(new CompositionEvent("compositionstart", { bubbles: true, data: "" }));
  }
  input.value = text;
  input.dispatchEvent(new CompositionEvent("compositionupdate", { bubbles: true, data: text }));
  input.dispatchEvent(new InputEvent("input", { bubbles: true, data: text, isComposing: true,
                                                inputType: "insertCompositionText" }));
  return true;
})()"""
COMMIT = """(() => {
  const input = document.activeElement, text = %s;
  window.kvxComposing = false;
  input.value = text;
  input.dispatchEvent(new InputEvent("input", { bubbles: true, data: text, isComposing: true,
                                                inputType: "insertCompositionText" }));
  input.dispatchEvent(new CompositionEvent("compositionend", { bubbles: true, data: text }));
  return true;
})()"""
