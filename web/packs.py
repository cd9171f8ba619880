"""Splits the asset pack into the packs the page fetches as screens need them: "start" (what the
loading screen and the daily gift show and play: all the game must have before its first screen),
"select" (level select, the shop, the coin store and options: everything else but the characters
and the scenery of later levels; it follows the start pack at once and comes while the loading
screen and the gift play), "music", "level" (the player and the explosions, for
any level), one pack per scenery look of later levels and one per group of enemy kinds. A pack is
its files one after another; packs.json says where each file is, and each pack's size and SHA-256
so that the page can refuse a damaged one. Fonts are cut down to the Latin letters the game writes
(where fontTools is at hand).
Usage: packs.py ASSET_DIR OUT_DIR (web/delivery.py runs it for the build)"""
import hashlib
import io
import json
import logging
import os
import re
import sys

# Pack by a file's path (the first rule that matches); the rest goes to "start".
RULES = [
    ("music", r"^sound/A_Thousand_Swords\.mp3$"),
    ("level", r"^image/ninja/"), ("level", r"^image/Explosions/"),
    ("dusk", r"_dusk[._]"), ("desert", r"_desert[._]"), ("snow", r"_snow[._]"), ("night", r"_night[._]"),
    ("ninjas", r"^image/enemy/(black|orange|red)/"), ("bats", r"^image/enemy/BatArmy(Bomb|Sword)/"),
    ("bomber", r"^image/enemy/Bomber/"), ("onager", r"^image/enemy/Onager/"), ("stone", r"^image/enemy/SkullStone/"),
    ("shield", r"^image/enemy/Shiledman/"), ("spear", r"^image/enemy/SpearMan/"), ("warrior", r"^image/enemy/Warrior/"),
    ("giant", r"^image/enemy/Giant/"), ("boss", r"^image/enemy/BigBoss/"),
]
# What the game writes: printable ASCII, Latin-1 and the typographer's dashes, quotes, bullet,
# ellipsis and euro sign.
FONT_CHARACTERS = [*range(0x20, 0x7F), *range(0xA0, 0x100), 0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D,
                   0x2022, 0x2026, 0x20AC]
# Frames the loading screen shows before anything else has arrived.
START_PICTURES = {"Run_000.png", "Red_Attack_000.png", "Orange_Attack_001.png", "Enemy_Walk_04.png"}
# What else the loading screen and the daily gift need (by path): their fonts, the body
# definitions, the buttons' and the gift's sounds, the loading screen's backdrop, title and bar, the
# chest and the coins. The other sound effects are preloaded only when already there, as pictures are.
START_RULES = [r"^[^/]*$", r"^image/[^/]*$", r"^fonts/(ComixLoud|FightingSpirit|arial)\.ttf$", r"^body/",
               r"^sound/(button_sound|event_sound)/", r"/coin_sound\.mp3$", r"^image/bg/bg_layer\d\.png$",
               r"^image/ui/(game_title|loading_bar|coin_bg)\.png$", r"^image/item/BigDisappear/",
               r"^image/item/Coin_01\.png$"]
START = "start"
SELECT = "select"
# Packs fetched right after the start pack, before any screen asks for them.
EARLY = [SELECT]
# Packs asked for before level select that wait for it: the music, which is half a megabyte of a
# first visit, starts there instead of on the loading screen.
AFTER_SELECT = ["music"]


def pack_of(path):
    if os.path.basename(path) in START_PICTURES:
        return START
    for pack, pattern in RULES:
        if re.search(pattern, path):
            return pack
    return START if any(re.search(pattern, path) for pattern in START_RULES) else SELECT


def cut_font(data):
    """The font with only FONT_CHARACTERS (as it is without fontTools)."""
    try:
        from fontTools import subset, ttLib
    except ImportError:
        return data
    logging.getLogger("fontTools").setLevel(logging.ERROR)
    font = ttLib.TTFont(io.BytesIO(data))
    options = subset.Options()
    options.name_IDs = ["*"]
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=FONT_CHARACTERS)
    subsetter.subset(font)
    out = io.BytesIO()
    font.save(out)
    return out.getvalue()


def read(assets, path):
    with open(os.path.join(assets, path), "rb") as f:
        data = f.read()
    return cut_font(data) if path.endswith(".ttf") else data


def write_if_changed(path, data):
    """Leaves a file that already holds these bytes alone (its date is what the server tells)."""
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return
    with open(path + ".new", "wb") as f:
        f.write(data)
    os.replace(path + ".new", path)


def write_packs(assets, out):
    """The packs and packs.json in out; the names of the files written, relative to out."""
    paths = []
    for folder, _, files in os.walk(assets):
        for name in files:
            path = os.path.relpath(os.path.join(folder, name), assets).replace(os.sep, "/")
            if not name.startswith("."):
                paths.append(path)
    packs = {}
    for path in sorted(paths):
        packs.setdefault(pack_of(path), []).append(path)
    os.makedirs(out, exist_ok=True)
    index = {}
    for pack, members in sorted(packs.items()):
        blob = bytearray()
        files = []
        for path in members:
            data = read(assets, path)
            files.append([path, len(blob), len(data)])
            blob += data
        name = f"{pack}.pack"
        index[pack] = {"file": name, "size": len(blob), "sha256": hashlib.sha256(blob).hexdigest(), "files": files}
        write_if_changed(os.path.join(out, name), bytes(blob))
    listing = {"start": START, "early": EARLY, "after_select": AFTER_SELECT, "packs": index}
    write_if_changed(os.path.join(out, "packs.json"), json.dumps(listing, sort_keys=True).encode())
    return sorted(p["file"] for p in index.values()) + ["packs.json"]


if __name__ == "__main__":
    write_packs(*sys.argv[1:3])
