#!/usr/bin/env python3
"""Writes the gift windows' skeleton data, beside the pipe skeletons of
tools/pipeskel:
  - assets/Spine/RewardBox.json, the reward popup's box in its four skins:
    "Open" (the popup plays it) and "box2", "box1" (the returning-player and
    one-time gift windows play them); the file's other animations are kept;
  - assets/Spine/ResultBox.json, the result screen's box: "Open", "loop", "Stand";
  - assets/Spine/EndlessGiftLock.json, the endless gift slot's padlock with
    its "open" animation (the lock springs open and fades);
  - assets/Spine/DailyWin.json, the won challenge day's cup: "vin" (it pops
    in over its glow, 1.9 s) and "vin_loop" (it bobs, the glow breathes).
  - assets/Spine/SpecialLevelCoin.json, the coin level's result: a big coin
    with two small ones, "vin" (they burst in and the big one spins) and
    "vin_loop" (they bob and shine).
Run from anywhere: tools/giftskel/make_gift_skeletons.py
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Spine")


def keys(*frames):
    return [dict(time=t, **v) for t, v in frames]


def box_drop(shakes, lift, shake_start=0.7):
    """The box falls in, squashes, shakes `shakes` times from `shake_start`, then its lid flies up by `lift`."""
    rotate = [(0.0, {"angle": 0}), (shake_start, {"angle": 0})]
    t = shake_start
    for i in range(shakes):
        rotate.append((round(t + 0.08, 2), {"angle": -9 if i % 2 == 0 else 9}))
        t += 0.16
    rotate.append((round(t + 0.08, 2), {"angle": 0}))
    open_at = round(t + 0.2, 2)
    end = round(open_at + 0.35, 2)
    return {
        "bones": {
            "body": {
                "translate": keys((0, {"x": 0, "y": 320}), (0.3, {"x": 0, "y": 0}), (0.42, {"x": 0, "y": 26}),
                                  (0.55, {"x": 0, "y": 0})),
                "scale": keys((0.3, {"x": 1, "y": 1}), (0.38, {"x": 1.14, "y": 0.84}), (0.52, {"x": 1, "y": 1}),
                              (open_at, {"x": 1, "y": 1}), (round(open_at + 0.12, 2), {"x": 1.12, "y": 0.9}),
                              (end, {"x": 1, "y": 1})),
            },
            "lid": {
                "rotate": keys(*rotate, (open_at, {"angle": 0}), (end, {"angle": 28})),
                "translate": keys((open_at, {"x": 0, "y": 0}), (end, {"x": 0, "y": lift})),
            },
        },
        "duration": end,
    }


# The treasure box of the reward popups and the result screen, one skin per
# EBoxType (the default is the red one): a body, its band, a lid and a glow
# behind that shows as the lid flies off.
BOX_SKINS = {
    "BoxSkin_Red": ("e0513aff", "b8321fff", "ffd24dff"),
    "BoxSkin_Purple": ("9a66e0ff", "6f3fb8ff", "ffd24dff"),
    "BoxSkin_Blue": ("4a90e8ff", "2c62b0ff", "ffe27aff"),
    "BoxSkin_Diamond": ("62d6ecff", "36a9c2ff", "ffffffff"),
}


def box_parts(body, lid, band):
    return {
        "glow": {"glow": {"type": "roundedRect", "y": 60, "width": 300, "height": 300, "radius": 150,
                          "color": "fff1b0ff"}},
        "box": {"box": {"type": "roundedRect", "width": 220, "height": 150, "radius": 18, "color": body}},
        "rim": {"rim": {"type": "roundedRect", "y": -62, "width": 220, "height": 26, "radius": 12,
                        "color": lid}},
        "band": {"band": {"type": "rectangle", "width": 44, "height": 150, "color": band}},
        "lid": {"lid": {"type": "roundedRect", "width": 244, "height": 54, "radius": 14, "color": lid}},
        "lidBand": {"lidBand": {"type": "rectangle", "width": 44, "height": 54, "color": band}},
        "lock": {"lock": {"type": "roundedRect", "y": -28, "width": 40, "height": 44, "radius": 10,
                          "color": "fff4d0ff"}},
    }


def box_skeleton(animations):
    red = BOX_SKINS["BoxSkin_Red"]
    skins = {"default": box_parts(*red)}
    for name, colours in BOX_SKINS.items():
        skins[name] = box_parts(*colours)
    return {
        "skeleton": {"fps": 30},
        "bones": [{"name": "root"}, {"name": "body", "parent": "root"}, {"name": "glow", "parent": "root"},
                  {"name": "lid", "parent": "body", "y": 70}],
        "slots": [
            {"name": "glow", "bone": "glow", "color": "ffffff00", "attachment": "glow"},
            {"name": "box", "bone": "body", "color": "ffffffff", "attachment": "box"},
            {"name": "rim", "bone": "body", "color": "ffffffff", "attachment": "rim"},
            {"name": "band", "bone": "body", "color": "ffffffff", "attachment": "band"},
            {"name": "lid", "bone": "lid", "color": "ffffffff", "attachment": "lid"},
            {"name": "lidBand", "bone": "lid", "color": "ffffffff", "attachment": "lidBand"},
            {"name": "lock", "bone": "lid", "color": "ffffffff", "attachment": "lock"},
        ],
        "skins": skins,
        "animations": animations,
    }


def glow_on(at, end, pulse=None):
    """The glow grows in behind the opening lid (and breathes after, when pulse is a period)."""
    frames = [(0, {"color": "ffffff00"}), (at, {"color": "ffffff00"}), (end, {"color": "ffffffd0"})]
    scale = [(0, {"x": 0.3, "y": 0.3}), (at, {"x": 0.3, "y": 0.3}), (end, {"x": 1.1, "y": 1.1})]
    if pulse:
        scale = [(0, {"x": 1, "y": 1}), (pulse / 2, {"x": 1.12, "y": 1.12}), (pulse, {"x": 1, "y": 1})]
        frames = [(0, {"color": "ffffffc0"}), (pulse / 2, {"color": "ffffffff"}), (pulse, {"color": "ffffffc0"})]
    return {"slots": {"glow": {"color": keys(*frames)}},
            "bones": {"glow": {"scale": keys(*scale), "rotate": keys((0, {"angle": 0}))}}}


def merge(*parts):
    out = {}
    for part in parts:
        for kind, table in part.items():
            if isinstance(table, dict):
                for name, timelines in table.items():
                    out.setdefault(kind, {}).setdefault(name, {}).update(timelines)
            else:
                out[kind] = table
    return out


def opened_lid(lift):
    return {"bones": {"lid": {"translate": keys((0, {"x": 0, "y": lift})), "rotate": keys((0, {"angle": 28}))}}}


def result_box():
    """The result screen's box: it pops in and wobbles ("Open", 1.9 s), waits
    bobbing ("loop") and, once its popup opens it, stands open ("Stand")."""
    pop = {"bones": {"body": {
        "scale": keys((0, {"x": 0.2, "y": 0.2}), (0.3, {"x": 1.18, "y": 0.86}), (0.48, {"x": 0.94, "y": 1.07}),
                      (0.65, {"x": 1, "y": 1}), (1.0, {"x": 1, "y": 1}), (1.1, {"x": 1.06, "y": 0.95}),
                      (1.25, {"x": 1, "y": 1})),
        "rotate": keys((0, {"angle": 0}), (1.1, {"angle": 0}), (1.2, {"angle": -7}), (1.35, {"angle": 7}),
                       (1.5, {"angle": -4}), (1.62, {"angle": 0}))},
        "lid": {"translate": keys((0, {"x": 0, "y": 0}), (1.15, {"x": 0, "y": 0}), (1.25, {"x": 0, "y": 14}),
                                  (1.4, {"x": 0, "y": 0}))}}}
    bob = {"bones": {"body": {"scale": keys((0, {"x": 1, "y": 1}), (0.5, {"x": 1.05, "y": 0.96}), (1.0, {"x": 1, "y": 1})),
                              "rotate": keys((0, {"angle": 0}))},
                     "lid": {"translate": keys((0, {"x": 0, "y": 0}), (0.5, {"x": 0, "y": 10}), (1.0, {"x": 0, "y": 0}))}}}
    stand = merge(opened_lid(90), glow_on(0, 0, pulse=1.0),
                  {"bones": {"body": {"scale": keys((0, {"x": 1, "y": 1})), "rotate": keys((0, {"angle": 0}))}}})
    return os.path.join(ROOT, "ResultBox.json"), box_skeleton({
        "Open": dict(pop, duration=1.9),
        "loop": dict(bob, duration=1.0),
        "Stand": dict(stand, duration=1.0),
    })


def reward_box():
    path = os.path.join(ROOT, "RewardBox.json")
    with open(path, encoding="utf-8") as f:
        doc = json.load(f)
    animations = doc.setdefault("animations", {})
    # Type 1 of a gift window: the longer drop with three shakes; type 2 a quick one.
    animations["box2"] = box_drop(3, 110)
    animations["box1"] = box_drop(1, 90)
    # The reward popup's box: it drops in, shakes twice and bursts open with
    # its glow, just before the rewards show (two seconds after it starts).
    opening = box_drop(2, 100, shake_start=0.55)
    lid_off = opening["duration"] - 0.35
    # It gathers itself (a stretch) between its last shake and the lid's pop.
    body = opening["bones"]["body"]["scale"]
    body[-3:-3] = [{"time": round(lid_off - 0.18, 2), "x": 1, "y": 1},
                   {"time": round(lid_off - 0.06, 2), "x": 0.9, "y": 1.1}]
    animations["Open"] = dict(merge(opening, glow_on(lid_off, opening["duration"])), duration=1.9)
    fresh = box_skeleton(animations)
    return path, fresh


def endless_gift_lock():
    body, shackle, dark = "ffd24dff", "c9d3e0ff", "b08a1aff"
    return {
        "skeleton": {"fps": 30},
        "bones": [
            {"name": "root"},
            {"name": "lock", "parent": "root"},
            {"name": "shackle", "parent": "lock", "x": -18, "y": 18},
        ],
        "slots": [
            {"name": "shackleLeft", "bone": "shackle", "color": shackle, "attachment": "left"},
            {"name": "shackleRight", "bone": "shackle", "color": shackle, "attachment": "right"},
            {"name": "shackleTop", "bone": "shackle", "color": shackle, "attachment": "top"},
            {"name": "body", "bone": "lock", "color": body, "attachment": "body"},
            {"name": "keyhole", "bone": "lock", "color": dark, "attachment": "keyhole"},
        ],
        "skins": {
            "default": {
                "shackleLeft": {"left": {"type": "rectangle", "x": 0, "y": 18, "width": 12, "height": 40}},
                "shackleRight": {"right": {"type": "rectangle", "x": 36, "y": 18, "width": 12, "height": 40}},
                "shackleTop": {"top": {"type": "roundedRect", "x": 18, "y": 40, "width": 48, "height": 14,
                                       "radius": 7}},
                "body": {"body": {"type": "roundedRect", "y": -10, "width": 76, "height": 58, "radius": 12}},
                "keyhole": {"keyhole": {"type": "roundedRect", "y": -8, "width": 12, "height": 24, "radius": 6}},
            }
        },
        "animations": {
            "open": {
                "bones": {
                    "shackle": {"translate": keys((0, {"x": 0, "y": 0}), (0.15, {"x": 0, "y": 16})),
                                "rotate": keys((0.15, {"angle": 0}), (0.3, {"angle": 35}))},
                    "lock": {"scale": keys((0, {"x": 1, "y": 1}), (0.12, {"x": 1.15, "y": 0.9}),
                                           (0.3, {"x": 1.05, "y": 1.05}), (0.6, {"x": 1.4, "y": 1.4}))},
                },
                "slots": {
                    name: {"color": keys((0.3, {"color": colour}), (0.6, {"color": colour[:6] + "00"}))}
                    for name, colour in (("shackleLeft", shackle), ("shackleRight", shackle),
                                         ("shackleTop", shackle), ("body", body), ("keyhole", dark))
                },
                "duration": 0.6,
            }
        },
    }


def daily_win():
    gold, deep, dark, shine = "ffd24dff", "f0b62eff", "c98a16ff", "fff8e0b0"
    parts = {
        "glow": ("glow", {"type": "roundedRect", "y": 30, "width": 380, "height": 380, "radius": 190,
                          "color": "fff1b0ff"}),
        "handleLeft": ("cup", {"type": "roundedRect", "x": -112, "y": 70, "width": 70, "height": 110, "radius": 32,
                               "color": deep}),
        "handleRight": ("cup", {"type": "roundedRect", "x": 112, "y": 70, "width": 70, "height": 110, "radius": 32,
                                "color": deep}),
        "stem": ("cup", {"type": "rectangle", "y": -60, "width": 56, "height": 80, "color": deep}),
        "base": ("cup", {"type": "roundedRect", "y": -112, "width": 190, "height": 44, "radius": 16, "color": dark}),
        "body": ("cup", {"type": "roundedRect", "y": 60, "width": 210, "height": 190, "radius": 60, "color": gold}),
        "rim": ("cup", {"type": "roundedRect", "y": 152, "width": 236, "height": 34, "radius": 16, "color": deep}),
        "shine": ("cup", {"type": "roundedRect", "x": -52, "y": 70, "width": 30, "height": 110, "radius": 15,
                          "color": shine}),
        "badge": ("cup", {"type": "roundedRect", "y": 40, "width": 70, "height": 70, "radius": 35,
                          "color": "fff1b0ff"}),
    }
    slots, skin = [], {}
    for name, (bone, attachment) in parts.items():
        colour = attachment.pop("color")
        slots.append({"name": name, "bone": bone, "color": colour if name != "glow" else "ffffff00",
                      "attachment": name})
        skin[name] = {name: dict(attachment, color=colour)}
    pop = {
        "bones": {"cup": {
            "scale": keys((0, {"x": 0, "y": 0}), (0.3, {"x": 1.2, "y": 0.88}), (0.45, {"x": 0.92, "y": 1.08}),
                          (0.6, {"x": 1, "y": 1})),
            "rotate": keys((0, {"angle": -20}), (0.3, {"angle": 6}), (0.5, {"angle": -3}), (0.65, {"angle": 0})),
            "translate": keys((0, {"x": 0, "y": 0}), (1.9, {"x": 0, "y": 0}))}},
        "duration": 1.9,
    }
    pop = merge(pop, glow_on(0.2, 0.6))
    bob = merge({"bones": {"cup": {"translate": keys((0, {"x": 0, "y": 0}), (0.8, {"x": 0, "y": 12}),
                                                      (1.6, {"x": 0, "y": 0})),
                                   "scale": keys((0, {"x": 1, "y": 1})), "rotate": keys((0, {"angle": 0}))}}},
                glow_on(0, 0, pulse=1.6))
    return {
        "skeleton": {"fps": 30},
        "bones": [{"name": "root"}, {"name": "glow", "parent": "root"}, {"name": "cup", "parent": "root"}],
        "slots": slots,
        "skins": {"default": skin},
        "animations": {"vin": dict(pop, duration=1.9), "vin_loop": dict(bob, duration=1.6)},
    }
def coin_parts(r):
    return {"edge": {"type": "roundedRect", "width": 2 * r, "height": 2 * r, "radius": r, "color": "c98a16ff"},
            "face": {"type": "roundedRect", "width": 2 * r - 16, "height": 2 * r - 16, "radius": r - 8,
                     "color": "ffd24dff"},
            "inner": {"type": "roundedRect", "width": r, "height": r, "radius": r / 2, "color": "f0a92aff"},
            "shine": {"type": "roundedRect", "x": -r * 0.35, "y": r * 0.35, "width": r * 0.5, "height": r * 0.22,
                      "radius": r * 0.11, "rotation": 40, "color": "ffffffb0"}}


def special_level_coin():
    """The coin level's result: a big coin and two small ones behind it."""
    coins = (("big", 0, 30, 110), ("left", -150, -60, 60), ("right", 150, -60, 60))
    bones = [{"name": "root"}, {"name": "glow", "parent": "root", "y": 30}]
    slots = [{"name": "glow", "bone": "glow", "color": "ffffff00", "attachment": "glow"}]
    skin = {"glow": {"glow": {"type": "roundedRect", "width": 380, "height": 380, "radius": 190,
                              "color": "fff1b0ff"}}}
    for name, x, y, r in reversed(coins):
        bones.append({"name": name, "parent": "root", "x": x, "y": y})
        for part, att in coin_parts(r).items():
            slot = name + "_" + part
            slots.append({"name": slot, "bone": name, "color": "ffffffff", "attachment": part})
            skin[slot] = {part: att}
    pop = lambda at: keys((0, {"x": 0, "y": 0}), (at, {"x": 0, "y": 0}), (at + 0.2, {"x": 1.2, "y": 1.2}),
                          (at + 0.32, {"x": 0.95, "y": 0.95}), (at + 0.42, {"x": 1, "y": 1}))
    vin = {"bones": {
        "big": {"scale": keys((0, {"x": 0, "y": 0}), (0.2, {"x": 1.2, "y": 1.2}), (0.3, {"x": 1, "y": 1}),
                              (0.45, {"x": -1, "y": 1}), (0.6, {"x": 1, "y": 1}), (0.75, {"x": -1, "y": 1}),
                              (0.9, {"x": 1, "y": 1}))},
        "left": {"scale": pop(0.25)}, "right": {"scale": pop(0.35)},
        "glow": {"scale": keys((0, {"x": 0.2, "y": 0.2}), (0.3, {"x": 1.15, "y": 1.15}), (0.9, {"x": 1, "y": 1}))}},
        "slots": {"glow": {"color": keys((0, {"color": "ffffff00"}), (0.3, {"color": "ffffffe0"}),
                                         (0.9, {"color": "ffffffb0"}))}},
        "duration": 1.0}
    bob = lambda lift, at: keys((0, {"x": 0, "y": 0}), (at, {"x": 0, "y": lift}), (1.2, {"x": 0, "y": 0}))
    loop = {"bones": {
        "big": {"translate": bob(12, 0.6), "scale": keys((0, {"x": 1, "y": 1}))},
        "left": {"translate": bob(8, 0.4), "scale": keys((0, {"x": 1, "y": 1}))},
        "right": {"translate": bob(8, 0.8), "scale": keys((0, {"x": 1, "y": 1}))},
        "glow": {"scale": keys((0, {"x": 1, "y": 1}), (0.6, {"x": 1.08, "y": 1.08}), (1.2, {"x": 1, "y": 1})),
                 "rotate": keys((0, {"angle": 0}), (1.2, {"angle": 30}))}},
        "slots": {"glow": {"color": keys((0, {"color": "ffffffb0"}), (0.6, {"color": "ffffffe8"}),
                                         (1.2, {"color": "ffffffb0"}))}},
        "duration": 1.2}
    return {"skeleton": {"fps": 30}, "bones": bones, "slots": slots, "skins": {"default": skin},
            "animations": {"vin": vin, "vin_loop": loop}}


def write(path, doc):
    with open(path, "w", encoding="utf-8") as f:
        f.write(json.dumps(doc, indent=1) + "\n")
    print("wrote", os.path.relpath(path))


if __name__ == "__main__":
    write(*reward_box())
    write(*result_box())
    write(os.path.join(ROOT, "EndlessGiftLock.json"), endless_gift_lock())
    write(os.path.join(ROOT, "DailyWin.json"), daily_win())
    write(os.path.join(ROOT, "SpecialLevelCoin.json"), special_level_coin())
