"""Readies a web build's folder for delivery: the asset pack in packs (web/packs.py), the page's
offline worker with the version and list of every file it keeps, the same list with the files' sizes
for the page (delivery.json), and a gzip copy beside each file that compresses (served in its place
where a browser takes it).
Usage: delivery.py ASSET_DIR WEB_BUILD_DIR WORKER_TEMPLATE"""
import gzip
import hashlib
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from packs import write_if_changed, write_packs  # noqa: E402

# What the page is made of besides the packs, as the browser fetches it.
PAGE = ["index.html", "page.js", "velmora.js", "velmora.wasm", "manifest.webmanifest",
        "icons/icon-64.png", "icons/icon-128.png", "icons/icon-256.png", "icons/icon-512.png"]
# Pictures and sounds are compressed already; a second pass gains little. The packs hold the
# fonts, property lists and particle files beside them, which do compress.
COMPRESSED_KINDS = (".html", ".js", ".wasm", ".pack", ".webmanifest", ".json")
WORKER = "service-worker.js"


def compressed_copy(path, data):
    # mtime 0: the same file gives the same copy, build after build.
    write_if_changed(path + ".gz", gzip.compress(data, compresslevel=9, mtime=0))


def main():
    assets, folder, template = sys.argv[1:4]
    files = PAGE + ["packs/" + name for name in write_packs(assets, os.path.join(folder, "packs"))]
    digest = hashlib.sha256()
    sizes = {}
    for name in files:
        with open(os.path.join(folder, name), "rb") as f:
            data = f.read()
        digest.update(name.encode() + b"\0" + data)
        sizes[name] = len(data)
        if name.endswith(COMPRESSED_KINDS):
            compressed_copy(os.path.join(folder, name), data)
    delivery = json.dumps({"version": digest.hexdigest()[:16], "files": sizes}, sort_keys=True)
    # The page reads the sizes for its loading bar (a compressed answer does not tell them).
    write_if_changed(os.path.join(folder, "delivery.json"), delivery.encode())
    compressed_copy(os.path.join(folder, "delivery.json"), delivery.encode())
    with open(template) as f:
        worker = f.read().replace('"@DELIVERY@"', delivery).encode()
    write_if_changed(os.path.join(folder, WORKER), worker)
    compressed_copy(os.path.join(folder, WORKER), worker)


if __name__ == "__main__":
    main()
