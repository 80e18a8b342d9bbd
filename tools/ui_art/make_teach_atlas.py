#!/usr/bin/env python3
"""Writes the tutorial atlas assets/ui/Atlas/Teach.json: the can-pour and
cannot-pour marks over the pipes, the coming-content preview icons, the
pictures of the blocker introduction pages and the endless gift's three box
pictures, in the palette of the common atlas. Run from anywhere:
    tools/ui_art/make_teach_atlas.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_atlases import HUES, INK, NAVY, SLATE, WHITE, CREAM, grad, icon, write  # noqa: E402

GLASS = "#d6e6ff"
WATER = [HUES["red"][1], HUES["blue"][1], HUES["green"][1], HUES["orange"][1]]


def disc(hue, r=44, c=48):
    top, bottom, edge = HUES[hue]
    return {"type": "circle", "center": [c, c], "radius": r, "fill": grad(top, bottom, 2 * c),
            "outline": {"width": 5, "color": edge}}


def marks():
    return [
        icon("teach_yes", [disc("green"),
                           {"type": "polyline", "points": [[26, 50], [42, 66], [70, 32]], "width": 12, "fill": WHITE}]),
        icon("teach_no", [disc("red"),
                          {"type": "line", "from": [30, 30], "to": [66, 66], "width": 12, "fill": WHITE},
                          {"type": "line", "from": [66, 30], "to": [30, 66], "width": 12, "fill": WHITE}]),
        icon("teach_arrow", [{"type": "polygon", "points": [[48, 90], [14, 50], [34, 50], [34, 8], [62, 8], [62, 50],
                                                            [82, 50]],
                              "fill": grad("#ffe27a", "#f5b82e", 96), "outline": {"width": 4, "color": "#c98a16"}}]),
    ]


def tube(x, y, w, h, layers, hidden=0):
    """A glass tube at (x, y) with colour layers from the bottom; the lowest `hidden` layers are dark."""
    out = [{"type": "roundrect", "rect": [x, y, w, h], "radius": [6, 6, w / 2, w / 2], "fill": "#ffffff",
            "opacity": 0.25, "outline": {"width": 3, "color": GLASS}}]
    lh = (h - 16) / 4
    for i, colour in enumerate(layers):
        top = y + h - 8 - (i + 1) * lh
        fill = "#39415a" if i < hidden else colour
        radius = [0, 0, w / 2 - 4, w / 2 - 4] if i == 0 else 0
        out.append({"type": "roundrect", "rect": [x + 5, top, w - 10, lh], "radius": radius, "fill": fill})
        if i < hidden:
            out.append({"type": "text", "text": "?", "size": lh * 0.7, "center": [x + w / 2, top + lh / 2],
                        "bold": True, "fill": WHITE})
    return out


def page_art(name, extra, tubes):
    shapes = [{"type": "roundrect", "rect": [0, 0, 480, 320], "radius": 28, "fill": grad(SLATE, NAVY, 320)}]
    for t in tubes:
        shapes.extend(tube(*t))
    shapes.extend(extra)
    return {"name": name, "size": [480, 320], "shapes": shapes}


def cloth(x, y, w, h):
    return [{"type": "roundrect", "rect": [x - 6, y - 6, w + 12, h + 12], "radius": 14,
             "fill": grad("#bd98f2", "#8f63d8", h), "outline": {"width": 3, "color": "#6642a8"}},
            {"type": "line", "from": [x + 6, y + h * 0.3], "to": [x + w - 6, y + h * 0.3], "width": 4,
             "fill": "#ffffff"},
            {"type": "line", "from": [x + 6, y + h * 0.6], "to": [x + w - 6, y + h * 0.6], "width": 4,
             "fill": "#ffffff"}]


def key(cx, cy, colour):
    return [{"type": "ring", "center": [cx - 14, cy], "radius": 12, "width": 6, "fill": colour},
            {"type": "line", "from": [cx - 2, cy], "to": [cx + 26, cy], "width": 6, "fill": colour},
            {"type": "line", "from": [cx + 18, cy], "to": [cx + 18, cy + 10], "width": 5, "fill": colour}]


def pages():
    r, b, g, o = WATER
    standard = [(60, 60, 70, 220, [r, b, r]), (170, 60, 70, 220, [b, b]), (280, 60, 70, 220, [g, o, g, o]),
                (390, 60, 70, 220, [r])]
    out = [
        page_art("teach_page_cloth", cloth(280, 60, 70, 220) + key(205, 40, r), standard),
        page_art("teach_page_base", [
            {"type": "roundrect", "rect": [150, 270, 110, 34], "radius": 10, "fill": grad("#ffc061", "#c2711c", 34),
             "outline": {"width": 3, "color": "#8a5a10"}},
            {"type": "text", "text": "3", "size": 26, "center": [205, 287], "bold": True, "fill": WHITE}], standard),
        page_art("teach_page_package", [
            {"type": "roundrect", "rect": [268, 110, 94, 120], "radius": 12, "fill": grad("#ffc061", "#f59a2f", 120),
             "outline": {"width": 4, "color": "#c2711c"}},
            {"type": "line", "from": [315, 110], "to": [315, 230], "width": 10, "fill": HUES["red"][1]},
            {"type": "line", "from": [268, 170], "to": [362, 170], "width": 10, "fill": HUES["red"][1]}], standard),
        page_art("teach_page_link", [
            {"type": "line", "from": [130, 170], "to": [170, 170], "width": 12, "fill": "#ffe27a"},
            {"type": "line", "from": [240, 170], "to": [280, 170], "width": 12, "fill": "#ffe27a"},
            {"type": "ring", "center": [150, 170], "radius": 14, "width": 6, "fill": "#c98a16"},
            {"type": "ring", "center": [260, 170], "radius": 14, "width": 6, "fill": "#c98a16"}], standard),
        page_art("teach_page_curtain", [
            {"type": "rect", "rect": [160, 40, 210, 18], "fill": "#8a5a10"},
            {"type": "roundrect", "rect": [160, 56, 100, 236], "radius": [0, 0, 30, 0],
             "fill": grad(HUES["red"][0], HUES["red"][2], 236)},
            {"type": "roundrect", "rect": [270, 56, 100, 236], "radius": [0, 0, 0, 30],
             "fill": grad(HUES["red"][0], HUES["red"][2], 236)}], standard),
        page_art("teach_page_short", [
            {"type": "polyline", "points": [[315, 40], [315, 120]], "width": 6, "fill": "#ffe27a"}],
            [(60, 60, 70, 220, [r, b, r]), (170, 60, 70, 220, [b, b]), (280, 160, 70, 120, [g]),
             (390, 60, 70, 220, [r])]),
        page_art("teach_page_scroll", [
            {"type": "polygon", "points": [[20, 170], [46, 146], [46, 194]], "fill": "#ffe27a"},
            {"type": "polygon", "points": [[460, 170], [434, 146], [434, 194]], "fill": "#ffe27a"}], standard),
        page_art("teach_page_label", [
            {"type": "roundrect", "rect": [272, 24, 86, 30], "radius": 10, "fill": HUES["green"][1],
             "outline": {"width": 3, "color": HUES["green"][2]}},
            {"type": "circle", "center": [315, 39], "radius": 8, "fill": WHITE}], standard),
        page_art("teach_page_hidden", [], [(60, 60, 70, 220, [r, b, r], 2), (170, 60, 70, 220, [b, b], 1),
                                           (280, 60, 70, 220, [g, o, g, o], 3), (390, 60, 70, 220, [r])]),
    ]
    return out


def preview_icons():
    # Small versions of the pages' blockers, on a round badge, for the level screen's top bar.
    def badge(name, hue, shapes):
        return icon(name, [disc(hue)] + shapes)

    return [
        badge("teach_icon_cloth", "purple", [
            {"type": "roundrect", "rect": [28, 22, 40, 52], "radius": 8, "fill": WHITE},
            {"type": "line", "from": [32, 40], "to": [64, 40], "width": 4, "fill": HUES["purple"][2]},
            {"type": "line", "from": [32, 56], "to": [64, 56], "width": 4, "fill": HUES["purple"][2]}]),
        badge("teach_icon_base", "orange", [
            {"type": "roundrect", "rect": [36, 18, 24, 46], "radius": [4, 4, 12, 12], "fill": WHITE, "opacity": 0.9},
            {"type": "roundrect", "rect": [24, 64, 48, 14], "radius": 5, "fill": "#8a5a10"}]),
        badge("teach_icon_package", "orange", [
            {"type": "roundrect", "rect": [24, 26, 48, 44], "radius": 6, "fill": CREAM},
            {"type": "line", "from": [48, 26], "to": [48, 70], "width": 6, "fill": HUES["red"][1]},
            {"type": "line", "from": [24, 48], "to": [72, 48], "width": 6, "fill": HUES["red"][1]}]),
        badge("teach_icon_link", "blue", [
            {"type": "ring", "center": [36, 48], "radius": 14, "width": 7, "fill": WHITE},
            {"type": "ring", "center": [60, 48], "radius": 14, "width": 7, "fill": WHITE}]),
        badge("teach_icon_curtain", "red", [
            {"type": "rect", "rect": [20, 22, 56, 6], "fill": WHITE},
            {"type": "roundrect", "rect": [22, 28, 24, 46], "radius": [0, 0, 12, 0], "fill": CREAM},
            {"type": "roundrect", "rect": [50, 28, 24, 46], "radius": [0, 0, 0, 12], "fill": CREAM}]),
        badge("teach_icon_short", "green", [
            {"type": "roundrect", "rect": [36, 44, 24, 32], "radius": [4, 4, 12, 12], "fill": WHITE}]),
        badge("teach_icon_scroll", "blue", [
            {"type": "polygon", "points": [[18, 48], [34, 34], [34, 62]], "fill": WHITE},
            {"type": "polygon", "points": [[78, 48], [62, 34], [62, 62]], "fill": WHITE},
            {"type": "roundrect", "rect": [40, 30, 16, 40], "radius": 6, "fill": WHITE}]),
        badge("teach_icon_label", "green", [
            {"type": "roundrect", "rect": [24, 36, 48, 24], "radius": 8, "fill": WHITE},
            {"type": "circle", "center": [36, 48], "radius": 5, "fill": HUES["green"][2]}]),
    ]


def gift_box(name, hue, ribbon):
    """A wrapped gift box seen from the front: body, lid, ribbon and bow."""
    top, bottom, edge = HUES[hue]
    return icon(name, [
        {"type": "roundrect", "rect": [22, 62, 84, 56], "radius": 8, "fill": grad(top, bottom, 128),
         "outline": {"width": 4, "color": edge}},
        {"type": "roundrect", "rect": [14, 42, 100, 26], "radius": 8, "fill": grad(top, edge, 128),
         "outline": {"width": 4, "color": edge}},
        {"type": "rect", "rect": [56, 42, 16, 76], "fill": ribbon},
        {"type": "circle", "center": [50, 32], "radius": 14, "fill": ribbon},
        {"type": "circle", "center": [78, 32], "radius": 14, "fill": ribbon},
        {"type": "circle", "center": [64, 40], "radius": 8, "fill": WHITE, "opacity": 0.85},
    ], 128)


def gift_boxes():
    # Box1, Box2, Box3 of the endless gift chain, plainer to grander.
    return [gift_box("gift_box_1", "green", "#ffe27a"),
            gift_box("gift_box_2", "purple", "#ffe27a"),
            gift_box("gift_box_3", "orange", "#e94b4b")]


def teach_atlas():
    return {"padding": 2, "sprites": marks() + preview_icons() + pages() + gift_boxes()}


if __name__ == "__main__":
    write("Atlas/Teach.json", teach_atlas())
