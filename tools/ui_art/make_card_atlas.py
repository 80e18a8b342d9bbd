#!/usr/bin/env python3
"""Writes the card collection's atlases, in the palette of the common atlas:
assets/ui/Atlas/Card.json ("Atlas/Card": each theme's backgrounds, text
plates, name plates and emblem, the card faces by stars, the card backs and
edges, the empty slot, the tab and dust icons) and
assets/ui/Atlas/Cardtheme.json ("Atlas/Cardtheme": the 81 card pictures,
"card_1" to "card_81", nine per theme, each theme its own motif). The theme
and card names live in assets/Configs/CardConfigs.json. Run from anywhere:
    tools/ui_art/make_card_atlas.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_atlases import HUES, INK, NAVY, WHITE, CREAM, grad, icon, write  # noqa: E402

# Each theme's light, mid and dark shade.
THEMES = [
    ("#a8e6a1", "#5cc46a", "#2f8a43"),  # 1 Garden Party
    ("#9fd8ff", "#4aa3ec", "#1f67b3"),  # 2 Ocean Friends
    ("#ffc2dd", "#f47fb1", "#c24585"),  # 3 Sweet Shop
    ("#d8e6a0", "#9fbc4c", "#5f7a22"),  # 4 Forest Walk
    ("#8fa3ef", "#4c5fc7", "#27327d"),  # 5 Star Trip
    ("#d6b8ff", "#9a6ae6", "#5e38a6"),  # 6 Music Band
    ("#d9f3ff", "#8fd0f0", "#4a93bd"),  # 7 Snow Day
    ("#ffd49a", "#f5a23c", "#b8661a"),  # 8 Toy Box
    ("#a6f0e0", "#38c2a8", "#1b7d6c"),  # 9 Potion Lab
]
GOLD = ("#fff0a8", "#ffd04a", "#c98a16")
SILVER = ("#f2f5fa", "#c9d2de", "#8791a3")
# Card faces by stars: 1 grey, 2 green, 3 blue, 4 purple, 5 gold.
FACES = [HUES["gray"], HUES["green"], HUES["blue"], HUES["purple"], GOLD]
SPOT = ["#ff6f6f", "#ffb347", "#ffe066", "#7ee081", "#6fc3ff", "#a98bff", "#ff8ad8", "#ffffff", "#5a4a8a"]


def sliced(name, w, h, border, shapes):
    return {"name": name, "size": [w, h], "border": border, "shapes": shapes}


def theme_sprites(t, shades):
    light, mid, dark = shades
    out = []
    # Page backdrop of the theme window: a tall gradient with soft spots.
    spots = [{"type": "circle", "center": [30 + (i * 53) % 120, 30 + (i * 97) % 330], "radius": 10 + (i * 7) % 18,
              "fill": WHITE, "opacity": 0.12} for i in range(9)]
    out.append({"name": "card_theme%dbg1" % t, "size": [150, 270],
                "shapes": [{"type": "rect", "rect": [-4, -4, 158, 278], "fill": grad(light, dark, 270)}] + spots})
    # The header panel of the theme window.
    out.append(sliced("card_theme%dbg2" % t, 128, 128, [44, 44, 44, 44], [
        {"type": "roundrect", "rect": [2, 2, 124, 124], "radius": 40, "fill": grad(mid, dark, 128),
         "outline": {"width": 5, "color": WHITE}}]))
    # The small tile of the card page and the large picture of the completion popup.
    out.append(sliced("card_theme%d" % t, 128, 128, [44, 44, 44, 44], [
        {"type": "roundrect", "rect": [2, 2, 124, 124], "radius": 36, "fill": grad(light, mid, 128),
         "outline": {"width": 5, "color": dark}},
        {"type": "roundrect", "rect": [14, 10, 100, 26], "radius": 13, "fill": WHITE, "opacity": 0.3}]))
    out.append({"name": "card_theme%d_2" % t, "size": [320, 200], "shapes": [
        {"type": "roundrect", "rect": [4, 4, 312, 192], "radius": 40, "fill": grad(light, dark, 200),
         "outline": {"width": 6, "color": WHITE}}] + [
        {"type": "circle", "center": [40 + i * 60, 170 - (i % 2) * 120], "radius": 22, "fill": WHITE,
         "opacity": 0.14} for i in range(5)]})
    # The ribbon behind the theme's name.
    out.append(sliced("card_theme%dbg" % t, 160, 64, [40, 24, 40, 24], [
        {"type": "roundrect", "rect": [0, 4, 160, 58], "radius": 28, "fill": dark},
        {"type": "roundrect", "rect": [0, 0, 160, 56], "radius": 28, "fill": grad(mid, dark, 56),
         "outline": {"width": 3, "color": WHITE}}]))
    # Name plates under a card: plain for 1 to 3 stars, golden edged for 4 and 5.
    for n, edge in ((1, WHITE), (2, GOLD[1])):
        out.append(sliced("card_theme%d_weizidi%d" % (t, n), 96, 44, [22, 20, 22, 20], [
            {"type": "roundrect", "rect": [1, 1, 94, 42], "radius": 20, "fill": dark,
             "outline": {"width": 4 if n == 2 else 2, "color": edge}}]))
    out.append(icon("card_theme%d_icon" % t, emblem(t, shades), 160))
    return out


def emblem(t, shades):
    light, mid, dark = shades
    base = [{"type": "circle", "center": [80, 80], "radius": 74, "fill": grad(light, mid, 160),
             "outline": {"width": 6, "color": WHITE}}]
    return base + MOTIFS[t - 1](0, 80, 84, 1.15)


# ---- motifs: shapes centred on (cx, cy), scaled by s; variant v picks details ----

def flower(v, cx, cy, s):
    petals = 5 + v % 4
    colour = SPOT[v % len(SPOT)]
    out = []
    for i in range(petals):
        a = 2 * math.pi * i / petals
        out.append({"type": "circle", "center": [cx + math.cos(a) * 26 * s, cy + math.sin(a) * 26 * s],
                    "radius": 18 * s, "fill": colour, "outline": {"width": 2, "color": "#ffffff"}})
    out.append({"type": "circle", "center": [cx, cy], "radius": 15 * s, "fill": "#ffd24d",
                "outline": {"width": 3, "color": "#c98a16"}})
    if v >= 6:  # a stem and leaf below
        out.insert(0, {"type": "line", "from": [cx, cy], "to": [cx, cy + 58 * s], "width": 7 * s, "fill": "#2f8a43"})
    return out


def fish(v, cx, cy, s):
    body = SPOT[(v + 1) % len(SPOT)]
    out = [{"type": "polygon", "points": [[cx + 28 * s, cy], [cx + 56 * s, cy - 24 * s], [cx + 56 * s, cy + 24 * s]],
            "fill": body, "outline": {"width": 3, "color": INK}},
           {"type": "ellipse", "center": [cx - 6 * s, cy], "radii": [42 * s, 28 * s], "fill": body,
            "outline": {"width": 3, "color": INK}}]
    for i in range(v % 3):
        x = cx - 10 * s + i * 14 * s
        out.append({"type": "line", "from": [x, cy - 22 * s], "to": [x, cy + 22 * s], "width": 5 * s, "fill": WHITE,
                    "opacity": 0.7})
    out.append({"type": "circle", "center": [cx - 28 * s, cy - 6 * s], "radius": 6 * s, "fill": WHITE})
    out.append({"type": "circle", "center": [cx - 28 * s, cy - 6 * s], "radius": 3 * s, "fill": INK})
    if v >= 5:
        for i in range(3):
            out.append({"type": "ring", "center": [cx - 40 * s + i * 8 * s, cy - 44 * s - i * 12 * s],
                        "radius": (5 + i * 2) * s, "width": 2, "fill": WHITE})
    return out


def candy(v, cx, cy, s):
    colour = SPOT[(v + 2) % len(SPOT)]
    if v % 3 == 0:  # a wrapped sweet
        return [{"type": "polygon", "points": [[cx - 30 * s, cy], [cx - 58 * s, cy - 22 * s], [cx - 58 * s, cy + 22 * s]],
                 "fill": colour},
                {"type": "polygon", "points": [[cx + 30 * s, cy], [cx + 58 * s, cy - 22 * s], [cx + 58 * s, cy + 22 * s]],
                 "fill": colour},
                {"type": "circle", "center": [cx, cy], "radius": 32 * s, "fill": colour,
                 "outline": {"width": 3, "color": WHITE}},
                {"type": "ring", "center": [cx, cy], "radius": 18 * s, "width": 5 * s, "fill": WHITE}]
    if v % 3 == 1:  # a lollipop
        return [{"type": "line", "from": [cx, cy + 4 * s], "to": [cx, cy + 62 * s], "width": 7 * s, "fill": CREAM},
                {"type": "circle", "center": [cx, cy - 12 * s], "radius": 36 * s, "fill": colour,
                 "outline": {"width": 4, "color": WHITE}},
                {"type": "ring", "center": [cx, cy - 12 * s], "radius": 22 * s, "width": 6 * s, "fill": WHITE,
                 "opacity": 0.8},
                {"type": "circle", "center": [cx, cy - 12 * s], "radius": 8 * s, "fill": WHITE}]
    # a cupcake
    return [{"type": "polygon", "points": [[cx - 34 * s, cy], [cx + 34 * s, cy], [cx + 24 * s, cy + 46 * s],
                                           [cx - 24 * s, cy + 46 * s]], "fill": "#f5b86a",
             "outline": {"width": 3, "color": "#b8661a"}},
            {"type": "ellipse", "center": [cx, cy - 8 * s], "radii": [40 * s, 26 * s], "fill": colour,
             "outline": {"width": 3, "color": WHITE}},
            {"type": "circle", "center": [cx, cy - 38 * s], "radius": 10 * s, "fill": "#e8474f"}]


def forest(v, cx, cy, s):
    if v % 3 == 0:  # a mushroom
        cap = ["#e8474f", "#c98a16", "#8f63d8"][v % 9 // 3]
        out = [{"type": "roundrect", "rect": [cx - 14 * s, cy, 28 * s, 46 * s], "radius": 10 * s, "fill": CREAM,
                "outline": {"width": 2, "color": "#c9b38a"}},
               {"type": "ellipse", "center": [cx, cy], "radii": [48 * s, 30 * s], "fill": cap,
                "outline": {"width": 3, "color": WHITE}}]
        for dx, dy in ((-20, -8), (14, -12), (0, 8)):
            out.append({"type": "circle", "center": [cx + dx * s, cy + dy * s], "radius": 6 * s, "fill": WHITE})
        return out
    if v % 3 == 1:  # a fir tree
        green = ["#2f8a43", "#3fa55a", "#5f7a22"][v % 9 // 3]
        return [{"type": "rect", "rect": [cx - 8 * s, cy + 30 * s, 16 * s, 26 * s], "fill": "#8a5a10"},
                {"type": "polygon", "points": [[cx, cy - 56 * s], [cx + 44 * s, cy + 34 * s], [cx - 44 * s, cy + 34 * s]],
                 "fill": green, "outline": {"width": 3, "color": WHITE}},
                {"type": "polygon", "points": [[cx, cy - 30 * s], [cx + 30 * s, cy + 10 * s], [cx - 30 * s, cy + 10 * s]],
                 "fill": WHITE, "opacity": 0.2}]
    # a leaf
    colour = ["#7bbf3a", "#e0a52a", "#d9602b"][v % 9 // 3]
    return [{"type": "polygon", "points": [[cx, cy - 54 * s], [cx + 36 * s, cy - 10 * s], [cx + 18 * s, cy + 34 * s],
                                           [cx, cy + 44 * s], [cx - 18 * s, cy + 34 * s], [cx - 36 * s, cy - 10 * s]],
             "fill": colour, "outline": {"width": 3, "color": WHITE}},
            {"type": "line", "from": [cx, cy - 44 * s], "to": [cx, cy + 58 * s], "width": 4 * s, "fill": "#5f4a1a"}]


def space(v, cx, cy, s):
    if v % 3 == 0:  # a ringed planet
        colour = SPOT[(v + 4) % len(SPOT)]
        return [{"type": "circle", "center": [cx, cy], "radius": 34 * s, "fill": colour,
                 "outline": {"width": 3, "color": WHITE}},
                {"type": "ellipse", "center": [cx, cy], "radii": [60 * s, 14 * s], "fill": "#ffe27a", "opacity": 0.85},
                {"type": "ellipse", "center": [cx, cy], "radii": [46 * s, 8 * s], "fill": colour}]
    if v % 3 == 1:  # a rocket
        return [{"type": "polygon", "points": [[cx, cy - 58 * s], [cx + 22 * s, cy - 16 * s], [cx + 22 * s, cy + 30 * s],
                                               [cx - 22 * s, cy + 30 * s], [cx - 22 * s, cy - 16 * s]],
                 "fill": WHITE, "outline": {"width": 3, "color": INK}},
                {"type": "polygon", "points": [[cx - 22 * s, cy + 6 * s], [cx - 42 * s, cy + 40 * s], [cx - 22 * s, cy + 30 * s]],
                 "fill": "#e8474f"},
                {"type": "polygon", "points": [[cx + 22 * s, cy + 6 * s], [cx + 42 * s, cy + 40 * s], [cx + 22 * s, cy + 30 * s]],
                 "fill": "#e8474f"},
                {"type": "circle", "center": [cx, cy - 10 * s], "radius": 10 * s, "fill": "#6fc3ff",
                 "outline": {"width": 3, "color": INK}},
                {"type": "polygon", "points": [[cx - 12 * s, cy + 32 * s], [cx + 12 * s, cy + 32 * s], [cx, cy + 58 * s]],
                 "fill": "#ffb347"}]
    # a star with a moon
    return [{"type": "star", "center": [cx + 14 * s, cy + 10 * s], "outer": 34 * s, "inner": 15 * s,
             "fill": grad("#ffe27a", "#f5b82e", 160), "outline": {"width": 3, "color": "#c98a16"}},
            {"type": "circle", "center": [cx - 26 * s, cy - 26 * s], "radius": 22 * s, "fill": "#fff4c2"},
            {"type": "circle", "center": [cx - 16 * s, cy - 32 * s], "radius": 18 * s, "fill": THEMES[4][1]}]


def music(v, cx, cy, s):
    if v % 3 == 0:  # a note
        return [{"type": "ellipse", "center": [cx - 14 * s, cy + 30 * s], "radii": [20 * s, 15 * s],
                 "fill": SPOT[v % len(SPOT)], "outline": {"width": 3, "color": WHITE}},
                {"type": "line", "from": [cx + 4 * s, cy + 28 * s], "to": [cx + 4 * s, cy - 46 * s], "width": 7 * s,
                 "fill": WHITE},
                {"type": "polygon", "points": [[cx + 4 * s, cy - 50 * s], [cx + 38 * s, cy - 34 * s],
                                               [cx + 38 * s, cy - 20 * s], [cx + 4 * s, cy - 34 * s]], "fill": WHITE}]
    if v % 3 == 1:  # a drum
        return [{"type": "roundrect", "rect": [cx - 40 * s, cy - 16 * s, 80 * s, 50 * s], "radius": 8 * s,
                 "fill": SPOT[v % len(SPOT)], "outline": {"width": 3, "color": WHITE}},
                {"type": "ellipse", "center": [cx, cy - 16 * s], "radii": [40 * s, 12 * s], "fill": CREAM,
                 "outline": {"width": 3, "color": WHITE}},
                {"type": "line", "from": [cx - 30 * s, cy - 54 * s], "to": [cx - 6 * s, cy - 22 * s], "width": 5 * s,
                 "fill": "#8a5a10"},
                {"type": "line", "from": [cx + 30 * s, cy - 54 * s], "to": [cx + 6 * s, cy - 22 * s], "width": 5 * s,
                 "fill": "#8a5a10"}]
    # a bell
    return [{"type": "polygon", "points": [[cx - 10 * s, cy - 44 * s], [cx + 10 * s, cy - 44 * s], [cx + 30 * s, cy + 20 * s],
                                           [cx + 42 * s, cy + 30 * s], [cx - 42 * s, cy + 30 * s], [cx - 30 * s, cy + 20 * s]],
             "fill": grad("#ffe27a", "#f0a92a", 160), "outline": {"width": 3, "color": "#c98a16"}},
            {"type": "circle", "center": [cx, cy + 40 * s], "radius": 9 * s, "fill": "#c98a16"}]


def snow(v, cx, cy, s):
    if v % 3 == 0:  # a snowflake
        out = []
        for i in range(6):
            a = math.pi * i / 3 + v * 0.1
            x, y = cx + math.cos(a) * 48 * s, cy + math.sin(a) * 48 * s
            out.append({"type": "line", "from": [cx, cy], "to": [x, y], "width": 6 * s, "fill": WHITE})
            mx, my = cx + math.cos(a) * 30 * s, cy + math.sin(a) * 30 * s
            for d in (-0.6, 0.6):
                out.append({"type": "line", "from": [mx, my],
                            "to": [mx + math.cos(a + d) * 14 * s, my + math.sin(a + d) * 14 * s], "width": 4 * s,
                            "fill": WHITE})
        return out
    if v % 3 == 1:  # a snowman
        scarf = SPOT[v % len(SPOT)]
        return [{"type": "circle", "center": [cx, cy + 26 * s], "radius": 30 * s, "fill": WHITE,
                 "outline": {"width": 3, "color": "#9fb8dd"}},
                {"type": "circle", "center": [cx, cy - 22 * s], "radius": 22 * s, "fill": WHITE,
                 "outline": {"width": 3, "color": "#9fb8dd"}},
                {"type": "roundrect", "rect": [cx - 24 * s, cy - 4 * s, 48 * s, 9 * s], "radius": 4 * s, "fill": scarf},
                {"type": "circle", "center": [cx - 8 * s, cy - 26 * s], "radius": 3 * s, "fill": INK},
                {"type": "circle", "center": [cx + 8 * s, cy - 26 * s], "radius": 3 * s, "fill": INK},
                {"type": "polygon", "points": [[cx, cy - 20 * s], [cx + 16 * s, cy - 16 * s], [cx, cy - 14 * s]],
                 "fill": "#ff9a3c"}]
    # a mitten
    colour = SPOT[(v + 3) % len(SPOT)]
    return [{"type": "roundrect", "rect": [cx - 26 * s, cy - 40 * s, 52 * s, 76 * s], "radius": 24 * s, "fill": colour,
             "outline": {"width": 3, "color": WHITE}},
            {"type": "ellipse", "center": [cx + 30 * s, cy - 2 * s], "radii": [12 * s, 20 * s], "fill": colour,
             "outline": {"width": 3, "color": WHITE}},
            {"type": "roundrect", "rect": [cx - 30 * s, cy + 30 * s, 60 * s, 18 * s], "radius": 8 * s, "fill": WHITE}]


def toy(v, cx, cy, s):
    if v % 3 == 0:  # a block with a letter
        colour = SPOT[v % len(SPOT)]
        return [{"type": "roundrect", "rect": [cx - 38 * s, cy - 38 * s, 76 * s, 76 * s], "radius": 10 * s,
                 "fill": colour, "outline": {"width": 4, "color": WHITE}},
                {"type": "text", "text": "ABC"[v // 3 % 3], "size": 54 * s, "center": [cx, cy], "bold": True,
                 "fill": WHITE}]
    if v % 3 == 1:  # a ball
        colour = SPOT[(v + 5) % len(SPOT)]
        return [{"type": "circle", "center": [cx, cy], "radius": 40 * s, "fill": colour,
                 "outline": {"width": 3, "color": WHITE}},
                {"type": "ellipse", "center": [cx, cy], "radii": [40 * s, 12 * s], "fill": WHITE, "opacity": 0.85},
                {"type": "circle", "center": [cx - 14 * s, cy - 20 * s], "radius": 8 * s, "fill": WHITE, "opacity": 0.5}]
    # a kite
    colour = SPOT[(v + 1) % len(SPOT)]
    return [{"type": "polyline", "points": [[cx, cy + 40 * s], [cx - 12 * s, cy + 56 * s], [cx + 6 * s, cy + 66 * s]],
             "width": 3 * s, "fill": WHITE},
            {"type": "polygon", "points": [[cx, cy - 52 * s], [cx + 34 * s, cy - 6 * s], [cx, cy + 40 * s],
                                           [cx - 34 * s, cy - 6 * s]], "fill": colour,
             "outline": {"width": 3, "color": WHITE}},
            {"type": "line", "from": [cx, cy - 52 * s], "to": [cx, cy + 40 * s], "width": 3 * s, "fill": WHITE},
            {"type": "line", "from": [cx - 34 * s, cy - 6 * s], "to": [cx + 34 * s, cy - 6 * s], "width": 3 * s,
             "fill": WHITE}]


def potion(v, cx, cy, s):
    liquid = SPOT[(v * 2) % len(SPOT)]
    if v % 2 == 0:  # a round flask
        return [{"type": "roundrect", "rect": [cx - 10 * s, cy - 54 * s, 20 * s, 34 * s], "radius": 4 * s,
                 "fill": "#e8f1ff", "outline": {"width": 3, "color": WHITE}},
                {"type": "circle", "center": [cx, cy + 14 * s], "radius": 40 * s, "fill": "#e8f1ff",
                 "outline": {"width": 3, "color": WHITE}},
                {"type": "ellipse", "center": [cx, cy + 24 * s], "radii": [34 * s, 26 * s], "fill": liquid},
                {"type": "circle", "center": [cx - 10 * s, cy + 16 * s], "radius": 5 * s, "fill": WHITE, "opacity": 0.7},
                {"type": "circle", "center": [cx + 12 * s, cy + 28 * s], "radius": 3 * s, "fill": WHITE, "opacity": 0.7}]
    # a tall flask
    return [{"type": "polygon", "points": [[cx - 10 * s, cy - 54 * s], [cx + 10 * s, cy - 54 * s], [cx + 10 * s, cy - 14 * s],
                                           [cx + 38 * s, cy + 44 * s], [cx - 38 * s, cy + 44 * s], [cx - 10 * s, cy - 14 * s]],
             "fill": "#e8f1ff", "outline": {"width": 3, "color": WHITE}},
            {"type": "polygon", "points": [[cx - 22 * s, cy + 10 * s], [cx + 22 * s, cy + 10 * s], [cx + 34 * s, cy + 40 * s],
                                           [cx - 34 * s, cy + 40 * s]], "fill": liquid},
            {"type": "circle", "center": [cx + 6 * s, cy - 24 * s], "radius": 5 * s, "fill": liquid, "opacity": 0.8}]


MOTIFS = [flower, fish, candy, forest, space, music, snow, toy, potion]


def card_picture(t, v):
    light, mid, dark = THEMES[t - 1]
    size = 160
    back = [{"type": "roundrect", "rect": [0, 0, size, size], "radius": 22, "fill": grad(light, mid, size)},
            {"type": "circle", "center": [size * 0.25, size * 0.2], "radius": 30, "fill": WHITE, "opacity": 0.18},
            {"type": "circle", "center": [size * 0.85, size * 0.9], "radius": 40, "fill": WHITE, "opacity": 0.12}]
    return {"name": "card_%d" % ((t - 1) * 9 + v + 1), "size": [size, size],
            "shapes": back + MOTIFS[t - 1](v, size / 2, size / 2 + 4, 1.0)}


def common_sprites():
    out = []
    # Card faces by stars, the frame behind a card's picture and name, at
    # the card view's own size so a card shows crisp.
    w, h, r = 240, 320, 34
    for stars, (top, bottom, edge) in enumerate(FACES, start=1):
        out.append(sliced("card_starbg%d" % stars, w, h, [60, 60, 60, 60], [
            {"type": "roundrect", "rect": [3, 3, w - 6, h - 6], "radius": r, "fill": grad(top, bottom, h),
             "outline": {"width": 8, "color": edge}},
            {"type": "roundrect", "rect": [18, 14, w - 36, 40], "radius": 20, "fill": WHITE, "opacity": 0.3}]))
    # The back of a card and its edge, gold for 4 and 5 stars, silver below.
    for name, (top, bottom, edge) in (("gold", GOLD), ("silver", SILVER)):
        out.append({"name": "card_back_" + name, "size": [w, h], "shapes": [
            {"type": "roundrect", "rect": [3, 3, w - 6, h - 6], "radius": r, "fill": grad(top, bottom, h),
             "outline": {"width": 8, "color": edge}},
            {"type": "roundrect", "rect": [30, 30, w - 60, h - 60], "radius": 22, "fill": NAVY, "opacity": 0.88},
            {"type": "ring", "center": [w / 2, h / 2], "radius": 62, "width": 6, "fill": top, "opacity": 0.6},
            {"type": "star", "center": [w / 2, h / 2 + 4], "outer": 48, "inner": 21, "fill": top}]})
        out.append(sliced("card_side_" + name, 26, h, [10, 40, 10, 40], [
            {"type": "roundrect", "rect": [2, 2, 22, h - 4], "radius": 10, "fill": grad(top, bottom, h),
             "outline": {"width": 3, "color": edge}}]))
    # An empty slot: a card not owned yet.
    out.append(sliced("card_lock", w, h, [60, 60, 60, 60], [
        {"type": "roundrect", "rect": [4, 4, w - 8, h - 8], "radius": r, "fill": "#ffffff", "opacity": 0.18,
         "outline": {"width": 7, "color": "#ffffff"}}]))
    out.append(icon("card_star", [{"type": "star", "center": [24, 25], "outer": 22, "inner": 10,
                                   "fill": grad("#ffe27a", "#f5b82e", 48), "outline": {"width": 3, "color": "#c98a16"}}],
                    48))
    out.append(icon("card_star_off", [{"type": "star", "center": [24, 25], "outer": 22, "inner": 10,
                                       "fill": "#ffffff", "opacity": 0.45}], 48))
    # The bar's tab: two fanned cards.
    out.append(icon("icon_card_tab", [
        {"type": "polygon", "points": [[14, 30], [50, 20], [64, 76], [28, 86]], "fill": grad("#bd98f2", "#8f63d8", 96),
         "outline": {"width": 4, "color": WHITE}},
        {"type": "polygon", "points": [[40, 18], [78, 24], [70, 82], [32, 76]], "fill": grad("#ffe27a", "#f5b82e", 96),
         "outline": {"width": 4, "color": WHITE}},
        {"type": "star", "center": [55, 50], "outer": 13, "inner": 6, "fill": WHITE}]))
    # Dust: a sparkle.
    out.append(icon("icon_dust", [
        {"type": "star", "center": [44, 50], "outer": 34, "inner": 9, "points": 4, "fill": grad("#e6f3ff", "#8fc7ff", 96),
         "outline": {"width": 3, "color": WHITE}},
        {"type": "star", "center": [74, 24], "outer": 14, "inner": 4, "points": 4, "fill": "#ffe27a"},
        {"type": "star", "center": [76, 74], "outer": 10, "inner": 3, "points": 4, "fill": WHITE}]))
    # The daily swap: two arrows in a circle.
    out.append(icon("icon_card_swap", [
        {"type": "polyline", "points": [[22, 40], [30, 24], [50, 18], [68, 26]], "width": 8, "fill": WHITE},
        {"type": "polygon", "points": [[62, 12], [80, 30], [58, 36]], "fill": WHITE},
        {"type": "polyline", "points": [[74, 56], [66, 72], [46, 78], [28, 70]], "width": 8, "fill": WHITE},
        {"type": "polygon", "points": [[34, 84], [16, 66], [38, 60]], "fill": WHITE}]))
    # The album the claimed cards fly into.
    out.append(icon("card_album", [
        {"type": "roundrect", "rect": [14, 10, 100, 108], "radius": 14, "fill": grad("#bd98f2", "#6642a8", 128),
         "outline": {"width": 5, "color": WHITE}},
        {"type": "roundrect", "rect": [14, 10, 18, 108], "radius": 8, "fill": "#4a2f80"},
        {"type": "star", "center": [70, 64], "outer": 26, "inner": 11, "fill": grad("#ffe27a", "#f5b82e", 128)}], 128))
    # The Card page's backdrop: violet to indigo with a few soft stars.
    stars = [{"type": "star", "center": [18 + (i * 41) % 120, 20 + (i * 67) % 240], "outer": 5 + (i % 3) * 2,
              "inner": 2 + (i % 3), "fill": WHITE, "opacity": 0.25} for i in range(12)]
    out.append({"name": "card_page_bg", "size": [150, 270],
                "shapes": [{"type": "rect", "rect": [-4, -4, 158, 278], "fill": grad("#7a5bd6", "#2e2a7a", 270)}] + stars})
    # A glow behind the opening pack.
    out.append(icon("card_glow", [{"type": "circle", "center": [64, 64], "radius": 64,
                                   "fill": {"radial": [64, 64, 64], "stops": [[0, "#fff6c8ff"], [1, "#fff6c800"]]}}],
                    128))
    return out


def card_atlas():
    sprites = common_sprites()
    for t, shades in enumerate(THEMES, start=1):
        sprites.extend(theme_sprites(t, shades))
    return {"padding": 2, "sprites": sprites}


def cardtheme_atlas():
    return {"padding": 2, "sprites": [card_picture(t, v) for t in range(1, 10) for v in range(9)]}


if __name__ == "__main__":
    write("Atlas/Card.json", card_atlas())
    write("Atlas/Cardtheme.json", cardtheme_atlas())
