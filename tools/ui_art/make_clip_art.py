#!/usr/bin/env python3
"""Writes the pictures of the demo clip animation under assets/ClipAnimation/:
two sheets of parts (the droplet mascot, and its stars and sparkles) and a
mint-coloured suit of the first, in the palette of make_atlases.py. Each sheet
is one 512 x 256 sprite packed without padding, so its picture is exactly the
sheet and module rectangles are sheet pixels (tools/clipanim/DemoClip.json
cuts them out). Run from anywhere:
    tools/ui_art/make_clip_art.py
"""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "ClipAnimation")
NAVY, WHITE, INK = "#1f2a44", "#ffffff", "#2b3550"
SHEET = (512, 256)

# Module rectangles (x, y, w, h) on the sheets; the description uses the same numbers.
MODULES_0 = {
    "body": (0, 0, 168, 200),
    "eye": (176, 0, 40, 48),
    "eye_closed": (224, 0, 40, 20),
    "mouth": (272, 0, 56, 32),
    "cheek": (336, 0, 28, 16),
    "arm": (372, 0, 72, 32),
    "hat": (176, 56, 136, 80),
    "shadow": (320, 56, 160, 36),
    "arrow": (320, 100, 64, 40),
    "drop": (392, 100, 36, 48),
}
MODULES_1 = {
    "star": (0, 0, 72, 72),
    "sparkle": (80, 0, 48, 48),
    "heart": (136, 0, 64, 58),
    "bubble": (208, 0, 56, 56),
    "note": (272, 0, 48, 64),
}


def grad(top, bottom, y0, y1):
    return {"linear": [[0, y0], [0, y1]], "stops": [[0, top], [1, bottom]]}


def drop_points(cx, top, bottom, radius, steps=40):
    """A droplet: a point at the top, a round belly below."""
    cy = bottom - radius
    pts = [[cx, top]]
    # Tangent points from the tip to the belly circle.
    d = cy - top
    a = math.asin(radius / d)
    start = -math.pi / 2 + (math.pi / 2 - a)
    for i in range(steps + 1):
        t = start + (math.pi + 2 * a) * i / steps
        pts.append([round(cx + radius * math.cos(t), 2), round(cy + radius * math.sin(t), 2)])
    return pts


def mascot(body, body_dark, edge, hat, hat_dark, band):
    s = []
    bx, by, bw, bh = MODULES_0["body"]
    s.append({"type": "polygon", "points": drop_points(bx + bw / 2, by + 4, by + bh - 4, 72),
              "fill": grad(body, body_dark, by, by + bh), "outline": {"width": 5, "color": edge}})
    # The shine sits up and to the left: a mirrored picture shows it on the right.
    s.append({"type": "ellipse", "center": [bx + 52, by + 110], "radii": [14, 30], "fill": WHITE, "opacity": 0.45})
    s.append({"type": "circle", "center": [bx + 60, by + 70], "radius": 7, "fill": WHITE, "opacity": 0.6})

    x, y, w, h = MODULES_0["eye"]
    s.append({"type": "ellipse", "center": [x + 20, y + 24], "radii": [17, 21], "fill": WHITE,
              "outline": {"width": 3, "color": NAVY}})
    s.append({"type": "circle", "center": [x + 25, y + 28], "radius": 9, "fill": NAVY})
    s.append({"type": "circle", "center": [x + 28, y + 24], "radius": 3, "fill": WHITE})

    x, y, w, h = MODULES_0["eye_closed"]
    s.append({"type": "polyline", "width": 5, "fill": NAVY,
              "points": [[round(x + 20 + 14 * math.cos(math.radians(a)), 2),
                          round(y + 15 + 10 * math.sin(math.radians(a)), 2)] for a in range(200, 341, 10)]})

    x, y, w, h = MODULES_0["mouth"]
    smile = [[x + 6, y + 6]] + [[round(x + 28 + 22 * math.cos(math.radians(a)), 2),
                                 round(y + 6 + 20 * math.sin(math.radians(a)), 2)] for a in range(0, 181, 10)]
    s.append({"type": "polygon", "points": smile, "fill": "#a8323c", "outline": {"width": 3, "color": "#6e1f28"}})
    s.append({"type": "ellipse", "center": [x + 30, y + 20], "radii": [10, 5], "fill": "#ff8a96"})

    x, y, w, h = MODULES_0["cheek"]
    s.append({"type": "ellipse", "center": [x + 14, y + 8], "radii": [12, 6], "fill": "#ff7a9a", "opacity": 0.7})

    # The arm: a limb with a hand at its right end.
    x, y, w, h = MODULES_0["arm"]
    s.append({"type": "roundrect", "rect": [x + 2, y + 8, 54, 16], "radius": 8, "fill": body_dark,
              "outline": {"width": 3, "color": edge}})
    s.append({"type": "circle", "center": [x + 56, y + 16], "radius": 13, "fill": body,
              "outline": {"width": 3, "color": edge}})

    # The cap: a dome with a brim out to the right and a bobble on the left.
    x, y, w, h = MODULES_0["hat"]
    dome = [[round(x + 58 + 50 * math.cos(math.radians(a)), 2), round(y + 62 + 46 * math.sin(math.radians(a)), 2)]
            for a in range(180, 361, 10)]
    s.append({"type": "polygon", "points": dome, "fill": grad(hat, hat_dark, y + 14, y + 62),
              "outline": {"width": 4, "color": edge}})
    s.append({"type": "roundrect", "rect": [x + 4, y + 58, 128, 16], "radius": 8, "fill": hat_dark,
              "outline": {"width": 3, "color": edge}})
    s.append({"type": "rect", "rect": [x + 10, y + 46, 96, 10], "fill": band})
    s.append({"type": "circle", "center": [x + 22, y + 16], "radius": 11, "fill": band,
              "outline": {"width": 3, "color": edge}})

    x, y, w, h = MODULES_0["shadow"]
    s.append({"type": "ellipse", "center": [x + 80, y + 18], "radii": [76, 15], "fill": "#0b1224", "opacity": 0.45})

    # The arrow shows how a sprite is turned: it points right, with a dot at its top left.
    x, y, w, h = MODULES_0["arrow"]
    s.append({"type": "polygon", "fill": "#ffc061", "outline": {"width": 3, "color": "#c2711c"},
              "points": [[x + 4, y + 13], [x + 38, y + 13], [x + 38, y + 3], [x + 60, y + 20], [x + 38, y + 37],
                         [x + 38, y + 27], [x + 4, y + 27]]})
    s.append({"type": "circle", "center": [x + 10, y + 6], "radius": 5, "fill": WHITE,
              "outline": {"width": 2, "color": "#c2711c"}})

    x, y, w, h = MODULES_0["drop"]
    s.append({"type": "polygon", "points": drop_points(x + 18, y + 3, y + 45, 15, 24),
              "fill": grad(body, body_dark, y, y + h), "outline": {"width": 3, "color": edge}})
    return s


def sparkles():
    s = []
    x, y, w, h = MODULES_1["star"]
    s.append({"type": "star", "center": [x + 36, y + 38], "points": 5, "outer": 33, "inner": 15,
              "fill": grad("#ffe27a", "#f5b82e", y, y + h), "outline": {"width": 4, "color": "#c98a16"}})
    x, y, w, h = MODULES_1["sparkle"]
    s.append({"type": "star", "center": [x + 24, y + 24], "points": 4, "outer": 22, "inner": 6,
              "fill": "#fff4e0", "outline": {"width": 2, "color": "#f5b82e"}})
    x, y, w, h = MODULES_1["heart"]
    cx, cy, r = x + 32, y + 30, 26
    pts = []
    for i in range(48):
        t = 2 * math.pi * i / 48
        hx = 16 * math.sin(t) ** 3
        hy = -(13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t))
        pts.append([round(cx + hx * r / 17, 2), round(cy + hy * r / 17, 2)])
    s.append({"type": "polygon", "points": pts, "fill": grad("#ff8a80", "#e85a55", y, y + h),
              "outline": {"width": 3, "color": "#b23a37"}})
    x, y, w, h = MODULES_1["bubble"]
    s.append({"type": "circle", "center": [x + 28, y + 28], "radius": 25, "fill": "#bfe3ff", "opacity": 0.35})
    s.append({"type": "ring", "center": [x + 28, y + 28], "radius": 25, "width": 4, "fill": "#6fb2ff"})
    s.append({"type": "ellipse", "center": [x + 19, y + 18], "radii": [6, 4], "fill": WHITE, "opacity": 0.8})
    x, y, w, h = MODULES_1["note"]
    s.append({"type": "ellipse", "center": [x + 16, y + 50], "radii": [13, 10], "fill": "#8f63d8",
              "outline": {"width": 2, "color": "#6642a8"}})
    s.append({"type": "line", "from": [x + 27, y + 50], "to": [x + 27, y + 6], "width": 5, "fill": "#6642a8"})
    s.append({"type": "polygon", "points": [[x + 27, y + 4], [x + 44, y + 16], [x + 44, y + 26], [x + 27, y + 16]],
              "fill": "#6642a8"})
    return s


def sheet(shapes):
    return {"padding": 0, "sprites": [{"name": "sheet", "size": list(SHEET), "shapes": shapes}]}


def write(name, doc):
    path = os.path.join(ROOT, name + ".atlas.json")
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")
    print("wrote", os.path.normpath(path))


def main():
    os.makedirs(ROOT, exist_ok=True)
    write("DemoClipPic0", sheet(mascot("#6fb2ff", "#3f82e0", "#2a5ea8", "#ffc061", "#f59a2f", "#e85a55")))
    write("DemoClipPic0_Mint", sheet(mascot("#7ee6c2", "#3fbf95", "#2a8a6a", "#bd98f2", "#8f63d8", "#ffc061")))
    write("DemoClipPic1", sheet(sparkles()))


if __name__ == "__main__":
    main()
