"""Whether game time follows the clock in the page at any frame rate: the built-in player plays
level 20 (seed 1) in headless Chromium at its usual rate, with the frame-rate limit lifted, and
with the processor throttled six and sixteen times; for each, the wall time from the level's start to its
result, the animation frames a second and the ratio to the usual run (1 when the game runs 60
steps a second whatever the frames).
Usage: game_time.py WEB_BUILD_DIR"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from devtools import Browser  # noqa: E402
import page_server  # noqa: E402

WIDTH, HEIGHT = 960, 540
LEVEL = 20
SCREEN = "Module.calledRun && Module.UTF8ToString(Module._velmora_screen())"
RESULT = f"Module.velmoraOutput.find(line => /^level {LEVEL}: (won|lost)/.test(line))"
FRAME_COUNT = """(() => { if (window.frameCount === undefined) { window.frameCount = 0;
  const tick = () => { window.frameCount++; requestAnimationFrame(tick); }; requestAnimationFrame(tick); }
  return true; })()"""
# Chromium's flags that let animation frames come as fast as the page can draw them.
UNLIMITED = ("--disable-frame-rate-limit", "--disable-gpu-vsync")
# Six times throttled still draws about 50 frames a second here; sixteen times brings it to about 20.
WAYS = [("usual", (), 1), ("frame-rate limit lifted", UNLIMITED, 1), ("6x CPU throttling", (), 6),
        ("16x CPU throttling", (), 16)]


def play(base, flags, throttle):
    """Seconds from the level's start to its result, and animation frames a second meanwhile."""
    browser = Browser(WIDTH, HEIGHT, extra_flags=flags)
    try:
        if throttle > 1:
            browser.call("Emulation.setCPUThrottlingRate", rate=throttle)
        browser.open(base + f"?level={LEVEL}&autoplay&seed=1")
        browser.wait_for(f"typeof Module !== 'undefined' && {SCREEN} === 'game'", 300, "the level starting")
        browser.evaluate(FRAME_COUNT)
        started, frames_before = time.monotonic(), browser.evaluate("window.frameCount")
        result = browser.wait_for(RESULT, 900, "the level's result")
        seconds = time.monotonic() - started
        frames = browser.evaluate("window.frameCount") - frames_before
        return seconds, frames / seconds, result
    finally:
        browser.close()


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    server, base = page_server.serve(sys.argv[1])
    try:
        usual = None
        for name, flags, throttle in WAYS:
            seconds, rate, result = play(base, flags, throttle)
            usual = usual or seconds
            print(f"{name}: {seconds:.1f} s, {rate:.0f} frames a second, {seconds / usual:.2f} of the usual run ({result})")
    finally:
        server.shutdown()


if __name__ == "__main__":
    main()
