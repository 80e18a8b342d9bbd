#!/usr/bin/env python3
"""Writes the journey cells' skeleton data, beside the other skeletons in
assets/Spine:
  - JourneyLock.json, the padlock on a theme still ahead: "stand" (a sway);
  - JourneyUnlock.json, the burst over a theme as it opens: "show";
  - JourneyDoor.json, the ribbon tied over a small node's reward: "open"
    (the bow pops and the ribbon falls away).
Run from anywhere: tools/journeyskel/make_journey_skeletons.py
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Spine")


def keys(*frames):
    return [dict(time=t, **v) for t, v in frames]


def fade(colour, start, end):
    return {"color": keys((start, {"color": colour}), (end, {"color": colour[:6] + "00"}))}


def journey_lock():
    body, shackle, dark = "ffd24dff", "dfe6efff", "b08a1aff"
    return {
        "skeleton": {"fps": 30},
        "bones": [{"name": "root"}, {"name": "lock", "parent": "root"},
                  {"name": "shackle", "parent": "lock", "y": 30}],
        "slots": [
            {"name": "shackleLeft", "bone": "shackle", "color": shackle, "attachment": "left"},
            {"name": "shackleRight", "bone": "shackle", "color": shackle, "attachment": "right"},
            {"name": "shackleTop", "bone": "shackle", "color": shackle, "attachment": "top"},
            {"name": "body", "bone": "lock", "color": body, "attachment": "body"},
            {"name": "keyhole", "bone": "lock", "color": dark, "attachment": "keyhole"},
        ],
        "skins": {"default": {
            "shackleLeft": {"left": {"type": "rectangle", "x": -22, "y": 10, "width": 12, "height": 36}},
            "shackleRight": {"right": {"type": "rectangle", "x": 22, "y": 10, "width": 12, "height": 36}},
            "shackleTop": {"top": {"type": "roundedRect", "y": 30, "width": 56, "height": 14, "radius": 7}},
            "body": {"body": {"type": "roundedRect", "y": -6, "width": 80, "height": 62, "radius": 12}},
            "keyhole": {"keyhole": {"type": "roundedRect", "y": -6, "width": 12, "height": 26, "radius": 6}},
        }},
        "animations": {"stand": {
            "bones": {"lock": {"rotate": keys((0, {"angle": 0}), (0.3, {"angle": 8}), (0.6, {"angle": -6}),
                                              (0.9, {"angle": 3}), (1.2, {"angle": 0}))}},
            "duration": 1.2}},
    }


def journey_unlock():
    rays = 10
    bones = [{"name": "root"}, {"name": "burst", "parent": "root"}]
    slots, skin = [], {}
    for i in range(rays):
        angle = 360.0 * i / rays
        bones.append({"name": "ray%d" % i, "parent": "burst", "rotation": angle})
        slots.append({"name": "ray%d" % i, "bone": "ray%d" % i, "color": "fff2a8ff", "attachment": "ray"})
        skin["ray%d" % i] = {"ray": {"type": "roundedRect", "x": 70, "width": 90, "height": 16, "radius": 8}}
    slots.append({"name": "flash", "bone": "burst", "color": "ffffffff", "attachment": "flash"})
    skin["flash"] = {"flash": {"type": "roundedRect", "width": 90, "height": 90, "radius": 45}}
    return {
        "skeleton": {"fps": 30},
        "bones": bones,
        "slots": slots,
        "skins": {"default": skin},
        "animations": {"show": {
            "bones": {"burst": {"scale": keys((0, {"x": 0.2, "y": 0.2}), (0.25, {"x": 1.2, "y": 1.2}),
                                              (0.8, {"x": 1.6, "y": 1.6})),
                                "rotate": keys((0, {"angle": 0}), (0.8, {"angle": 30}))}},
            "slots": dict({"ray%d" % i: fade("fff2a8ff", 0.3, 0.8) for i in range(rays)},
                          flash=fade("ffffffff", 0.1, 0.45)),
            "duration": 0.8}},
    }


def journey_door():
    ribbon, bow = "e85a55ff", "ff8a80ff"
    parts = {"ribbonH": {"type": "rectangle", "width": 150, "height": 18},
             "ribbonV": {"type": "rectangle", "width": 18, "height": 150},
             "bowLeft": {"type": "roundedRect", "x": -20, "width": 36, "height": 26, "radius": 12, "rotation": 20},
             "bowRight": {"type": "roundedRect", "x": 20, "width": 36, "height": 26, "radius": 12, "rotation": -20},
             "knot": {"type": "roundedRect", "width": 18, "height": 18, "radius": 9}}
    return {
        "skeleton": {"fps": 30},
        "bones": [{"name": "root"}, {"name": "ribbon", "parent": "root"}, {"name": "bow", "parent": "root", "y": 0}],
        "slots": [{"name": name, "bone": "ribbon" if name.startswith("ribbon") else "bow",
                   "color": ribbon if name.startswith("ribbon") else bow, "attachment": name} for name in parts],
        "skins": {"default": {name: {name: a} for name, a in parts.items()}},
        "animations": {"open": {
            "bones": {"bow": {"translate": keys((0, {"x": 0, "y": 0}), (0.25, {"x": 0, "y": 60})),
                              "scale": keys((0, {"x": 1, "y": 1}), (0.25, {"x": 1.4, "y": 1.4}),
                                            (0.5, {"x": 0.6, "y": 0.6}))},
                      "ribbon": {"scale": keys((0.1, {"x": 1, "y": 1}), (0.45, {"x": 1.3, "y": 1.3}))}},
            "slots": {name: fade(ribbon if name.startswith("ribbon") else bow, 0.2, 0.5) for name in parts},
            "duration": 0.5}},
    }


def write(name, doc):
    path = os.path.join(ROOT, name)
    with open(path, "w", encoding="utf-8") as f:
        f.write(json.dumps(doc, indent=1) + "\n")
    print("wrote", os.path.relpath(path))


if __name__ == "__main__":
    write("JourneyLock.json", journey_lock())
    write("JourneyUnlock.json", journey_unlock())
    write("JourneyDoor.json", journey_door())
