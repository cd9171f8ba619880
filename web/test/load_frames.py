"""How smoothly the page draws while a level loads: each level is chosen on level select of a freshly
opened page and its frames are timed from the page's own animation-frame timestamps, from the
choice until the level has played a moment. With --profile it also samples the processor and names
what the long frames spent their time on (a build linked with --profiling-funcs names the C++).
--work prints how long each frame kept the page busy.
Usage: load_frames.py WEB_BUILD_DIR [--profile] [--work] [LEVEL ...]"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from devtools import Browser  # noqa: E402
import page_server  # noqa: E402

WIDTH, HEIGHT = 960, 540
SCREEN = "Module.calledRun && Module.UTF8ToString(Module._velmora_screen())"
PLAYING = "['tutorial', 'game']"
# Frames of play counted after the hand-over: the level's first frames belong to its load.
FRAMES_INTO_PLAY = 60
# A frame at 60 Hz; a missed vsync makes one of about twice that.
FRAME_MS = 1000 / 60
LONG_FRAME_MS = 17.5
MISSED_TWO_MS = 33.5
# Keeps every animation frame's timestamp and the screen it began on, and how long each of the game's
# frames kept the page busy, from the moment it is installed.
FRAME_LOG = """(() => { window.frameLog = {times: [], screens: [], work: []};
  if (window.frameLogRunning) return true;
  window.frameLogRunning = true;
  let began = 0;
  Module.preMainLoop = () => { began = performance.now(); };
  Module.postMainLoop = () => { frameLog.work.push([performance.now() - began,
    Module.UTF8ToString(Module._velmora_screen())]); };
  const tick = (now) => { frameLog.times.push(now);
    frameLog.screens.push(Module.calledRun ? Module.UTF8ToString(Module._velmora_screen()) : '');
    requestAnimationFrame(tick); };
  requestAnimationFrame(tick); return true; })()"""


def open_level_select(browser, url):
    browser.open(url)
    browser.wait_for(f"typeof Module !== 'undefined' && {SCREEN} === 'select_level'", 180, "level select")
    # Level select's own first frames and the start-up writes are not part of a level's load.
    time.sleep(1.5)


def choose_in_frame(level):
    """A choice of the level made inside an animation frame, as a tap's would be."""
    return lambda browser: browser.evaluate(f"requestAnimationFrame(() => Module._velmora_choose_level({level}))")


def timed_load(browser, choose):
    """Frame lengths (ms, with where each was) from the choice until FRAMES_INTO_PLAY frames into the
    level, from the page's own animation-frame timestamps, and how long each of the game's frames
    took (ms, the screen it ended on); `choose(browser)` chooses the level on level select."""
    browser.evaluate(FRAME_LOG)
    browser.wait_for("frameLog.times.length > 2", 10, "frames being logged")
    start = browser.evaluate("performance.now()")
    work_from = browser.evaluate("frameLog.work.length")
    choose(browser)
    browser.wait_for(f"{PLAYING}.includes({SCREEN})", 120, "the level starting")
    browser.wait_for(f"frameLog.screens.filter(s => {PLAYING}.includes(s)).length >= {FRAMES_INTO_PLAY}", 60,
                     "the level playing a moment")
    times = browser.evaluate("frameLog.times")
    screens = browser.evaluate("frameLog.screens")
    work = browser.evaluate(f"frameLog.work.slice({work_from})")
    first = next(i for i, t in enumerate(times) if t >= start)
    playing = [i for i, s in enumerate(screens) if s in ("tutorial", "game")]
    last = playing[FRAMES_INTO_PLAY - 1]
    # A frame's length is the gap to the next frame's timestamp; it is named after the screen it
    # began on and its place there ("game 1" is the level's first frame).
    frames = []
    for i in range(first, last + 1):
        screen = screens[i - 1]
        place = sum(1 for j in range(first - 1, i) if screens[j] == screen)
        frames.append((times[i] - times[i - 1], f"{screen} {place}"))
    # Headless Chromium gives a frame that ran late but alone the next vsync's timestamp all the
    # same; how long the game's own frames took shows those too.
    work = work[:len(frames)]
    if "--work" in sys.argv:
        print("  work (ms): " + " ".join(f"{ms:.0f}{where[:1]}" for ms, where in work))
    return frames, work


def summary(timed):
    """Longest frame, frames over one vsync and over two, how many there were, where the long ones
    were, and the longest work of a frame."""
    frames, work = timed
    lengths = [length for length, _ in frames]
    longest_work = max(work, default=[0, ""])
    loading_work = sorted(ms for ms, where in work if where == "level_loading") or [0]
    return {"longest": max(lengths), "work": longest_work[0], "work_at": longest_work[1],
            "usual_work": loading_work[len(loading_work) // 2], "over17": sum(f > LONG_FRAME_MS for f in lengths),
            "over33": sum(f > MISSED_TWO_MS for f in lengths), "count": len(lengths),
            "long": [f"{length:.0f} ms at {where}" for length, where in frames if length > LONG_FRAME_MS]}


def describe(level, numbers):
    where = f" ({', '.join(numbers['long'])})" if numbers["long"] else ""
    return (f"level {level}: longest frame {numbers['longest']:.0f} ms, {numbers['over17']} over 17 ms"
            f"{where}, {numbers['over33']} over 33 ms, of {numbers['count']} frames from the choice to the "
            f"level playing {FRAMES_INTO_PLAY} frames; the longest game frame took {numbers['work']:.0f} ms (on {numbers['work_at']}), a loading frame "
            f"usually {numbers['usual_work']:.0f} ms")


def busy_stretches(profile, longer_than_ms):
    """From a CPU profile: the stretches without idle samples longer than the limit, each with its
    start (ms from the profile's start), length and the functions that took most of it."""
    nodes = {node["id"]: node for node in profile["nodes"]}
    parent = {}
    for node in profile["nodes"]:
        for child in node.get("children", []):
            parent[child] = node["id"]

    def stack(node_id):
        names = []
        while node_id in nodes:
            name = nodes[node_id]["callFrame"]["functionName"] or "(anonymous)"
            names.append(name)
            node_id = parent.get(node_id)
        return names

    stretches, current, at = [], None, 0.0
    for node_id, delta in zip(profile["samples"], profile["timeDeltas"]):
        at += delta / 1000
        idle = nodes[node_id]["callFrame"]["functionName"] == "(idle)"
        if idle:
            if current and current["length"] > longer_than_ms:
                stretches.append(current)
            current = None
            continue
        if current is None:
            current = {"start": at, "length": 0.0, "inclusive": {}, "self": {}}
        current["length"] = at - current["start"]
        names = stack(node_id)
        step = delta / 1000
        current["self"][names[0]] = current["self"].get(names[0], 0) + step
        for name in set(names):
            current["inclusive"][name] = current["inclusive"].get(name, 0) + step
    return stretches


def print_stretches(stretches, top=14):
    for stretch in stretches:
        print(f"  busy {stretch['length']:.0f} ms at {stretch['start']:.0f} ms:")
        ranked = sorted(stretch["inclusive"].items(), key=lambda item: -item[1])[:top]
        for name, ms in ranked:
            print(f"    {ms:6.1f} ms  (self {stretch['self'].get(name, 0):5.1f})  {name[:110]}")
        ranked = sorted(stretch["self"].items(), key=lambda item: -item[1])[:top // 2]
        print("    most time in: " + "; ".join(f"{name[:50]} {ms:.1f}" for name, ms in ranked))


def main():
    args = sys.argv[1:]
    web_dir = args.pop(0)
    profile = "--profile" in args
    levels = [int(a) for a in args if not a.startswith("--")] or [1, 50, 100]
    server, base = page_server.serve(web_dir)
    browser = Browser(WIDTH, HEIGHT)
    try:
        # The very first level chosen in a profile goes to the tutorial; the levels measured load as
        # a returning player's.
        open_level_select(browser, base + "?seed=1")
        choose_in_frame(1)(browser)
        browser.wait_for(f"{SCREEN} === 'tutorial'", 120, "the tutorial starting")
        browser.wait_for("Module.velmoraDataWrites > 0 && Module.velmoraDataIdle()", 30, "the profile being saved")
        for level in levels:
            open_level_select(browser, base + "?seed=1")
            if profile:
                browser.call("Profiler.enable")
                browser.call("Profiler.setSamplingInterval", interval=200)
                browser.call("Profiler.start")
            seen = browser.evaluate("Module.velmoraOutput.length")
            timed = timed_load(browser, choose_in_frame(level))
            print(describe(level, summary(timed)), flush=True)
            print("  frames (ms): " + " ".join(f"{length:.0f}" for length, _ in timed[0]))
            # Builds that log their own timings (lines starting "TIMING") show them beside the frames.
            for line in browser.evaluate(f"Module.velmoraOutput.slice({seen})"):
                if line.startswith("TIMING"):
                    print("  " + line)
            if profile:
                result = browser.call("Profiler.stop")["profile"]
                print_stretches(busy_stretches(result, LONG_FRAME_MS - 4))
    finally:
        browser.close()
        server.shutdown()


if __name__ == "__main__":
    main()
