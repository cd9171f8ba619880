"""A headless Firefox driven over its built-in WebDriver BiDi port, with the standard library only: the
same calls as devtools.Browser and devtools.Page, so that the page's tests run in either browser."""
import base64
import json
import os
import re
import shutil
import subprocess
import tempfile
import threading
import time

from devtools import WebSocket, shut_down

# As a person's Firefox has them, and no first-run pages or updates in the way; touches reach pages
# as on a touch screen.
PREFERENCES = {
    "dom.w3c_touch_events.enabled": 1,
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "datareporting.policy.dataSubmissionEnabled": False,
    "app.update.disabledForTesting": True,
    "browser.tabs.warnOnClose": False,
}


def plain(value):
    """A BiDi remote value as Python's own."""
    kind = value.get("type")
    if kind in ("undefined", "null"):
        return None
    if kind == "number":
        number = value["value"]
        return {"NaN": float("nan"), "-0": 0, "Infinity": float("inf"), "-Infinity": float("-inf")}.get(number, number)
    if kind in ("string", "boolean"):
        return value["value"]
    if kind == "array":
        return [plain(item) for item in value.get("value", [])]
    if kind == "object":
        return {key: plain(item) for key, item in value.get("value", [])}
    return {}  # a node, a function, ...: nothing a test reads


class Session:
    """The WebSocket of a BiDi session: one command at a time, events set aside."""

    def __init__(self, url):
        self.ws = WebSocket(url)
        self.next_id = 0
        self.lock = threading.Lock()

    def call(self, method, **params):
        with self.lock:
            self.next_id += 1
            self.ws.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
            while True:
                message = json.loads(self.ws.receive())
                if message.get("id") == self.next_id:
                    if message.get("type") == "error":
                        raise RuntimeError(f"{method}: {message.get('error')}: {message.get('message')}")
                    return message.get("result", {})


class Tab:
    """One browsing context, with the calls of devtools.Page."""

    def __init__(self, session, context, size):
        self.session = session
        self.context = context
        self.resize(*size)

    def evaluate(self, expression):
        result = self.session.call("script.evaluate", expression=expression, awaitPromise=True,
                                   target={"context": self.context}, resultOwnership="none")
        if result.get("type") == "exception":
            details = result.get("exceptionDetails", {})
            raise RuntimeError(f"{expression}: {details.get('text')}")
        return plain(result["result"])

    def wait_for(self, expression, timeout, what):
        """Polls until the expression is true; its value, or an error saying what did not happen."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            try:
                value = self.evaluate(expression)
            except RuntimeError as error:
                # A page being replaced has no realm to evaluate in for a moment.
                if "no such" not in str(error) and "discarded" not in str(error):
                    raise
                value = None
            if value:
                return value
            time.sleep(0.1)
        raise TimeoutError(f"{what} did not happen within {timeout} s")

    def open(self, url):
        self.session.call("browsingContext.navigate", context=self.context, url=url, wait="none")
        time.sleep(0.2)

    def disable_cache(self):
        self.session.call("network.setCacheBehavior", cacheBehavior="bypass", contexts=[self.context])

    def _act(self, source):
        self.session.call("input.performActions", context=self.context, actions=[source])

    def press_key(self, key, code):
        self._act({"type": "key", "id": "keyboard",
                   "actions": [{"type": "keyDown", "value": key}, {"type": "keyUp", "value": key}]})

    def click(self, x, y):
        self._act({"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
                   "actions": [{"type": "pointerMove", "x": x, "y": y}, {"type": "pointerDown", "button": 0},
                               {"type": "pointerUp", "button": 0}]})

    def tap(self, x, y):
        """A finger's tap: touch events only, no mouse."""
        self._act({"type": "pointer", "id": "finger", "parameters": {"pointerType": "touch"},
                   "actions": [{"type": "pointerMove", "x": x, "y": y}, {"type": "pointerDown", "button": 0},
                               {"type": "pause", "duration": 100}, {"type": "pointerUp", "button": 0}]})

    def resize(self, width, height, mobile=False):
        self.session.call("browsingContext.setViewport", context=self.context,
                          viewport={"width": width, "height": height}, devicePixelRatio=1)

    def screenshot(self):
        return base64.b64decode(self.session.call("browsingContext.captureScreenshot", context=self.context)["data"])

    def close_tab(self):
        self.session.call("browsingContext.close", context=self.context)


class Firefox:
    """Firefox ESR with one tab (whose calls it answers itself) and more on demand."""

    name = "Firefox"

    def __init__(self, width, height, sound_needs_gesture=False):
        self.size = (width, height)
        self.profile = tempfile.mkdtemp(prefix="velmora-firefox-")
        preferences = dict(PREFERENCES)
        # 0 lets pages start sound by themselves; 1 (Firefox's own choice) waits for a gesture.
        preferences["media.autoplay.default"] = 1 if sound_needs_gesture else 0
        preferences["media.autoplay.blocking_policy"] = 0
        with open(os.path.join(self.profile, "user.js"), "w") as f:
            for name, value in preferences.items():
                f.write(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n")
        self.process = subprocess.Popen(
            [shutil.which("firefox-esr") or "firefox-esr", "--headless", "--no-remote", "--profile", self.profile,
             "--remote-debugging-port", "0", f"--width={width}", f"--height={height}", "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        self.session = Session(self._bidi_address() + "/session")
        self.session.call("session.new", capabilities={"alwaysMatch": {"acceptInsecureCerts": False}})
        contexts = self.session.call("browsingContext.getTree")["contexts"]
        self.page = Tab(self.session, contexts[0]["context"], self.size)

    def _bidi_address(self):
        """The WebDriver BiDi address Firefox prints once it listens."""
        deadline = time.time() + 60
        while time.time() < deadline:
            line = self.process.stderr.readline()
            if not line and self.process.poll() is not None:
                raise RuntimeError("firefox ended before it could be driven")
            found = re.search(r"WebDriver BiDi listening on (ws://[^\s]+)", line)
            if found:
                # What Firefox says after this would fill the pipe: it is read and dropped.
                threading.Thread(target=self.process.stderr.read, daemon=True).start()
                return found.group(1).rstrip("/")
        raise RuntimeError("firefox did not open its WebDriver BiDi port")

    def __getattr__(self, name):
        if name == "page":
            raise AttributeError(name)
        return getattr(self.page, name)

    def new_page(self):
        """Another tab of the same browser (and profile)."""
        context = self.session.call("browsingContext.create", type="tab")["context"]
        return Tab(self.session, context, self.size)

    def close(self):
        shut_down(self.process, self.profile, lambda: self.session.call("browser.close"))
