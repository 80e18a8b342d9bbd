#!/usr/bin/env python3
"""Writes tools/clipanim/DemoClip.json, the description of the demo clip
animation, from the module rectangles of tools/ui_art/make_clip_art.py.
`clipanim` (built with the game) turns it into assets/ClipAnimation/DemoClip.bytes:
    tools/ui_art/make_clip_art.py && tools/clipanim/demo_clip.py && build/debug/tools/clipanim/clipanim

The clip: a droplet mascot on texture 0, stars and hearts on texture 1.
  action 0 "idle": four frames of a bob with a blink, untouched by transforms.
  action 1 "cheer": six frames; the body tilts, squashes and takes a pink or
  gold tint, the arms wave (turned), stars circle round it (turned, scaled,
  tinted), a heart rises. Its sprites switch textures, so a frame draws with
  several sub-meshes.
Every frame ends with a strip of eight arrows, one per flip code 0..7.
Frame pixels: x to the right, y down, (0, 0) at the mascot's feet.
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "ui_art"))
import make_clip_art as art  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "DemoClip.json")


def modules():
    out = []
    for texture, table in ((0, art.MODULES_0), (1, art.MODULES_1)):
        for name, rect in table.items():
            out.append({"name": name, "texture": texture, "rect": list(rect)})
    return out


def size(name):
    rect = art.MODULES_0.get(name) or art.MODULES_1[name]
    return rect[2], rect[3]


def at_centre(name, cx, cy, turned=False):
    """The top-left corner that puts the (possibly turned) box's centre at (cx, cy)."""
    w, h = size(name)
    if turned:
        w, h = h, w
    return [round(cx - w / 2), round(cy - h / 2)]


def sprite(name, cx, cy, flip=0, transform=None):
    s = {"module": name, "flip": flip, "at": at_centre(name, cx, cy, flip in (1, 3, 6, 7))}
    if transform is not None:
        s["transform"] = transform
    return s


def arrows():
    return [sprite("arrow", -315 + 90 * code, 110, flip=code) for code in range(8)]


def face(dy, blink, body_t=None, part_t=None):
    out = [sprite("shadow", 0, 0, transform=part_t and "shadow_small"),
           sprite("body", 0, -120 + dy, transform=body_t)]
    eye = "eye_closed" if blink else "eye"
    out += [sprite(eye, -30, -106 + dy), sprite(eye, 34, -106 + dy)]
    out += [sprite("cheek", -52, -74 + dy), sprite("cheek", 56, -74 + dy)]
    out += [sprite("mouth", 2, -60 + dy)]
    return out


def idle_frames():
    frames = []
    for i, dy in enumerate((0, -8, -14, -8)):
        s = face(dy, blink=(i == 2))
        s.append(sprite("hat", 6, -222 + dy))
        s.append(sprite("arm", -100, -64 + dy, flip=4))
        s.append(sprite("arm", 100, -64 + dy))
        frames.append({"name": "idle%d" % i, "boxes": [0, 1], "sprites": s + arrows()})
    return frames


def cheer_frames():
    frames = []
    for i in range(6):
        dy = (-18, -30, -36, -30, -18, -10)[i]
        s = []
        # Stars behind the mascot on the far half of their orbit, in front on the near half.
        behind, front = [], []
        for k in range(3):
            a = math.radians(60 * i + 120 * k)
            star = sprite("star", round(200 * math.cos(a)), round(-130 + 70 * math.sin(a)),
                          transform="star%d_%d" % (i, k))
            (front if math.sin(a) > 0 else behind).append(star)
        s += behind
        s += face(dy, blink=False, body_t="body%d" % i, part_t=True)
        s.append(sprite("sparkle", -150 + 20 * (i % 3), -230 + dy, transform="spark%d" % i))
        s.append(sprite("hat", 6, -226 + dy, transform="hat%d" % i))
        s.append(sprite("arm", -94, -100 + dy, flip=4, transform="armL%d" % i))
        s.append(sprite("arm", 94, -100 + dy, transform="armR%d" % i))
        s += front
        s.append(sprite("heart", 150, -60 - 34 * i, transform="heart%d" % i))
        frames.append({"name": "cheer%d" % i, "boxes": [0, 0], "sprites": s + arrows()})
    return frames


def transforms():
    t = [{"name": "shadow_small", "scale": [0.9, 0.85], "color": "#ccffffff"}]
    for i in range(6):
        tilt = (-6, -3, 0, 3, 6, 0)[i]
        squash = ((1.06, 0.94), (1.0, 1.02), (0.96, 1.06), (1.0, 1.02), (1.06, 0.94), (1.02, 0.98))[i]
        tint = "#ffffb4d2" if i % 2 == 0 else "#ffffe08a"
        t.append({"name": "body%d" % i, "rotation": tilt, "scale": list(squash), "color": tint})
        t.append({"name": "hat%d" % i, "rotation": tilt * 2 - 4, "color": "#ffffffff"})
        wave = (40, 60, 75, 60, 40, 30)[i]
        t.append({"name": "armL%d" % i, "rotation": wave})
        t.append({"name": "armR%d" % i, "rotation": 360 - wave})
        t.append({"name": "spark%d" % i, "rotation": 15 * i, "scale": [0.8 + 0.1 * (i % 3)] * 2})
        t.append({"name": "heart%d" % i, "rotation": (-10, 0, 10, 0, -10, 0)[i], "scale": [1 - 0.08 * i] * 2,
                  "color": "#%02xffffff" % (255 - 30 * i)})
        for k in range(3):
            t.append({"name": "star%d_%d" % (i, k), "rotation": 24 * i + 40 * k,
                      "scale": [0.7 + 0.15 * ((i + k) % 3)] * 2,
                      "color": ("#ffffffff", "#ffffd27a", "#ffff9ad0")[k]})
    return t


def main():
    doc = {
        "comment": "Written by tools/clipanim/demo_clip.py; clipanim turns it into assets/ClipAnimation/DemoClip.bytes.",
        "textures": [{"name": "DemoClipPic0", "suits": ["DemoClipPic0_Mint"]}, {"name": "DemoClipPic1"}],
        "modules": modules(),
        "reserved": {"n": 2, "bytes": [7, 8], "shorts": [1, 2, 3], "ints": [42]},
        "transforms": transforms(),
        "frames": idle_frames() + cheer_frames(),
        "actions": [
            {"mech": 0, "sequences": [{"frame": "idle%d" % i, "duration": 10} for i in range(4)]},
            {"mech": 0, "sequences": [{"frame": "cheer%d" % i, "duration": 6} for i in range(6)]},
        ],
        "collisionBoxes": [[-84, -220, 84, -20]],
        "attackBoxes": [[0, 0, 0, 0], [90, -90, 140, -40]],
        "mech": [[1, 2, 3, 4, 5]],
    }
    with open(OUT, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")
    print("wrote", os.path.normpath(OUT))


if __name__ == "__main__":
    main()
