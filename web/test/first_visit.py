"""Bytes and seconds from opening the page to level select, on a first visit (a fresh browser
profile) and on the return visit after it, unthrottled or over a slower network.
Usage: first_visit.py WEB_BUILD_DIR [MBIT LATENCY_MS]  (for example 10 50)"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from devtools import Browser  # noqa: E402
import page_server  # noqa: E402

SCREEN = "(typeof Module !== 'undefined' && Module.calledRun && Module.UTF8ToString(Module._velmora_screen()))"
# Every screen the way passes, with the moment each was first seen; the bar's first words too.
WATCH = """(() => { window.visitLog = {screens: {}, bar: null};
  const look = () => { const s = %s || ''; if (s && !(s in visitLog.screens)) visitLog.screens[s] = performance.now();
    const text = document.getElementById('loading-text');
    if (visitLog.bar === null && text && !document.getElementById('loading').hidden) visitLog.bar = performance.now();
    requestAnimationFrame(look); };
  look(); return true; })()""" % SCREEN
# What came over the network before level select: the page itself and every file it fetched.
BYTES_BEFORE = """(() => { const until = visitLog.screens.select_level;
  const entries = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')];
  return entries.filter(e => e.responseEnd <= until).reduce((sum, e) => sum + e.transferSize, 0); })()"""


def visit(browser, base):
    """(bytes, seconds, screens) of one opening of the page up to level select."""
    browser.open(base + "?seed=1")
    browser.wait_for("document.readyState !== 'loading'", 60, "the page")
    browser.evaluate(WATCH)
    browser.wait_for("visitLog.screens.select_level", 180, "level select")
    screens = browser.evaluate("visitLog.screens")
    return browser.evaluate(BYTES_BEFORE), screens["select_level"] / 1000, screens


def measure(web_dir, mbit=None, latency_ms=0):
    """First and return visit: [(bytes, seconds, screens), (bytes, seconds, screens)]."""
    server, base = page_server.serve(web_dir)
    browser = Browser(960, 540)
    try:
        if mbit:
            browser.call("Network.enable")
            browser.call("Network.emulateNetworkConditions", offline=False, latency=latency_ms,
                         downloadThroughput=mbit * 1e6 / 8, uploadThroughput=mbit * 1e6 / 8)
        first = visit(browser, base)
        # The offline copy is fetched after level select; the return visit comes once it is kept.
        browser.wait_for("!!(navigator.serviceWorker && navigator.serviceWorker.controller)", 300, "the offline copy")
        time.sleep(1)
        return [first, visit(browser, base)]
    finally:
        browser.close()
        server.shutdown()


def main():
    web_dir = sys.argv[1]
    mbit = float(sys.argv[2]) if len(sys.argv) > 2 else None
    latency = float(sys.argv[3]) if len(sys.argv) > 3 else 0
    network = f"{mbit:g} Mbit/s and {latency:g} ms" if mbit else "unthrottled"
    for name, (size, seconds, screens) in zip(("first visit", "return visit"), measure(web_dir, mbit, latency)):
        way = ", ".join(f"{s} {t / 1000:.1f} s" for s, t in sorted(screens.items(), key=lambda item: item[1]))
        print(f"{name} ({network}): {size / 1e6:.2f} MB, level select after {seconds:.1f} s ({way})")


if __name__ == "__main__":
    main()
