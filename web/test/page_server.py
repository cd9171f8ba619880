"""Serves a web build's folder on 127.0.0.1 for the page's tests as `scripts/web --serve` does
(web/serve.py), with faults on demand: a file answered 404, cut short, or never answered at all; or
no answer at all (`down`, as when the network is gone)."""
import functools
import http.server
import json
import os
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from serve import DeliveryHandler  # noqa: E402


class Faults:
    """What the server does wrong, by file name (the path without its query)."""

    def __init__(self):
        self.by_path = {}
        self.answers = {}
        self.down = False

    def answer(self, path, data):
        """The file answered with these bytes instead (a newer version of it, say)."""
        self.answers["/" + path.lstrip("/")] = data

    def set(self, path, fault):
        """fault: "missing" (404), "cut" (half of it, then the connection closes), "hang", "damaged"
        (a byte changed), or for packs/packs.json "short" (the start pack's list without one picture)."""
        self.by_path["/" + path.lstrip("/")] = fault

    def clear(self):
        self.by_path.clear()
        self.answers.clear()
        self.down = False


class FaultyHandler(DeliveryHandler):
    faults = None

    def do_GET(self):
        faults = self.faults
        path = self.path.split("?", 1)[0]
        fault = faults.by_path.get(path) if faults else None
        if faults and faults.down:
            self.close_connection = True
            return
        if faults and path in faults.answers:
            data = faults.answers[path]
            self.send_response(200)
            self.send_header("Content-Type", self.guess_type(path))
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data)
            return
        if fault == "missing":
            self.send_error(404)
            return
        if fault == "hang":
            time.sleep(60)
            self.close_connection = True
            return
        if fault in ("cut", "damaged", "short"):
            # Uncompressed, so that the fault shows in the bytes that arrive.
            with open(self.translate_path(path), "rb") as f:
                data = f.read()
            sent = CHANGES[fault](data)
            self.send_response(200)
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(sent)
            self.close_connection = True
            return
        super().do_GET()


def without_a_picture(data):
    index = json.loads(data)
    files = index["packs"][index["start"]]["files"]
    files.remove(next(f for f in files if f[0].endswith(".png")))
    return json.dumps(index).encode().ljust(len(data))


CHANGES = {
    "cut": lambda data: data[: len(data) // 2],
    "damaged": lambda data: data[: len(data) // 2] + bytes([data[len(data) // 2] ^ 0xFF]) + data[len(data) // 2 + 1:],
    "short": without_a_picture,
}


def serve(folder, faults=None):
    """The running server and the page's address."""
    handler = functools.partial(type("Handler", (FaultyHandler,), {"faults": faults}), directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, f"http://127.0.0.1:{server.server_address[1]}/"
