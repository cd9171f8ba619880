"""Frame times of a level played by the built-in player on an emulated phone: a slower processor
(CPU throttling), its screen size and device-pixel ratio.
Usage: level_frames.py WEB_BUILD_DIR [LEVEL [THROTTLING [WIDTHxHEIGHT [RATIO [SECONDS]]]]]
(defaults: level 50, 4x, 844x390, 3, 20 s of play)"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from devtools import Browser  # noqa: E402
import page_server  # noqa: E402

SCREEN = "(typeof Module !== 'undefined' && Module.calledRun && Module.UTF8ToString(Module._velmora_screen()))"
# The gaps between animation frames from the moment it is installed.
FRAME_LOG = """(() => { window.gaps = []; let last = performance.now();
  const tick = (now) => { gaps.push(now - last); last = now; requestAnimationFrame(tick); };
  requestAnimationFrame(tick); return true; })()"""


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(share * len(ordered)))]


def measure(web_dir, level=50, throttling=4, size=(844, 390), ratio=3, seconds=20):
    """Mean, 95th percentile and longest frame (ms), and the frames counted."""
    server, base = page_server.serve(web_dir)
    browser = Browser(*size)
    try:
        browser.call("Emulation.setDeviceMetricsOverride", width=size[0], height=size[1], deviceScaleFactor=ratio,
                     mobile=True)
        browser.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        browser.open(base + f"?level={level}&autoplay&seed=1")
        browser.wait_for(f"{SCREEN} === 'game'", 180, f"level {level} starting")
        time.sleep(2)  # the level's first frames belong to its start
        browser.call("Emulation.setCPUThrottlingRate", rate=throttling)
        browser.evaluate(FRAME_LOG)
        time.sleep(seconds)
        gaps = browser.evaluate("gaps")[1:]
        browser.call("Emulation.setCPUThrottlingRate", rate=1)
        return sum(gaps) / len(gaps), percentile(gaps, 0.95), max(gaps), len(gaps)
    finally:
        browser.close()
        server.shutdown()


def main():
    web_dir = sys.argv[1]
    level = int(sys.argv[2]) if len(sys.argv) > 2 else 50
    throttling = float(sys.argv[3]) if len(sys.argv) > 3 else 4
    size = tuple(int(n) for n in sys.argv[4].split("x")) if len(sys.argv) > 4 else (844, 390)
    ratio = float(sys.argv[5]) if len(sys.argv) > 5 else 3
    seconds = float(sys.argv[6]) if len(sys.argv) > 6 else 20
    mean, p95, longest, count = measure(web_dir, level, throttling, size, ratio, seconds)
    print(f"level {level} at {throttling:g}x CPU throttling, {size[0]}x{size[1]}, device-pixel ratio {ratio:g}: "
          f"{count} frames, mean {mean:.1f} ms ({1000 / mean:.0f} a second), 95th percentile {p95:.1f} ms, "
          f"longest {longest:.0f} ms")


if __name__ == "__main__":
    main()
