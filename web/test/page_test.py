"""The web version in headless Chromium: the loading screen reaches level select and looks like the
desktop build's; levels load with no stall; a level with the built-in player ends with its result;
the profile survives a reload and goes whole to a second tab that takes over; sound starts on a
finger's tap alone; a level pauses while the window is too narrow; a broken delivery says so with a
reload button. Prints what it measured.
Usage: page_test.py WEB_BUILD_DIR DESKTOP_EXECUTABLE OUT_DIR"""
import os
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from devtools import Browser  # noqa: E402
from firefox import Firefox  # noqa: E402
import first_visit  # noqa: E402
import load_frames  # noqa: E402
import page_server  # noqa: E402
import png  # noqa: E402

WIDTH, HEIGHT = 960, 540
SETTLE_SECONDS = 4
DESKTOP_FRAMES = 60 * 12
# Level select on both builds: the same art and fonts, drawn by the same software renderer where the
# browser has no graphics card; some room is left for WebGL and the font rasteriser of the page.
MAX_MEAN_DIFFERENCE = 2.0
MAX_SHARE_OFF = 0.005

# Two missed vsyncs: a stall, where a busy machine may miss one now and then.
MAX_LOADING_FRAME_MS = 40
LOAD_ATTEMPTS = 3

SCREEN = "Module.calledRun && Module.UTF8ToString(Module._velmora_screen())"
LEVEL_1_BUTTON = (333, 198)  # on level select at WIDTH x HEIGHT
PHONE = (844, 390)  # a phone held sideways
PHONE_LEVEL_1_TILE = (315, 143)
SOUND_STATE = "(Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none')"
CANVAS_SIZE = "(c => c.width + 'x' + c.height)(document.getElementById('canvas'))"
TURN_HINT = "getComputedStyle(document.getElementById('turn')).display"
SHOWN = "(id => { const e = document.getElementById(id); return !!e && !e.hidden; })"
PAUSED = "Module._velmora_level_paused()"
# What a first visit may fetch before level select shows.
FIRST_VISIT_BYTES = 4_000_000
# A message with a reload button within this time of a broken delivery.
FAILURE_SECONDS = 12
# What the server gets wrong, and the file it gets wrong.
# A level to choose on level select makes the page fetch that level's pack.
BROKEN_DELIVERIES = [("velmora.wasm", "missing", None), ("velmora.wasm", "cut", None), ("velmora.js", "missing", None),
                     ("packs/start.pack", "missing", None), ("packs/start.pack", "damaged", None),
                     ("packs/start.pack", "hang", None), ("packs/packs.json", "short", None),
                     ("packs/boss.pack", "missing", 100), ("packs/boss.pack", "hang", 100)]
# Counts animation frames and keeps the longest gap between two, from the moment it is installed.
FRAME_WATCH = """(() => { const fresh = !window.frameWatch;
  window.frameWatch = {count: 0, last: performance.now(), longest: 0, start: performance.now()};
  if (!fresh) return true;
  const tick = (now) => { const w = window.frameWatch; w.count++; w.longest = Math.max(w.longest, now - w.last);
    w.last = now; requestAnimationFrame(tick); };
  requestAnimationFrame(tick); return true; })()"""


def check_smooth_load(browser, base, level, choose, check):
    """A level chosen on level select loads with no frame much longer than a vsync. A frame over the
    limit is measured again on a freshly opened page, up to twice: a hiccup of the machine does not
    come back at the same place, a stall of the game does. The browser needs the cores to itself (as
    in CI, whose stages run one after another): other processes keeping them busy make it miss
    vsyncs of its own."""
    numbers = load_frames.summary(load_frames.timed_load(browser, choose))
    print("  " + load_frames.describe(level, numbers), flush=True)
    for _ in range(LOAD_ATTEMPTS - 1):
        if numbers["longest"] <= MAX_LOADING_FRAME_MS:
            break
        load_frames.open_level_select(browser, base + "?seed=1")
        numbers = load_frames.summary(load_frames.timed_load(browser, load_frames.choose_in_frame(level)))
        print("  again: " + load_frames.describe(level, numbers), flush=True)
    check(numbers["longest"] <= MAX_LOADING_FRAME_MS,
          f"level {level} loads with no frame over {MAX_LOADING_FRAME_MS} ms (longest {numbers['longest']:.0f} ms)")


def check_broken_deliveries(web_dir, check):
    """Each broken file shows the page's message with its reload button, soon; the button reloads."""
    faults = page_server.Faults()
    server, base = page_server.serve(web_dir, faults)
    browser = Browser(WIDTH, HEIGHT)
    try:
        browser.disable_cache()
        for path, fault, level in BROKEN_DELIVERIES:
            faults.clear()
            faults.set(path, fault)
            browser.open("about:blank")  # no message of the last page is taken for this one's
            browser.wait_for("location.href === 'about:blank'", 10, "a blank page")
            browser.open(base + "?seed=1")
            opened = time.time()
            if level:
                browser.wait_for(f"typeof Module !== 'undefined' && {SCREEN} === 'select_level'", 180, "level select")
                opened = time.time()
                browser.evaluate(f"requestAnimationFrame(() => Module._velmora_choose_level({level}))")
            try:
                text = browser.wait_for(f"{SHOWN}('failure') && document.getElementById('failure-text').textContent",
                                        FAILURE_SECONDS, "the failure message")
            except TimeoutError:
                text = None
            where = f" on choosing level {level}" if level else ""
            check(bool(text), f"{path} {fault}{where}: the page says \"{text}\" after {time.time() - opened:.1f} s")
        faults.clear()
        browser.evaluate("document.getElementById('reload').click()")
        time.sleep(1)
        browser.wait_for(f"typeof Module !== 'undefined' && {SCREEN} === 'select_level'", 180,
                         "level select after the reload button")
        check(True, "the reload button starts the game again once the files are there")
    finally:
        browser.close()
        server.shutdown()


def check_touch_sound(base, check, make_browser=Browser, has_sound_output=True):
    """On a touch screen, with nothing but a finger's tap, the sound starts. A headless browser with
    no sound output of its own never runs sound: there the tap must count as a gesture and the page
    must ask for the sound with it."""
    browser = make_browser(*PHONE, sound_needs_gesture=True)
    try:
        browser.resize(*PHONE, mobile=True)
        browser.open(base + "?seed=1")
        browser.wait_for(f"typeof Module !== 'undefined' && {SCREEN} === 'select_level'", 180, "level select")
        before = browser.evaluate(SOUND_STATE)
        browser.tap(PHONE[0] // 2, PHONE[1] - 20)
        if not has_sound_output:
            asked = browser.wait_for("Module.velmoraSoundAsked", 10, "the page asking for sound")
            gesture = browser.evaluate("navigator.userActivation.hasBeenActive")
            check(before == "suspended" and asked >= 1 and gesture,
                  f"a finger's tap alone counts as a gesture ({gesture}) and asks for the sound ({asked} times)")
            return
        try:
            after = browser.wait_for(f"{SOUND_STATE} === 'running' && {SOUND_STATE}", 10, "sound starting")
        except TimeoutError:
            after = browser.evaluate(SOUND_STATE)
        check(before == "suspended" and after == "running",
              f"sound starts with a finger's tap alone: {before} before, {after} after")
    finally:
        browser.close()


def check_narrow_pause(browser, base, check):
    """Turned upright, a level in play pauses; turned back, it stays paused until the player resumes."""
    browser.resize(*PHONE, mobile=True)
    browser.open(base + "?level=2&seed=1")
    browser.wait_for(f"typeof Module !== 'undefined' && {SCREEN} === 'game'", 120, "level 2 starting")
    time.sleep(2)
    running = browser.evaluate(PAUSED)
    browser.resize(PHONE[1], PHONE[0], mobile=True)
    paused = browser.wait_for(f"{PAUSED} && {SHOWN}('turn')", 10, "the level pausing upright")
    time.sleep(2)
    browser.resize(*PHONE, mobile=True)
    time.sleep(2)
    still = browser.evaluate(f"({PAUSED} === 1) && !{SHOWN}('turn')")
    check(running == 0 and bool(paused) and still,
          f"upright, a level pauses behind the note ({paused}); turned back it waits for the player ({still})")
    browser.resize(WIDTH, HEIGHT)


def check_second_tab(browser, base, coins, check):
    """A second tab waits with its note; taking over, the first tab saves and stops, and the second
    finds the profile the first left."""
    second = browser.new_page()
    second.open(base + "?seed=1")
    note = second.wait_for(f"{SHOWN}('elsewhere') && document.querySelector('#elsewhere div').textContent",
                           30, "the second tab's note")
    waiting = second.evaluate("typeof Module._velmora_screen")
    first_writes = browser.evaluate("Module.velmoraDataWrites")
    second.evaluate("document.getElementById('play-here').click()")
    second.wait_for(f"typeof Module !== 'undefined' && {SCREEN} === 'select_level'", 180,
                    "level select in the second tab")
    taken = second.evaluate("Module._velmora_coins()")
    first_note = browser.evaluate(f"{SHOWN}('elsewhere')")
    time.sleep(2)
    first_after = browser.evaluate("Module.velmoraDataWrites")
    check(note.startswith("The game is open in another tab") and waiting == "undefined" and taken == coins
          and first_note and first_after <= first_writes + 1,
          f"a second tab waits (\"{note}\", game {waiting}), takes over with the first tab's "
          f"{coins} coins ({taken}); the first shows its note ({first_note}) and writes no more")
    second.close_tab()


# The manifest's landscape and icons, the favicon and the fullscreen button, as the page has them.
INSTALLABLE = """(async () => {
  const manifest = await (await fetch(document.querySelector('link[rel=manifest]').href)).json();
  const icons = [...manifest.icons.map(i => i.src), document.querySelector('link[rel=icon]').getAttribute('href')];
  const found = await Promise.all(icons.map(async src => (await fetch(src)).ok));
  return {orientation: manifest.orientation, display: manifest.display, icons: icons.length,
          found: found.filter(Boolean).length, fullscreen: !document.getElementById('fullscreen').hidden};
})()"""


def check_installable(browser, check):
    """The page installs as a landscape app with the game's icons and offers fullscreen."""
    found = browser.evaluate(INSTALLABLE)
    check(found["orientation"] == "landscape" and found["icons"] == found["found"] and found["icons"] >= 3
          and found["fullscreen"],
          f"installable: {found['display']}, {found['orientation']}, {found['found']} of {found['icons']} icons "
          f"there, fullscreen button shown: {found['fullscreen']}")


def check_offline(browser, base, faults, coins, check):
    """After one visit, a reload with no server reaches level select with the profile, and a level
    with enemies of its own loads and plays."""
    browser.wait_for("!!(navigator.serviceWorker && navigator.serviceWorker.controller)", 300, "the offline copy")
    faults.down = True
    try:
        browser.open(base + "?seed=1")
        browser.wait_for(f"typeof Module !== 'undefined' && {SCREEN} === 'select_level'", 120,
                         "level select offline")
        offline_coins = browser.evaluate("Module._velmora_coins()")
        browser.evaluate("requestAnimationFrame(() => Module._velmora_choose_level(40))")
        playing = browser.wait_for(f"['game', 'tutorial'].includes({SCREEN}) && {SCREEN}", 120, "level 40 offline")
        check(offline_coins == coins and bool(playing),
              f"with no server, the page starts from its offline copy ({offline_coins} coins) and level 40 "
              f"loads and plays ({playing})")
    finally:
        faults.down = False


def play_level_1(browser, base):
    """The built-in player plays level 1 to its end: its result line and the frames a second."""
    browser.open(base + "?level=1&autoplay&seed=1")
    browser.wait_for("typeof Module !== 'undefined' && Module.calledRun", 120, "the game starting")
    browser.evaluate(FRAME_WATCH)
    browser.wait_for(f"{SCREEN} === 'game'", 120, "level 1 starting")
    playing_from = browser.evaluate("({count: frameWatch.count, at: performance.now()})")
    result = browser.wait_for(
        "Module.velmoraOutput.find(line => /^level 1: (won|lost)/.test(line))", 600, "the level's result")
    played = browser.evaluate("({count: frameWatch.count, at: performance.now()})")
    fps = (played["count"] - playing_from["count"]) / ((played["at"] - playing_from["at"]) / 1000)
    browser.wait_for("Module.velmoraDataWrites > 0 && Module.velmoraDataIdle()", 30, "the profile being saved")
    return result, fps


def check_firefox(web_dir, check):
    """In Firefox ESR: level select, level 1 won by the built-in player, the coins across a reload,
    a second tab, an offline reload and sound from a finger's tap."""
    def checked(ok, what):
        check(ok, "Firefox: " + what)

    faults = page_server.Faults()
    server, base = page_server.serve(web_dir, faults)
    try:
        browser = Firefox(WIDTH, HEIGHT)
        try:
            browser.open(base + "?seed=1")
            browser.wait_for(f"typeof Module !== 'undefined' && {SCREEN} === 'select_level'", 180, "level select")
            fresh = browser.evaluate("Module._velmora_coins()")
            checked(fresh >= 0, f"level select after {browser.evaluate('performance.now()') / 1000:.1f} s")
            result, fps = play_level_1(browser, base)
            checked(result.startswith("level 1: won"), f"the built-in player wins level 1: {result} ({fps:.1f} frames a second)")
            played = browser.evaluate("Module._velmora_coins()")
            check_second_tab(browser, base, played, checked)
            browser.open(base + "?seed=1")
            browser.wait_for(f"typeof Module !== 'undefined' && {SCREEN} === 'select_level'", 180, "level select again")
            reloaded = browser.evaluate("Module._velmora_coins()")
            checked(played != fresh and reloaded == played,
                    f"the profile survives a reload: {fresh} coins fresh, {played} after level 1, {reloaded} after")
            check_offline(browser, base, faults, reloaded, checked)
        finally:
            browser.close()
        # Headless Firefox has no sound output here: its sound context never runs.
        check_touch_sound(base, checked, Firefox, has_sound_output=False)
    finally:
        server.shutdown()


def newer_worker(web_dir, broken):
    """The build's offline worker as a newer version would have it; broken: with one file's size
    not the one the server sends, as when the server changes while the version is fetched."""
    with open(os.path.join(web_dir, "service-worker.js")) as f:
        worker = f.read()
    worker = re.sub(r'"version": "([0-9a-f]+)"', '"version": "newer"', worker)
    if broken:
        worker = re.sub(r'("velmora.js": )(\d+)', lambda m: m.group(1) + str(int(m.group(2)) + 1), worker)
    return worker.encode()


UPDATE_STATE = """(async () => { const r = await navigator.serviceWorker.getRegistration();
  try { await r.update(); } catch (e) {}
  // The install may begin a moment after the update's answer; it is over once none runs for a while.
  for (let i = 0, quiet = 0; i < 300 && quiet < 5; i++) {
    quiet = r.installing ? 0 : quiet + 1;
    await new Promise(done => setTimeout(done, 100));
  }
  return {waiting: !!r.waiting, caches: (await caches.keys()).sort()}; })()"""


def check_updates(browser, base, web_dir, faults, check):
    """A newer version is fetched whole beside the one in use and waits while a tab runs it; one
    that cannot be fetched whole leaves nothing behind."""
    for broken in (True, False):
        faults.clear()
        faults.answer("service-worker.js", newer_worker(web_dir, broken))
        state = browser.evaluate(UPDATE_STATE)
        kept = [name for name in state["caches"] if name != "velmora-newer"]
        if broken:
            check(not state["waiting"] and "velmora-newer" not in state["caches"] and len(kept) == 1,
                  f"a version that does not arrive whole is dropped: caches {state['caches']}")
        else:
            check(state["waiting"] and "velmora-newer" in state["caches"] and len(kept) == 1,
                  f"a whole newer version waits beside the one in use: caches {state['caches']}, "
                  f"waiting {state['waiting']}")
    faults.clear()


def desktop_level_select(executable, out):
    with tempfile.TemporaryDirectory(prefix="velmora-desktop-") as data:
        env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy")
        subprocess.run([executable, "--headless", "--size", f"{WIDTH}x{HEIGHT}", "--seed", "1",
                        "--data-dir", data, "--frames", str(DESKTOP_FRAMES), "--screenshot", out],
                       env=env, check=True, timeout=300)
    with open(out, "rb") as f:
        return png.read_rgb(f.read())


def main():
    web_dir, desktop, out_dir = sys.argv[1:4]
    os.makedirs(out_dir, exist_ok=True)
    faults = page_server.Faults()
    server, base = page_server.serve(web_dir, faults)
    # As in a browser someone uses: sound may only start after a touch or a key.
    browser = Browser(WIDTH, HEIGHT, sound_needs_gesture=True)
    failures = []

    def check(ok, what):
        print(("ok    " if ok else "FAILED ") + what, flush=True)
        if not ok:
            failures.append(what)

    try:
        # A fresh profile: the loading screen hands over to level select.
        fetched, to_select, _ = first_visit.visit(browser, base)
        print(f"time from opening the page to level select: {to_select:.1f} s")
        check(fetched <= FIRST_VISIT_BYTES,
              f"a first visit fetches {fetched / 1e6:.2f} MB before level select (at most {FIRST_VISIT_BYTES / 1e6:g})")
        time.sleep(SETTLE_SECONDS)
        # The game's own pixels: the page's fullscreen button over them is not the game's.
        browser.evaluate("document.getElementById('fullscreen').style.visibility = 'hidden'")
        shot = browser.screenshot()
        browser.evaluate("document.getElementById('fullscreen').style.visibility = ''")
        with open(os.path.join(out_dir, "web-select.png"), "wb") as f:
            f.write(shot)
        web_image = png.read_rgb(shot)
        desktop_image = desktop_level_select(desktop, os.path.join(out_dir, "desktop-select.png"))
        mean, share = png.difference(web_image, desktop_image)
        check(mean <= MAX_MEAN_DIFFERENCE and share <= MAX_SHARE_OFF,
              f"level select matches the desktop build's at {WIDTH}x{HEIGHT}: mean difference "
              f"{mean:.2f} of 255, {share * 100:.2f} % of pixels off by more than 48")
        check_installable(browser, check)
        fresh_coins = browser.evaluate("Module._velmora_coins()")
        sound_before = browser.evaluate(SOUND_STATE)
        browser.press_key("x", "KeyX")
        sound_after = browser.wait_for(f"{SOUND_STATE} === 'running' && {SOUND_STATE}", 10, "sound starting")
        check(sound_before == "suspended" and sound_after == "running",
              f"sound starts with the first key: {sound_before} before, {sound_after} after")

        # The game follows the window's size; an upright phone is asked to turn.
        browser.resize(1280, 720)
        follows = browser.wait_for(f"{CANVAS_SIZE} === '1280x720' && {CANVAS_SIZE}", 10, "the game following the window")
        browser.resize(PHONE[1], PHONE[0], mobile=True)
        hint = browser.wait_for(f"{CANVAS_SIZE} === '390x844' && {TURN_HINT}", 10, "the game following the phone")
        check(follows == "1280x720" and hint == "flex",
              f"the game fills a 1280x720 window ({follows}) and an upright phone (turn hint: {hint})")
        browser.resize(WIDTH, HEIGHT)

        # Level 1 tapped on level select loads (a fresh profile plays it as the tutorial) without a
        # stall.
        browser.wait_for(f"{CANVAS_SIZE} === '{WIDTH}x{HEIGHT}'", 10, "the game back at its size")
        time.sleep(1)
        check_smooth_load(browser, base, 1, lambda b: b.click(*LEVEL_1_BUTTON), check)

        # The built-in player plays level 1 to its end.
        result, fps = play_level_1(browser, base)
        check(result.startswith("level 1: won"), f"the built-in player wins level 1: {result}")
        print(f"frame rate while level 1 is played: {fps:.1f} a second")
        played_coins = browser.evaluate("Module._velmora_coins()")

        # A second tab takes the profile over whole.
        check_second_tab(browser, base, played_coins, check)

        # A reload finds the profile the level left.
        browser.open(base + "?seed=1")
        browser.wait_for(f"typeof Module !== 'undefined' && {SCREEN} === 'select_level'", 180,
                         "level select after the reload")
        reloaded_coins = browser.evaluate("Module._velmora_coins()")
        check(played_coins != fresh_coins and reloaded_coins == played_coins,
              f"the profile survives a reload: {fresh_coins} coins fresh, {played_coins} after level 1, "
              f"{reloaded_coins} after the reload")

        # With the server gone, the page starts from its offline copy and plays.
        check_offline(browser, base, faults, reloaded_coins, check)
        check_updates(browser, base, web_dir, faults, check)

        # The last level, with the most kinds of enemy, loads without a stall too.
        time.sleep(1)
        check_smooth_load(browser, base, 100, load_frames.choose_in_frame(100), check)

        # On a phone held sideways a finger's tap on level 1's tile starts the level: touches reach
        # the game as a device's would.
        browser.resize(*PHONE, mobile=True)
        browser.open(base + "?seed=1")
        browser.wait_for(f"typeof Module !== 'undefined' && {SCREEN} === 'select_level' && {CANVAS_SIZE} === "
                         f"'{PHONE[0]}x{PHONE[1]}'", 180, "level select on the phone")
        time.sleep(1)
        browser.tap(*PHONE_LEVEL_1_TILE)
        tapped = browser.wait_for(f"['level_loading', 'game'].includes({SCREEN}) && {SCREEN}", 30,
                                  "level 1 starting from a tap")
        check(bool(tapped), f"a tap on level 1's tile on a {PHONE[0]}x{PHONE[1]} touch screen starts it ({tapped})")

        check_narrow_pause(browser, base, check)

        # A game that aborts in a level offers its report: the version, the log and the run's
        # replay in one file that plays again as it is.
        browser.resize(WIDTH, HEIGHT)
        browser.open(base + "?level=1&autoplay&seed=1")
        browser.wait_for(f"typeof Module !== 'undefined' && Module.calledRun && {SCREEN} === 'game'", 120,
                         "level 1 starting before the abort")
        time.sleep(2)
        browser.evaluate("(() => { Module.onAbort('the page test stops the game'); return true; })()")
        offered = browser.wait_for("(b => b && b.offsetParent !== null && b.textContent)"
                                   "(document.getElementById('download-report'))", 10, "the report's button")
        report = browser.evaluate("Module.velmoraReportText('abort')")
        lines = report.split("\n")
        replay_at = lines.index("velmora-replay 1") if "velmora-replay 1" in lines else -1
        check(offered == "Download report" and lines[0].startswith("# velmora ") and replay_at > 0
              and all(line.startswith("#") for line in lines[:replay_at])
              and any(line.startswith("level 1") for line in lines[replay_at:]),
              f"an abort offers the report ({offered!r}): {replay_at} comment lines, then the replay "
              f"({len(lines) - max(replay_at, 0)} lines)")
    finally:
        browser.close()
    try:
        check_touch_sound(base, check)
    finally:
        server.shutdown()
    check_broken_deliveries(web_dir, check)
    check_firefox(web_dir, check)
    if failures:
        sys.exit(1)


if __name__ == "__main__":
    main()
