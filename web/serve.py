"""Serves a web build's folder on 127.0.0.1: each file's gzip copy in its place where the browser
takes gzip, with the types a browser needs (a .wasm as application/wasm) and every answer checked
again on each visit (the page's offline worker keeps the copies that matter).
Usage: serve.py WEB_BUILD_DIR [PORT]"""
import http.server
import os
import sys

TYPES = {".wasm": "application/wasm", ".webmanifest": "application/manifest+json", ".data": "application/octet-stream",
         ".js": "text/javascript", ".json": "application/json", ".html": "text/html; charset=utf-8"}


class DeliveryHandler(http.server.SimpleHTTPRequestHandler):
    """Precompressed copies and the page's types; quiet unless asked."""

    quiet = True

    def log_message(self, *args):
        if not self.quiet:
            super().log_message(*args)

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def guess_type(self, path):
        return TYPES.get(os.path.splitext(path)[1], None) or super().guess_type(path)

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        compressed = path + ".gz"
        takes_gzip = "gzip" in self.headers.get("Accept-Encoding", "")
        if not (takes_gzip and os.path.isfile(compressed) and os.path.isfile(path)):
            return super().send_head()
        f = open(compressed, "rb")
        stat = os.fstat(f.fileno())
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(stat.st_size))
        self.send_header("Last-Modified", self.date_time_string(int(stat.st_mtime)))
        self.end_headers()
        return f


def main():
    folder = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8080
    DeliveryHandler.quiet = False
    handler = lambda *args, **kwargs: DeliveryHandler(*args, directory=folder, **kwargs)  # noqa: E731
    http.server.ThreadingHTTPServer(("127.0.0.1", port), handler).serve_forever()


if __name__ == "__main__":
    main()
