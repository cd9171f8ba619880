"""Serves a web build's folder on 127.0.0.1 for the page's tests, with faults on demand: a file
answered 404, cut short, or never answered at all; or no server at all (`down`)."""
import functools
import http.server
import threading
import time


class Faults:
    """What the server does wrong, by file name (the path without its query)."""

    def __init__(self):
        self.by_path = {}
        self.down = False

    def set(self, path, fault):
        """fault: "missing" (404), "cut" (half of it, then the connection closes) or "hang"."""
        self.by_path["/" + path.lstrip("/")] = fault

    def clear(self):
        self.by_path.clear()
        self.down = False


class FaultyHandler(http.server.SimpleHTTPRequestHandler):
    faults = None

    def log_message(self, *args):
        pass

    def do_GET(self):
        faults = self.faults
        path = self.path.split("?", 1)[0]
        fault = faults.by_path.get(path) if faults else None
        if faults and faults.down:
            self.close_connection = True
            return
        if fault == "missing":
            self.send_error(404)
            return
        if fault == "hang":
            time.sleep(60)
            self.close_connection = True
            return
        if fault == "cut":
            with open(self.translate_path(path), "rb") as f:
                data = f.read()
            self.send_response(200)
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data[: len(data) // 2])
            self.close_connection = True
            return
        super().do_GET()


def serve(folder, faults=None):
    """The running server and the page's address."""
    handler = functools.partial(type("Handler", (FaultyHandler,), {"faults": faults}), directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, f"http://127.0.0.1:{server.server_address[1]}/"
