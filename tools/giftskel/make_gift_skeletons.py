#!/usr/bin/env python3
"""Writes the gift windows' skeleton data, beside the pipe skeletons of
tools/pipeskel:
  - the box animations "box2" and "box1" of assets/Spine/RewardBox.json (the
    returning-player and one-time gift windows play them); the file's other
    animations and its skins are kept as they are;
  - assets/Spine/EndlessGiftLock.json, the endless gift slot's padlock with
    its "open" animation (the lock springs open and fades).
Run from anywhere: tools/giftskel/make_gift_skeletons.py
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Spine")


def keys(*frames):
    return [dict(time=t, **v) for t, v in frames]


def box_drop(shakes, lift):
    """The box falls in, squashes, shakes `shakes` times, then its lid flies up by `lift`."""
    shake_start = 0.7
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


def reward_box():
    path = os.path.join(ROOT, "RewardBox.json")
    with open(path, encoding="utf-8") as f:
        doc = json.load(f)
    animations = doc.setdefault("animations", {})
    # Type 1 of a gift window: the longer drop with three shakes; type 2 a quick one.
    animations["box2"] = box_drop(3, 110)
    animations["box1"] = box_drop(1, 90)
    return path, doc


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


def write(path, doc):
    with open(path, "w", encoding="utf-8") as f:
        f.write(json.dumps(doc, indent=1) + "\n")
    print("wrote", os.path.relpath(path))


if __name__ == "__main__":
    write(*reward_box())
    write(os.path.join(ROOT, "EndlessGiftLock.json"), endless_gift_lock())
