#!/usr/bin/env python3
"""Writes the UI atlases under assets/ui/ from one palette, so every sprite
shares the game's flat look. Sprites are vector shapes that the engine
rasterises at load (see engine/ui/SpriteAtlas.h). Run from anywhere:
    tools/ui_art/make_atlases.py
"""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "ui")

# The palette: a light top and a darker bottom per hue, plus an edge shade.
HUES = {
    "green": ("#6fdc86", "#3fb25e", "#2a8044"),
    "blue": ("#6fb2ff", "#3f82e0", "#2a5ea8"),
    "orange": ("#ffc061", "#f59a2f", "#c2711c"),
    "red": ("#ff8a80", "#e85a55", "#b23a37"),
    "purple": ("#bd98f2", "#8f63d8", "#6642a8"),
    "gray": ("#d6dce4", "#aab4c2", "#7d8796"),
}
NAVY, SLATE, CREAM, WHITE, INK = "#1f2a44", "#33466b", "#fff4e0", "#ffffff", "#2b3550"


def grad(top, bottom, h):
    return {"linear": [[0, 0], [0, h]], "stops": [[0, top], [1, bottom]]}


def pill_button(name, hue, w=160, h=96):
    top, bottom, edge = HUES[hue]
    r = h / 2 - 4
    return {
        "name": name, "size": [w, h], "border": [48, 40, 48, 40],
        "shapes": [
            # Drop shade under the body, then the body, then a soft top shine.
            {"type": "roundrect", "rect": [0, 6, w, h - 6], "radius": r + 2, "fill": edge},
            {"type": "roundrect", "rect": [0, 0, w, h - 8], "radius": r + 2, "fill": grad(top, bottom, h - 8),
             "outline": {"width": 3, "color": edge}},
            {"type": "roundrect", "rect": [14, 8, w - 28, (h - 8) * 0.38], "radius": (h - 8) * 0.19,
             "fill": "#ffffff", "opacity": 0.28},
        ],
    }


def panel(name, fill_top, fill_bottom, edge, size=112, radius=32, border=40):
    return {
        "name": name, "size": [size, size], "border": [border] * 4,
        "shapes": [{"type": "roundrect", "rect": [2, 2, size - 4, size - 4], "radius": radius,
                    "fill": grad(fill_top, fill_bottom, size), "outline": {"width": 4, "color": edge}}],
    }


def icon(name, shapes, size=96):
    return {"name": name, "size": [size, size], "shapes": shapes}


def gear(cx, cy, r, teeth, colour):
    pts = []
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4)
        rr = r if (i // 2) % 2 == 0 else r * 0.78
        pts.append([round(cx + rr * math.cos(a), 2), round(cy + rr * math.sin(a), 2)])
    return [{"type": "polygon", "points": pts, "fill": colour},
            {"type": "circle", "center": [cx, cy], "radius": r * 0.34, "fill": NAVY}]


def common_atlas():
    s = []
    s.append({"name": "white", "size": [8, 8], "border": [3, 3, 3, 3],
              "shapes": [{"type": "rect", "rect": [0, 0, 8, 8], "fill": WHITE}]})
    for hue in HUES:
        s.append(pill_button("btn_" + hue, hue))
    s.append(panel("panel", "#fffaf0", "#f6e6c8", "#d9b98a"))
    s.append(panel("panel_dark", "#3a4e77", "#2a3a5c", "#1b2640"))
    s.append(panel("card", "#ffffff", "#eef2f8", "#c3ccd9", size=96, radius=20, border=28))
    s.append({"name": "bar_bg", "size": [64, 32], "border": [16, 16, 16, 16],
              "shapes": [{"type": "roundrect", "rect": [0, 0, 64, 32], "radius": 16, "fill": "#1b2640",
                          "outline": {"width": 2, "color": "#0f172a"}}]})
    s.append({"name": "bar_fill", "size": [64, 32], "border": [16, 16, 16, 16],
              "shapes": [{"type": "roundrect", "rect": [2, 2, 60, 28], "radius": 14,
                          "fill": grad(HUES["green"][0], HUES["green"][1], 32)},
                         {"type": "roundrect", "rect": [8, 5, 48, 8], "radius": 4, "fill": WHITE, "opacity": 0.35}]})
    s.append({"name": "bar_flat", "size": [64, 32], "border": [0, 8, 0, 8],
              "shapes": [{"type": "rect", "rect": [0, 0, 64, 32], "fill": grad(HUES["green"][0], HUES["green"][1], 32)},
                         {"type": "rect", "rect": [0, 4, 64, 7], "fill": WHITE, "opacity": 0.3}]})
    s.append(icon("circle", [{"type": "circle", "center": [64, 64], "radius": 62, "fill": WHITE}], 128))
    s.append(icon("ring", [{"type": "ring", "center": [64, 64], "radius": 62, "width": 10, "fill": WHITE}], 128))
    s.append(icon("dot", [{"type": "circle", "center": [16, 16], "radius": 14, "fill": WHITE}], 32))
    s.append(icon("glow", [{"type": "circle", "center": [64, 64], "radius": 64,
                            "fill": {"radial": [64, 64, 64], "stops": [[0, "#ffffffff"], [1, "#ffffff00"]]}}], 128))
    s.append(icon("icon_star", [{"type": "star", "center": [48, 50], "outer": 44, "inner": 20,
                                 "fill": grad("#ffe27a", "#f5b82e", 96), "outline": {"width": 4, "color": "#c98a16"}}]))
    s.append(icon("icon_heart", [{"type": "polygon", "points": heart(48, 50, 40),
                                  "fill": grad(HUES["red"][0], HUES["red"][1], 96),
                                  "outline": {"width": 4, "color": HUES["red"][2]}}]))
    s.append(icon("icon_coin", coin_shapes()))
    s.append(icon("icon_close", [
        {"type": "line", "from": [24, 24], "to": [72, 72], "width": 14, "fill": WHITE},
        {"type": "line", "from": [72, 24], "to": [24, 72], "width": 14, "fill": WHITE}]))
    s.append(icon("icon_check", [{"type": "polyline", "points": [[18, 50], [40, 72], [78, 26]], "width": 14,
                                  "fill": WHITE}]))
    s.append(icon("icon_arrow_left", [{"type": "polyline", "points": [[60, 18], [30, 48], [60, 78]], "width": 14,
                                       "fill": WHITE}]))
    s.append(icon("icon_arrow_right", [{"type": "polyline", "points": [[36, 18], [66, 48], [36, 78]], "width": 14,
                                        "fill": WHITE}]))
    s.append(icon("icon_lock", [
        {"type": "ring", "center": [48, 40], "radius": 22, "width": 9, "fill": HUES["gray"][1]},
        {"type": "roundrect", "rect": [18, 40, 60, 46], "radius": 10, "fill": grad("#ffd24d", "#f0a92a", 96),
         "outline": {"width": 3, "color": "#c98a16"}},
        {"type": "circle", "center": [48, 60], "radius": 7, "fill": "#8a5a10"}]))
    s.append(icon("icon_settings", gear(48, 48, 42, 8, HUES["gray"][0])))
    s.append(icon("icon_home", [{"type": "polygon", "points": [[48, 12], [86, 46], [74, 46], [74, 84], [22, 84],
                                                              [22, 46], [10, 46]],
                                 "fill": WHITE}]))
    s.extend(control_icons())
    s.extend(test_icons())
    s.extend(shop_icons())
    s.append(bottle())
    s.append(ws_bottle())
    s.append(bottle_water())
    s.extend(reward_icons())
    return {"padding": 2, "sprites": s}


def arc(cx, cy, r, start_deg, end_deg, steps=24):
    return [[round(cx + r * math.cos(math.radians(a)), 2), round(cy + r * math.sin(math.radians(a)), 2)]
            for a in (start_deg + (end_deg - start_deg) * i / steps for i in range(steps + 1))]


def control_icons():
    # Restart (a turning arrow), music (a note), sound (a speaker) and vibration (a phone between waves).
    tip = arc(48, 48, 30, -60, 230)[-1]
    a = math.radians(230)
    tangent = (-math.sin(a), math.cos(a))
    normal = (math.cos(a), math.sin(a))
    head = [[round(tip[0] + tangent[0] * 16, 2), round(tip[1] + tangent[1] * 16, 2)],
            [round(tip[0] + normal[0] * 14 - tangent[0] * 4, 2), round(tip[1] + normal[1] * 14 - tangent[1] * 4, 2)],
            [round(tip[0] - normal[0] * 14 - tangent[0] * 4, 2), round(tip[1] - normal[1] * 14 - tangent[1] * 4, 2)]]
    return [
        icon("icon_restart", [{"type": "polyline", "points": arc(48, 48, 30, -60, 222), "width": 12, "fill": WHITE},
                              {"type": "polygon", "points": head, "fill": WHITE}]),
        icon("icon_music", [{"type": "circle", "center": [34, 70], "radius": 13, "fill": WHITE},
                            {"type": "circle", "center": [70, 62], "radius": 13, "fill": WHITE},
                            {"type": "line", "from": [43, 70], "to": [43, 22], "width": 8, "fill": WHITE},
                            {"type": "line", "from": [79, 62], "to": [79, 14], "width": 8, "fill": WHITE},
                            {"type": "polygon", "points": [[39, 18], [83, 10], [83, 26], [39, 34]], "fill": WHITE}]),
        icon("icon_sound", [{"type": "polygon", "points": [[14, 36], [32, 36], [54, 16], [54, 80], [32, 60], [14, 60]],
                             "fill": WHITE},
                            {"type": "polyline", "points": arc(52, 48, 20, -50, 50, 10), "width": 7, "fill": WHITE},
                            {"type": "polyline", "points": arc(52, 48, 34, -50, 50, 12), "width": 7, "fill": WHITE}]),
        icon("icon_vibration", [{"type": "roundrect", "rect": [32, 14, 32, 68], "radius": 7, "fill": WHITE},
                                {"type": "roundrect", "rect": [37, 22, 22, 48], "radius": 3, "fill": HUES["blue"][1]},
                                {"type": "polyline", "points": [[22, 30], [14, 40], [22, 50], [14, 60]], "width": 6,
                                 "fill": WHITE},
                                {"type": "polyline", "points": [[74, 30], [82, 40], [74, 50], [82, 60]], "width": 6,
                                 "fill": WHITE}]),
    ]


def test_icons():
    # The level test group: the forced win (a flag), the save (a disk), the
    # pour runner (a play mark) and the board as a record (a listed sheet).
    ink = INK
    return [
        icon("icon_test_complete", [
            {"type": "line", "from": [26, 16], "to": [26, 84], "width": 8, "fill": WHITE},
            {"type": "polygon", "points": [[30, 18], [78, 30], [30, 50]], "fill": WHITE}]),
        icon("icon_test_save", [
            {"type": "roundrect", "rect": [14, 14, 68, 68], "radius": 8, "fill": WHITE},
            {"type": "roundrect", "rect": [28, 14, 40, 24], "radius": 3, "fill": ink},
            {"type": "roundrect", "rect": [24, 52, 48, 24], "radius": 4, "fill": HUES["gray"][1]}]),
        icon("icon_test_run", [
            {"type": "polygon", "points": [[30, 16], [80, 48], [30, 80]], "fill": WHITE}]),
        icon("icon_test_data", [
            {"type": "roundrect", "rect": [18, 10, 60, 76], "radius": 8, "fill": WHITE},
            {"type": "line", "from": [30, 30], "to": [66, 30], "width": 6, "fill": ink},
            {"type": "line", "from": [30, 48], "to": [66, 48], "width": 6, "fill": ink},
            {"type": "line", "from": [30, 66], "to": [54, 66], "width": 6, "fill": ink}]),
    ]


def shop_icons():
    # The shop tab's bag and the video mark of the advertisement buttons.
    top, bottom, edge = HUES["orange"]
    return [
        icon("icon_shop", [
            {"type": "ring", "center": [48, 34], "radius": 18, "width": 7, "fill": WHITE},
            {"type": "roundrect", "rect": [14, 32, 68, 56], "radius": [6, 6, 16, 16], "fill": grad(top, bottom, 96),
             "outline": {"width": 4, "color": WHITE}},
            {"type": "star", "center": [48, 62], "outer": 15, "inner": 7, "fill": WHITE}]),
        # The multiplier boxes' pointer: a gold arrow pointing down at the cells.
        icon("pointer_arrow", [
            {"type": "polygon", "points": [[48, 90], [12, 40], [32, 40], [32, 6], [64, 6], [64, 40], [84, 40]],
             "fill": grad("#ffe27a", "#f0a92a", 96), "outline": {"width": 5, "color": "#b5740f"}}]),
        icon("icon_video", [
            {"type": "roundrect", "rect": [10, 20, 76, 56], "radius": 12, "fill": WHITE},
            {"type": "polygon", "points": [[40, 34], [40, 62], [62, 48]], "fill": HUES["orange"][2]}]),
    ]


def reward_icons():
    # The countable items: board props, coins, lives, unlimited lives, no-ads and the card pack grades.
    def disc(hue):
        top, bottom, edge = HUES[hue]
        return {"type": "circle", "center": [48, 48], "radius": 44, "fill": grad(top, bottom, 96),
                "outline": {"width": 4, "color": edge}}

    life = {"type": "polygon", "points": heart(48, 50, 40), "fill": grad(HUES["red"][0], HUES["red"][1], 96),
            "outline": {"width": 4, "color": HUES["red"][2]}}
    out = [
        icon("icon_PropRollback", [disc("blue"),
                                   {"type": "polyline", "points": [[66, 30], [40, 30], [28, 44], [40, 62], [64, 62]],
                                    "width": 10, "fill": WHITE},
                                   {"type": "polygon", "points": [[30, 16], [30, 44], [12, 30]], "fill": WHITE}]),
        icon("icon_PropFaucet", [disc("green"),
                                 {"type": "roundrect", "rect": [20, 30, 50, 16], "radius": 6, "fill": WHITE},
                                 {"type": "roundrect", "rect": [56, 30, 14, 32], "radius": 6, "fill": WHITE},
                                 {"type": "roundrect", "rect": [38, 18, 8, 14], "radius": 3, "fill": WHITE},
                                 {"type": "circle", "center": [63, 74], "radius": 6, "fill": "#bfe3ff"}]),
        icon("icon_PropAddBottle", [disc("purple"),
                                    {"type": "roundrect", "rect": [26, 18, 26, 62], "radius": [4, 4, 12, 12],
                                     "fill": WHITE, "opacity": 0.9},
                                    {"type": "line", "from": [70, 52], "to": [70, 80], "width": 8, "fill": "#ffe27a"},
                                    {"type": "line", "from": [56, 66], "to": [84, 66], "width": 8, "fill": "#ffe27a"}]),
        icon("icon_Gold", coin_shapes()),
        icon("icon_Power", [life]),
        icon("icon_UnLimitedPower", [life, {"type": "text", "text": "\u221e", "size": 40, "center": [48, 50],
                                            "bold": True, "fill": WHITE}]),
        icon("icon_NoAd", [disc("gray"),
                           {"type": "text", "text": "AD", "size": 34, "center": [48, 48], "bold": True, "fill": INK},
                           {"type": "line", "from": [20, 76], "to": [76, 20], "width": 8, "fill": HUES["red"][1]}]),
    ]
    for grade, hue in enumerate(("green", "blue", "purple", "orange"), start=1):
        top, bottom, edge = HUES[hue]
        out.append(icon("icon_card%d" % grade, [
            {"type": "roundrect", "rect": [20, 10, 56, 76], "radius": 10, "fill": grad(top, bottom, 96),
             "outline": {"width": 4, "color": edge}},
            {"type": "star", "center": [48, 48], "outer": 18, "inner": 8, "fill": WHITE}]))
    return out


def coin_shapes():
    return [
        {"type": "circle", "center": [48, 48], "radius": 44, "fill": grad("#ffe27a", "#f0a92a", 96),
         "outline": {"width": 5, "color": "#c98a16"}},
        {"type": "circle", "center": [48, 48], "radius": 28, "fill": "#ffd24d", "outline": {"width": 3, "color": "#e09b1f"}},
        {"type": "text", "text": "$", "size": 40, "center": [48, 48], "bold": True, "fill": "#c98a16"}]


def heart(cx, cy, r):
    pts = []
    for i in range(64):
        t = 2 * math.pi * i / 64
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts.append([round(cx + x * r / 17, 2), round(cy - y * r / 17, 2)])
    return pts


def bottle():
    # The game's tube: a clear glass body with a rim, to stack colours in.
    w, h = 96, 288
    return {"name": "bottle", "size": [w, h], "shapes": [
        {"type": "roundrect", "rect": [14, 24, 68, 258], "radius": [6, 6, 34, 34], "fill": "#ffffff",
         "opacity": 0.18, "outline": {"width": 4, "color": "#d6e6ff"}},
        {"type": "roundrect", "rect": [6, 10, 84, 18], "radius": 8, "fill": "#e8f1ff",
         "outline": {"width": 3, "color": "#9fb8dd"}},
        {"type": "roundrect", "rect": [24, 40, 10, 200], "radius": 5, "fill": WHITE, "opacity": 0.35}]}


def ws_bottle():
    # The win streak's bottle of points: a round flask of glowing gold with a
    # cork, big enough to carry its "+n" on the body.
    w, h = 160, 220
    liquid = {"linear": [[0, 88], [0, 208]], "stops": [[0, "#ffe27a"], [1, "#f59a2f"]]}
    return {"name": "ws_bottle", "size": [w, h], "shapes": [
        {"type": "circle", "center": [80, 146], "radius": 70, "fill": "#ffffff", "opacity": 0.22},
        {"type": "circle", "center": [80, 150], "radius": 58, "fill": liquid},
        {"type": "roundrect", "rect": [58, 28, 44, 54], "radius": 8, "fill": "#ffffff", "opacity": 0.3},
        {"type": "circle", "center": [80, 146], "radius": 70, "fill": "#ffffff00",
         "outline": {"width": 6, "color": "#d6e6ff"}},
        {"type": "roundrect", "rect": [58, 28, 44, 54], "radius": 8, "fill": "#ffffff00",
         "outline": {"width": 5, "color": "#d6e6ff"}},
        {"type": "roundrect", "rect": [62, 8, 36, 28], "radius": 7, "fill": "#c98a5a",
         "outline": {"width": 3, "color": "#8a5a30"}},
        {"type": "roundrect", "rect": [36, 114, 14, 52], "radius": 7, "fill": WHITE, "opacity": 0.5},
        {"type": "star", "center": [128, 92], "outer": 16, "inner": 6, "fill": WHITE}]}
def bottle_water():
    # What fills the tube, drawn behind its glass and tinted to a water colour.
    w, h = 96, 288
    return {"name": "bottle_water", "size": [w, h], "shapes": [
        {"type": "roundrect", "rect": [18, 112, 60, 166], "radius": [4, 4, 30, 30], "fill": grad("#ffffff", "#d9d9d9", h)},
        {"type": "roundrect", "rect": [18, 112, 60, 12], "radius": 4, "fill": "#ffffff"},
        {"type": "line", "from": [18, 168], "to": [78, 168], "width": 3, "fill": "#ffffff", "opacity": 0.6}]}


def task_atlas():
    # The daily quests' pictures: one icon per quest kind (a bottle of each
    # water colour for the fill quests), the quest button's list, the chest
    # shut and open, and the done stamp. The tower climb's boxes share them.
    def disc(hue, r=60, c=64):
        top, bottom, edge = HUES[hue]
        return {"type": "circle", "center": [c, c], "radius": r, "fill": grad(top, bottom, 2 * c),
                "outline": {"width": 5, "color": edge}}

    gold = grad("#ffe27a", "#f0a92a", 128)
    s = [
        icon("task_win", [disc("blue"),
                          {"type": "roundrect", "rect": [40, 28, 48, 44], "radius": [4, 4, 24, 24], "fill": gold,
                           "outline": {"width": 4, "color": "#c98a16"}},
                          {"type": "ring", "center": [40, 44], "radius": 12, "width": 6, "fill": "#f5b82e"},
                          {"type": "ring", "center": [88, 44], "radius": 12, "width": 6, "fill": "#f5b82e"},
                          {"type": "rect", "rect": [58, 72, 12, 14], "fill": "#e09b1f"},
                          {"type": "roundrect", "rect": [42, 86, 44, 12], "radius": 4, "fill": gold,
                           "outline": {"width": 3, "color": "#c98a16"}},
                          {"type": "star", "center": [64, 48], "outer": 12, "inner": 5, "fill": WHITE}], 128),
        icon("task_prop", [disc("orange"),
                           {"type": "polygon", "points": [[72, 16], [38, 70], [60, 70], [50, 112], [90, 52], [66, 52],
                                                          [80, 16]],
                            "fill": WHITE, "outline": {"width": 3, "color": HUES["orange"][2]}}], 128),
        icon("task_ad", [disc("red"),
                         {"type": "roundrect", "rect": [24, 34, 80, 58], "radius": 10, "fill": WHITE},
                         {"type": "polygon", "points": [[56, 48], [56, 78], [80, 63]], "fill": HUES["red"][1]},
                         {"type": "line", "from": [50, 100], "to": [78, 100], "width": 6, "fill": WHITE}], 128),
        icon("task_challenge", [disc("purple"),
                                {"type": "roundrect", "rect": [28, 32, 72, 66], "radius": 8, "fill": WHITE},
                                {"type": "roundrect", "rect": [28, 32, 72, 18], "radius": [8, 8, 0, 0],
                                 "fill": HUES["red"][1]},
                                {"type": "line", "from": [46, 24], "to": [46, 40], "width": 7, "fill": INK},
                                {"type": "line", "from": [82, 24], "to": [82, 40], "width": 7, "fill": INK},
                                {"type": "star", "center": [64, 74], "outer": 16, "inner": 7, "fill": "#f5b82e"}], 128),
        icon("task_list", [{"type": "roundrect", "rect": [26, 18, 76, 96], "radius": 10, "fill": "#fff4e0",
                            "outline": {"width": 5, "color": "#c2711c"}},
                           {"type": "roundrect", "rect": [46, 10, 36, 18], "radius": 6, "fill": HUES["blue"][1]}]
                  + [shape for i in range(3) for shape in (
                      {"type": "polyline", "points": [[38, 44 + 24 * i], [44, 50 + 24 * i], [54, 38 + 24 * i]],
                       "width": 5, "fill": HUES["green"][1]},
                      {"type": "line", "from": [62, 45 + 24 * i], "to": [90, 45 + 24 * i], "width": 6,
                       "fill": "#c8b49a"})], 128),
        icon("task_done", [{"type": "circle", "center": [64, 64], "radius": 58, "fill": grad("#6fdc86", "#3fb25e", 128),
                            "outline": {"width": 6, "color": "#ffffff"}},
                           {"type": "polyline", "points": [[36, 66], [56, 86], [94, 42]], "width": 14, "fill": WHITE}],
             128),
        chest("task_box", False),
        chest("task_box_open", True),
    ]
    s += tower_sprites()
    # The potion game's final chest, shut and open.
    s += [chest("Task_box1", False, "purple"), chest("Task_box2", True, "purple")]
    for name, common in (("task_tap", "icon_PropFaucet"), ("task_addpipe", "icon_PropAddBottle"),
                         ("task_rollback", "icon_PropRollback")):
        s.append(icon(name, common_icon(common)))
    for colour_id, colour in enumerate(WATER_COLOURS, start=1):
        s.append(icon("task_fill_%d" % colour_id, [
            {"type": "roundrect", "rect": [36, 16, 56, 104], "radius": [6, 6, 26, 26], "fill": "#ffffff",
             "opacity": 0.5},
            {"type": "roundrect", "rect": [40, 42, 48, 74], "radius": [4, 4, 22, 22], "fill": colour},
            {"type": "roundrect", "rect": [36, 16, 56, 104], "radius": [6, 6, 26, 26], "fill": "#ffffff00",
             "outline": {"width": 5, "color": "#7d97c2"}},
            {"type": "roundrect", "rect": [30, 10, 68, 14], "radius": 6, "fill": "#e8f1ff",
             "outline": {"width": 3, "color": "#7d97c2"}},
            {"type": "roundrect", "rect": [46, 48, 8, 56], "radius": 4, "fill": WHITE, "opacity": 0.4},
            {"type": "star", "center": [96, 30], "outer": 14, "inner": 6, "fill": "#ffe27a"}], 128))
    return {"padding": 2, "sprites": s}


def tower_sprites():
    # The tower climb's node boxes (blue for the big box, purple for the
    # small one, shut and open) and the apple a reached checkpoint grows.
    s = []
    for hue in ("blue", "purple"):
        s.append(chest("tower_box_%s" % hue, False, hue))
        s.append(chest("tower_box_%s_open" % hue, True, hue))
    s.append(icon("tower_apple", [
        {"type": "circle", "center": [64, 72], "radius": 46, "fill": grad("#ff8a80", "#d9423e", 128),
         "outline": {"width": 5, "color": "#a8302d"}},
        {"type": "roundrect", "rect": [60, 12, 8, 28], "radius": 4, "fill": "#8a5a2b"},
        {"type": "polygon", "points": [[66, 26], [96, 10], [104, 30], [74, 38]], "fill": HUES["green"][1],
         "outline": {"width": 3, "color": HUES["green"][2]}},
        {"type": "circle", "center": [46, 56], "radius": 12, "fill": WHITE, "opacity": 0.45}], 128))
    s.append(icon("tower_leaf", [
        {"type": "polygon", "points": [[8, 64], [40, 24], [96, 16], [120, 40], [88, 84], [32, 96]],
         "fill": grad(HUES["green"][0], HUES["green"][1], 128), "outline": {"width": 4, "color": HUES["green"][2]}},
        {"type": "line", "from": [14, 64], "to": [110, 34], "width": 4, "fill": HUES["green"][2]}], 128))
    return s


def account_atlas():
    # The account and rate-us windows: a round mark per sign-in platform (our
    # own letter and play signs), the connected tick, the loading ring, the
    # rating stars and one face per star count, from glum to beaming.
    def disc(hue, r=60, c=64):
        top, bottom, edge = HUES[hue]
        return {"type": "circle", "center": [c, c], "radius": r, "fill": grad(top, bottom, 2 * c),
                "outline": {"width": 5, "color": edge}}

    s = [
        icon("icon_facebook", [disc("blue"),
                               {"type": "line", "from": [72, 38], "to": [72, 104], "width": 16, "fill": WHITE},
                               {"type": "polyline", "points": [[72, 44], [74, 34], [84, 28], [94, 28]], "width": 14,
                                "fill": WHITE},
                               {"type": "line", "from": [52, 62], "to": [92, 62], "width": 12, "fill": WHITE}], 128),
        icon("icon_playgames", [disc("green"),
                                {"type": "roundrect", "rect": [28, 42, 72, 44], "radius": 20, "fill": WHITE},
                                {"type": "line", "from": [40, 64], "to": [56, 64], "width": 7, "fill": HUES["green"][2]},
                                {"type": "line", "from": [48, 56], "to": [48, 72], "width": 7, "fill": HUES["green"][2]},
                                {"type": "circle", "center": [80, 58], "radius": 5, "fill": HUES["green"][2]},
                                {"type": "circle", "center": [88, 68], "radius": 5, "fill": HUES["green"][2]},
                                {"type": "polygon", "points": [[56, 90], [56, 112], [76, 101]], "fill": WHITE}], 128),
        icon("badge_check", [{"type": "circle", "center": [48, 48], "radius": 44, "fill": grad("#6fdc86", "#3fb25e", 96),
                              "outline": {"width": 5, "color": WHITE}},
                             {"type": "polyline", "points": [[26, 50], [42, 66], [70, 32]], "width": 11,
                              "fill": WHITE}]),
        icon("icon_loading", [{"type": "circle",
                               "center": [round(64 + 46 * math.cos(math.radians(-90 + 45 * i)), 2),
                                          round(64 + 46 * math.sin(math.radians(-90 + 45 * i)), 2)],
                               "radius": 6 + i, "fill": HUES["blue"][1], "opacity": round(0.3 + 0.1 * i, 2)}
                              for i in range(8)], 128),
        icon("star_empty", [{"type": "star", "center": [64, 67], "outer": 58, "inner": 27, "fill": "#e3e8ef",
                             "outline": {"width": 6, "color": "#b8c2d0"}}], 128),
        icon("star_lit", [{"type": "star", "center": [64, 67], "outer": 58, "inner": 27,
                           "fill": grad("#ffe27a", "#f5b82e", 128), "outline": {"width": 6, "color": "#c98a16"}},
                          {"type": "star", "center": [58, 56], "outer": 16, "inner": 7, "fill": WHITE,
                           "opacity": 0.5}], 128),
    ]
    for count in range(1, 6):
        bend = (count - 3) / 2.0  # -1: a frown, 0: flat, 1: a wide smile (y grows downwards)
        mouth = [[round(x, 2), round(84 + bend * 20 * (1 - ((x - 64) / 30.0) ** 2), 2)]
                 for x in (34 + 60 * i / 12.0 for i in range(13))]
        face = [{"type": "circle", "center": [64, 64], "radius": 60, "fill": grad("#ffe27a", "#f5b82e", 128),
                 "outline": {"width": 5, "color": "#c98a16"}},
                {"type": "circle", "center": [44, 54], "radius": 8, "fill": INK},
                {"type": "circle", "center": [84, 54], "radius": 8, "fill": INK},
                {"type": "polyline", "points": mouth, "width": 7, "fill": INK}]
        if count <= 2:  # brows raised at the middle
            face += [{"type": "line", "from": [32, 42], "to": [52, 38 - 4 * (3 - count)], "width": 5, "fill": INK},
                     {"type": "line", "from": [96, 42], "to": [76, 38 - 4 * (3 - count)], "width": 5, "fill": INK}]
        if count >= 4:  # rosy cheeks
            face += [{"type": "circle", "center": [30, 76], "radius": 9, "fill": "#ff8a80", "opacity": 0.6},
                     {"type": "circle", "center": [98, 76], "radius": 9, "fill": "#ff8a80", "opacity": 0.6}]
        if count == 5:
            face += [{"type": "star", "center": [108, 22], "outer": 14, "inner": 6, "fill": WHITE}]
        s.append(icon("face_%d" % count, face, 128))
    return {"padding": 2, "sprites": s}


# The first ten water colours of the palette, in colour-id order.
with open(os.path.join(ROOT, "..", "Configs", "ColorList.json"), encoding="utf-8") as _palette:
    WATER_COLOURS = [entry["color"] for entry in json.load(_palette)["colorList"][:10]]


def chest(name, opened, hue="purple"):
    # The quest chest in purple, the skin its reward box opens in; a hue is a
    # palette name or a (top, bottom, edge) triple.
    top, bottom, edge = HUES[hue] if isinstance(hue, str) else hue
    band = grad("#ffe27a", "#f0a92a", 160)
    shapes = []
    if opened:
        # The lid leans back behind the body; light rises from inside.
        shapes.append({"type": "circle", "center": [80, 64], "radius": 64,
                       "fill": {"radial": [80, 64, 64], "stops": [[0, "#fff6c0ff"], [1, "#fff6c000"]]}})
        shapes.append({"type": "polygon", "points": [[28, 70], [132, 70], [120, 24], [40, 24]],
                       "fill": grad(top, bottom, 70), "outline": {"width": 5, "color": edge}})
        shapes.append({"type": "polygon", "points": [[40, 64], [120, 64], [112, 34], [48, 34]], "fill": edge})
        shapes.append({"type": "star", "center": [80, 50], "outer": 24, "inner": 10, "fill": "#ffe27a",
                       "outline": {"width": 3, "color": "#c98a16"}})
    shapes += [
        {"type": "roundrect", "rect": [20, 72, 120, 70], "radius": [4, 4, 14, 14], "fill": grad(top, bottom, 160),
         "outline": {"width": 5, "color": edge}},
        {"type": "rect", "rect": [20, 94, 120, 12], "fill": band},
        {"type": "rect", "rect": [70, 72, 20, 70], "fill": band},
    ]
    if not opened:
        shapes.insert(0, {"type": "roundrect", "rect": [20, 34, 120, 44], "radius": [30, 30, 4, 4],
                          "fill": grad(top, bottom, 80), "outline": {"width": 5, "color": edge}})
        shapes.insert(1, {"type": "rect", "rect": [70, 34, 20, 44], "fill": band})
        shapes.append({"type": "roundrect", "rect": [68, 84, 24, 28], "radius": 6, "fill": "#ffd24d",
                       "outline": {"width": 3, "color": "#c98a16"}})
    return icon(name, shapes, 160)


def default_atlas():
    return {"padding": 2, "sprites": [
        {"name": "white", "size": [8, 8], "border": [3, 3, 3, 3],
         "shapes": [{"type": "rect", "rect": [0, 0, 8, 8], "fill": WHITE}]},
        icon("circle", [{"type": "circle", "center": [64, 64], "radius": 62, "fill": WHITE}], 128),
        icon("coin", common_icon("icon_coin"))]}


def common_icon(name):
    for s in common_atlas()["sprites"]:
        if s["name"] == name:
            return s["shapes"]
    raise KeyError(name)


def pipe_atlas():
    # The board's blockers that are flat pictures: the cloth over a pipe (a
    # white body the board tints, and its rim, folds and tie, which it never
    # tints, so a dark cloth still stands out on the dark board), the locked
    # base with its padlock, the short pipe's base with its counter badge, and
    # the particles of the unlock effects.
    s = []
    w, h = 150, 392
    s.append({"name": "cloth_body", "size": [w, h], "shapes": [
        {"type": "roundrect", "rect": [4, 4, w - 8, h - 8], "radius": 30, "fill": grad("#ffffff", "#cfcfd6", h)}]})
    s.append({"name": "cloth_detail", "size": [w, h], "shapes": [
        {"type": "roundrect", "rect": [2, 2, w - 4, h - 4], "radius": 32, "outline": {"width": 5, "color": "#fff8ecd9"}},
        {"type": "roundrect", "rect": [6, h - 80, w - 12, 74], "radius": [6, 6, 28, 28], "fill": "#000000",
         "opacity": 0.16},
        {"type": "line", "from": [36, 70], "to": [30, h - 30], "width": 8, "fill": "#ffffff", "opacity": 0.28},
        {"type": "line", "from": [75, 64], "to": [75, h - 24], "width": 8, "fill": "#ffffff", "opacity": 0.22},
        {"type": "line", "from": [114, 70], "to": [120, h - 30], "width": 8, "fill": "#ffffff", "opacity": 0.28},
        {"type": "roundrect", "rect": [22, 26, w - 44, 18], "radius": 9, "fill": "#fff4e0",
         "outline": {"width": 2, "color": "#c9b48f"}},
        {"type": "circle", "center": [w / 2, 35], "radius": 14, "fill": "#fff4e0",
         "outline": {"width": 2, "color": "#c9b48f"}},
        {"type": "line", "from": [w / 2 - 4, 46], "to": [w / 2 - 16, 74], "width": 6, "fill": "#fff4e0"},
        {"type": "line", "from": [w / 2 + 4, 46], "to": [w / 2 + 16, 74], "width": 6, "fill": "#fff4e0"}]})
    s.append({"name": "base_slab", "size": [180, 58], "shapes": [
        {"type": "roundrect", "rect": [0, 8, 180, 50], "radius": 12, "fill": "#3b4660"},
        {"type": "roundrect", "rect": [2, 0, 176, 50], "radius": 12, "fill": grad("#9aa6bd", "#66738f", 50),
         "outline": {"width": 3, "color": "#454f68"}},
        {"type": "roundrect", "rect": [12, 6, 156, 8], "radius": 4, "fill": "#ffffff", "opacity": 0.35}]})
    # The padlock reads on the grey slab: a light shackle with a dark rim, a gold body.
    s.append({"name": "base_lock", "size": [84, 96], "shapes": [
        {"type": "polyline", "points": arc(42, 40, 22, 180, 360, 16), "width": 15, "fill": "#2f3850"},
        {"type": "line", "from": [20, 38], "to": [20, 50], "width": 15, "fill": "#2f3850"},
        {"type": "line", "from": [64, 38], "to": [64, 50], "width": 15, "fill": "#2f3850"},
        {"type": "polyline", "points": arc(42, 40, 22, 180, 360, 16), "width": 8, "fill": "#e4e9f3"},
        {"type": "line", "from": [20, 38], "to": [20, 50], "width": 8, "fill": "#e4e9f3"},
        {"type": "line", "from": [64, 38], "to": [64, 50], "width": 8, "fill": "#e4e9f3"},
        {"type": "roundrect", "rect": [6, 44, 72, 48], "radius": 10, "fill": grad("#ffe27a", "#f0a92a", 48),
         "outline": {"width": 4, "color": "#8a5d08"}},
        {"type": "roundrect", "rect": [14, 49, 56, 6], "radius": 3, "fill": "#ffffff", "opacity": 0.45},
        {"type": "circle", "center": [42, 63], "radius": 7, "fill": "#5a3d08"},
        {"type": "line", "from": [42, 65], "to": [42, 80], "width": 6, "fill": "#5a3d08"}]})
    # A hidden layer: a frosted lid over its slot, hatched and marked with a
    # question mark, so it reads as covered rather than as a dark colour.
    cw, ch = 96, 74
    hatch = []
    for x in range(-60, cw, 22):
        # A rising diagonal from (x, bottom), cut to the lid's inner rectangle.
        left, right, top, bottom = 10, cw - 10, 9, ch - 9
        u0, u1 = max(0, left - x), min(bottom - top, right - x)
        if u1 > u0:
            hatch.append({"type": "line", "from": [x + u0, bottom - u0], "to": [x + u1, bottom - u1], "width": 7,
                          "fill": "#ffffff", "opacity": 0.12})
    s.append({"name": "hidden_cover", "size": [cw, ch], "shapes": [
        {"type": "roundrect", "rect": [0, 0, cw, ch], "radius": 14, "fill": grad("#8a93ab", "#5d6680", ch)}]
        + hatch + [
        {"type": "roundrect", "rect": [1, 1, cw - 2, ch - 2], "radius": 13, "outline": {"width": 3, "color": "#d5dcef"}},
        {"type": "roundrect", "rect": [8, 5, cw - 16, 8], "radius": 4, "fill": "#ffffff", "opacity": 0.3},
        {"type": "circle", "center": [cw / 2, ch / 2 + 1], "radius": 24, "fill": "#3b4360", "opacity": 0.55},
        {"type": "text", "text": "?", "size": 44, "center": [cw / 2, ch / 2 + 2], "bold": True, "fill": "#ffffff"}]})
    s.append({"name": "short_seat", "size": [150, 26], "shapes": [
        {"type": "roundrect", "rect": [0, 0, 150, 26], "radius": 10, "fill": grad("#4b5a7c", "#36425e", 26)}]})
    s.append({"name": "short_front", "size": [150, 60], "shapes": [
        {"type": "roundrect", "rect": [0, 0, 150, 60], "radius": 12, "fill": grad("#8393b6", "#56658a", 60),
         "outline": {"width": 3, "color": "#3c4766"}},
        {"type": "roundrect", "rect": [10, 5, 130, 6], "radius": 3, "fill": "#ffffff", "opacity": 0.35}]})
    s.append({"name": "short_badge", "size": [104, 58], "shapes": [
        {"type": "roundrect", "rect": [0, 0, 104, 58], "radius": 16, "fill": "#1f2a44",
         "outline": {"width": 3, "color": "#e8eefc"}}]})
    s.append(icon("spark", [{"type": "star", "center": [16, 16], "points": 4, "outer": 15, "inner": 4,
                             "fill": WHITE}], 32))
    s.append(icon("dot", [{"type": "circle", "center": [12, 12], "radius": 11, "fill": WHITE}], 24))
    s.append({"name": "chip", "size": [20, 12], "shapes": [
        {"type": "roundrect", "rect": [0, 0, 20, 12], "radius": 3, "fill": WHITE}]})
    # The cork a completed pipe is stopped with: a tapered plug, its sunlit
    # top and a few pores, dark-rimmed so it reads on any water colour.
    s.append({"name": "cork", "size": [112, 64], "shapes": [
        {"type": "roundrect", "rect": [12, 18, 88, 44], "radius": [4, 4, 16, 16], "fill": grad("#c98b4e", "#8e5a2c", 44),
         "outline": {"width": 4, "color": "#5e3a1a"}},
        {"type": "roundrect", "rect": [2, 2, 108, 26], "radius": 13, "fill": grad("#f2c58c", "#cf9358", 26),
         "outline": {"width": 4, "color": "#5e3a1a"}},
        {"type": "roundrect", "rect": [16, 7, 80, 7], "radius": 3.5, "fill": "#ffffff", "opacity": 0.45},
        {"type": "circle", "center": [34, 40], "radius": 4, "fill": "#6e4522", "opacity": 0.55},
        {"type": "circle", "center": [62, 48], "radius": 3, "fill": "#6e4522", "opacity": 0.55},
        {"type": "circle", "center": [80, 36], "radius": 3.5, "fill": "#6e4522", "opacity": 0.55}]})
    # A soft round glow for the completion's shine.
    s.append({"name": "glow", "size": [64, 64], "shapes": [
        {"type": "circle", "center": [32, 32], "radius": 31, "fill": WHITE, "opacity": 0.18},
        {"type": "circle", "center": [32, 32], "radius": 22, "fill": WHITE, "opacity": 0.3},
        {"type": "circle", "center": [32, 32], "radius": 13, "fill": WHITE, "opacity": 0.6},
        {"type": "circle", "center": [32, 32], "radius": 6, "fill": WHITE}]})
    return {"padding": 2, "sprites": s}


def scaled(sprite, name, k):
    # A copy of a sprite's shapes at k times the size (points, rects, radii, widths).
    def walk(v, key=None):
        if isinstance(v, dict):
            return {kk: (vv if kk in ("type", "fill", "color", "opacity", "stops", "linear") and kk != "linear"
                         else walk(vv, kk)) if kk != "linear" else [[a * k for a in p] for p in vv]
                    for kk, vv in v.items()}
        if isinstance(v, list):
            return [walk(x, key) for x in v]
        if isinstance(v, (int, float)) and not isinstance(v, bool):
            return round(v * k, 2)
        return v
    return {"name": name, "size": [int(sprite["size"][0] * k), int(sprite["size"][1] * k)],
            "shapes": walk(sprite["shapes"])}


def head_atlas():
    # The profile's pictures: twelve heads (round animal faces on the palette's
    # hues), the achievement icons, the leaderboard's medals for ranks 1 to 3,
    # the edit badge and the Rank tab's icon.
    def disc(hue, r=60, c=64):
        top, bottom, edge = HUES[hue]
        return {"type": "circle", "center": [c, c], "radius": r, "fill": grad(top, bottom, 2 * c),
                "outline": {"width": 5, "color": edge}}

    def ears(kind, fur, inner):
        if kind == "cat":
            return [{"type": "polygon", "points": [[26, 44], [34, 8], [56, 30]], "fill": fur},
                    {"type": "polygon", "points": [[102, 44], [94, 8], [72, 30]], "fill": fur},
                    {"type": "polygon", "points": [[32, 36], [36, 18], [48, 30]], "fill": inner},
                    {"type": "polygon", "points": [[96, 36], [92, 18], [80, 30]], "fill": inner}]
        if kind == "bear":
            return [{"type": "circle", "center": [32, 30], "radius": 16, "fill": fur},
                    {"type": "circle", "center": [96, 30], "radius": 16, "fill": fur},
                    {"type": "circle", "center": [32, 30], "radius": 8, "fill": inner},
                    {"type": "circle", "center": [96, 30], "radius": 8, "fill": inner}]
        if kind == "bunny":
            return [{"type": "roundrect", "rect": [36, 0, 18, 50], "radius": 9, "fill": fur},
                    {"type": "roundrect", "rect": [74, 0, 18, 50], "radius": 9, "fill": fur},
                    {"type": "roundrect", "rect": [41, 8, 8, 34], "radius": 4, "fill": inner},
                    {"type": "roundrect", "rect": [79, 8, 8, 34], "radius": 4, "fill": inner}]
        return []

    def face(hue, kind, fur, inner, mood):
        shapes = [disc(hue)] + ears(kind, fur, inner)
        shapes.append({"type": "circle", "center": [64, 70], "radius": 38, "fill": fur})
        shapes += [{"type": "circle", "center": [50, 64], "radius": 6, "fill": INK},
                   {"type": "circle", "center": [78, 64], "radius": 6, "fill": INK},
                   {"type": "circle", "center": [52, 62], "radius": 2, "fill": WHITE},
                   {"type": "circle", "center": [80, 62], "radius": 2, "fill": WHITE},
                   {"type": "circle", "center": [64, 78], "radius": 5, "fill": inner}]
        bend = 6 if mood else 2
        shapes.append({"type": "polyline", "points": [[54, 86], [59, 86 + bend], [64, 86], [69, 86 + bend], [74, 86]],
                       "width": 4, "fill": INK})
        shapes += [{"type": "circle", "center": [40, 80], "radius": 6, "fill": "#ff8a80", "opacity": 0.55},
                   {"type": "circle", "center": [88, 80], "radius": 6, "fill": "#ff8a80", "opacity": 0.55}]
        return shapes

    looks = [("blue", "cat", "#ffd9a8", "#ff9f8a", True), ("green", "bear", "#c99566", "#8a5a35", True),
             ("purple", "bunny", "#ffffff", "#ffb3c1", True), ("orange", "cat", "#8f8f9a", "#ffb3c1", False),
             ("red", "bear", "#f2e2c8", "#c9a47a", True), ("gray", "bunny", "#c99566", "#ffd9c2", False),
             ("green", "cat", "#ffb061", "#ff8a80", True), ("blue", "bear", "#ffffff", "#b8c2d0", False),
             ("orange", "bunny", "#f2e2c8", "#ffb3c1", True), ("purple", "cat", "#3b3b48", "#ff9fb8", True),
             ("red", "plain", "#ffe0bd", "#ff9f8a", True), ("gray", "bear", "#6b4a33", "#3d2a1c", True)]
    s = [icon("head_%d" % (i + 1), face(*look), 128) for i, look in enumerate(looks)]

    gold = grad("#ffe27a", "#f0a92a", 128)
    s += [
        icon("ach_onelife", [disc("red"), {"type": "star", "center": [64, 66], "outer": 40, "inner": 18, "fill": gold,
                                            "outline": {"width": 4, "color": "#c98a16"}},
                             {"type": "line", "from": [56, 100], "to": [72, 100], "width": 6, "fill": WHITE}], 128),
        icon("ach_tasks", [disc("blue"), {"type": "roundrect", "rect": [34, 24, 60, 80], "radius": 8, "fill": CREAM,
                                          "outline": {"width": 4, "color": "#c2711c"}}]
             + [{"type": "polyline", "points": [[44, 48 + 20 * i], [50, 54 + 20 * i], [60, 42 + 20 * i]], "width": 5,
                 "fill": HUES["green"][1]} for i in range(3)], 128),
        icon("ach_challenge", [disc("purple"), {"type": "roundrect", "rect": [28, 32, 72, 66], "radius": 8, "fill": WHITE},
                               {"type": "roundrect", "rect": [28, 32, 72, 18], "radius": [8, 8, 0, 0],
                                "fill": HUES["red"][1]},
                               {"type": "star", "center": [64, 74], "outer": 16, "inner": 7, "fill": "#f5b82e"}], 128),
        icon("ach_journey", [disc("green"), {"type": "polygon", "points": [[42, 100], [42, 28], [92, 42], [46, 58]],
                                             "fill": WHITE},
                             {"type": "line", "from": [42, 26], "to": [42, 104], "width": 6, "fill": INK}], 128),
        icon("ach_cards", [disc("orange"),
                           {"type": "roundrect", "rect": [30, 32, 42, 60], "radius": 6, "fill": "#bd98f2",
                            "outline": {"width": 3, "color": WHITE}},
                           {"type": "roundrect", "rect": [56, 36, 42, 60], "radius": 6, "fill": "#6fb2ff",
                            "outline": {"width": 3, "color": WHITE}}], 128),
        icon("ach_cups", [disc("gray"),
                          {"type": "roundrect", "rect": [40, 28, 48, 44], "radius": [4, 4, 24, 24], "fill": gold,
                           "outline": {"width": 4, "color": "#c98a16"}},
                          {"type": "rect", "rect": [58, 72, 12, 14], "fill": "#e09b1f"},
                          {"type": "roundrect", "rect": [42, 86, 44, 12], "radius": 4, "fill": gold}], 128),
        icon("badge_edit", [{"type": "circle", "center": [48, 48], "radius": 44, "fill": grad("#ffc061", "#f59a2f", 96),
                             "outline": {"width": 5, "color": WHITE}},
                            {"type": "polygon", "points": [[28, 68], [32, 56], [60, 28], [68, 36], [40, 64]],
                             "fill": WHITE},
                            {"type": "polygon", "points": [[28, 68], [32, 56], [40, 64]], "fill": INK}]),
        icon("icon_rank", [{"type": "roundrect", "rect": [8, 52, 32, 40], "radius": 4, "fill": "#c0c8d4",
                            "outline": {"width": 3, "color": "#7d8796"}},
                           {"type": "roundrect", "rect": [36, 28, 32, 64], "radius": 4, "fill": gold,
                            "outline": {"width": 3, "color": "#c98a16"}},
                           {"type": "roundrect", "rect": [64, 62, 26, 30], "radius": 4, "fill": "#e0a070",
                            "outline": {"width": 3, "color": "#a8683c"}},
                           {"type": "star", "center": [52, 14], "outer": 12, "inner": 5, "fill": "#f5b82e"}]),
    ]
    # The locked page shows the tab's podium large: the same shapes drawn at 2.5 times.
    s.append(scaled(s[-1], "rank_podium", 2.5))
    for rank, (top, bottom, edge) in enumerate((("#ffe27a", "#f0a92a", "#c98a16"), ("#eef2f7", "#aab4c2", "#7d8796"),
                                                ("#f5b58a", "#c7773f", "#8f4f24")), start=1):
        s.append(icon("rank_badge_%d" % rank, [
            {"type": "polygon", "points": [[34, 70], [22, 122], [44, 110], [56, 126], [60, 76]], "fill": HUES["red"][1]},
            {"type": "polygon", "points": [[94, 70], [106, 122], [84, 110], [72, 126], [68, 76]], "fill": HUES["blue"][1]},
            {"type": "circle", "center": [64, 56], "radius": 48, "fill": grad(top, bottom, 112),
             "outline": {"width": 6, "color": edge}},
            {"type": "circle", "center": [64, 56], "radius": 36, "fill": "#ffffff", "opacity": 0.2},
            {"type": "star", "center": [64, 56], "outer": 26, "inner": 11, "fill": WHITE, "opacity": 0.9}], 128))
    return {"padding": 2, "sprites": s}


# The diamond box of the top reward step: ice blue.
DIAMOND = ("#9df0ff", "#4cc6e0", "#2a8aa8")


def special_level_atlas():
    # The special levels: the limited-time level's step boxes (red, blue,
    # diamond, as the result's box skins), its clock, the skip arrow and the
    # coin heap of the coin level.
    s = []
    for skin, hue in (("red", "red"), ("blue", "blue"), ("diamond", DIAMOND)):
        s.append(chest("sl_box_%s" % skin, False, hue))
        s.append(chest("sl_box_%s_open" % skin, True, hue))
    face = grad("#ffffff", "#e8eef8", 96)
    s.append(icon("icon_clock", [
        {"type": "circle", "center": [48, 50], "radius": 42, "fill": grad(HUES["orange"][0], HUES["orange"][1], 96),
         "outline": {"width": 4, "color": HUES["orange"][2]}},
        {"type": "circle", "center": [48, 50], "radius": 31, "fill": face},
        {"type": "line", "from": [48, 50], "to": [48, 28], "width": 7, "fill": INK},
        {"type": "line", "from": [48, 50], "to": [64, 58], "width": 7, "fill": INK},
        {"type": "circle", "center": [48, 50], "radius": 5, "fill": HUES["red"][1]},
        {"type": "roundrect", "rect": [38, 2, 20, 10], "radius": 4, "fill": HUES["orange"][2]}]))
    s.append(icon("icon_skip", [
        {"type": "polygon", "points": [[14, 18], [50, 48], [14, 78]], "fill": WHITE},
        {"type": "polygon", "points": [[44, 18], [80, 48], [44, 78]], "fill": WHITE},
        {"type": "rect", "rect": [80, 18, 8, 60], "fill": WHITE}]))
    heap = []
    for cx, cy, r in ((28, 64, 26), (68, 64, 26), (48, 38, 28)):
        heap += [{"type": "circle", "center": [cx, cy], "radius": r, "fill": grad("#ffe27a", "#f0a92a", 96),
                  "outline": {"width": 4, "color": "#c98a16"}},
                 {"type": "circle", "center": [cx, cy], "radius": r * 0.62, "fill": "#ffd24d",
                  "outline": {"width": 2, "color": "#e09b1f"}}]
    s.append(icon("icon_coin_heap", heap))
# The journey's themes: one landscape per big node, drawn at any size (the
# node's card picture and, later, home's background share the drawing).
JOURNEY_THEMES = {
    "meadow": {"sky": ("#8fd3ff", "#d8f3ff"), "far": "#8fd17a", "near": "#5cb85c", "sun": "#ffe27a"},
    "harbour": {"sky": ("#7fb8f0", "#ffe0b8"), "far": "#4f8fd0", "near": "#2f6fb0", "sun": "#ffb56b"},
    "orchard": {"sky": ("#ffd49a", "#fff1d6"), "far": "#a9cf6a", "near": "#7fae45", "sun": "#ff9e5e"},
    "glacier": {"sky": ("#a9c8ff", "#eef5ff"), "far": "#dbe8f7", "near": "#b8cfe8", "sun": "#ffffff"},
}


def journey_scene(theme, w, h):
    # Drawn on a 480 x 320 card; a taller picture keeps the land at its
    # bottom, wider than the picture and centred, under more sky.
    t = JOURNEY_THEMES[theme]
    k = max(w / 480.0, h / 640.0)
    x0 = (w - 480 * k) / 2

    def px(x, y):
        return [round(x0 + x * k, 1), round(h - (320 - y) * k, 1)]

    shapes = [{"type": "rect", "rect": [0, 0, w, h], "fill": grad(t["sky"][0], t["sky"][1], h)},
              {"type": "circle", "center": px(380, 70), "radius": 38 * k, "fill": t["sun"], "opacity": 0.9}]
    if theme == "glacier":
        shapes.append({"type": "polygon", "points": [px(-10, 250), px(110, 90), px(200, 230), px(300, 70),
                                                      px(420, 220), px(490, 150), px(490, 330), px(-10, 330)],
                       "fill": grad("#ffffff", t["far"], h)})
        shapes.append({"type": "polygon", "points": [px(110, 90), px(140, 135), px(85, 125)], "fill": "#ffffff"})
        shapes.append({"type": "polygon", "points": [px(300, 70), px(335, 120), px(270, 112)], "fill": "#ffffff"})
    else:
        shapes.append({"type": "polygon", "points": [px(-10, 220), px(90, 170), px(210, 200), px(330, 160),
                                                      px(490, 205), px(490, 330), px(-10, 330)], "fill": t["far"]})
    if theme == "harbour":
        shapes.append({"type": "rect", "rect": [0, px(0, 230)[1], w, h], "fill": grad("#5aa8e8", "#2f6fb0", h)})
        for i in range(4):
            shapes.append({"type": "line", "from": px(40 + 110 * i, 262 + 14 * (i % 2)),
                           "to": px(90 + 110 * i, 262 + 14 * (i % 2)), "width": 4 * k, "fill": "#ffffff",
                           "opacity": 0.7})
        shapes.append({"type": "polygon", "points": [px(150, 225), px(250, 225), px(232, 250), px(168, 250)],
                       "fill": "#c2711c"})
        shapes.append({"type": "polygon", "points": [px(200, 150), px(200, 220), px(160, 220)], "fill": "#ffffff"})
        shapes.append({"type": "rect", "rect": px(370, 120) + [24 * k, 110 * k], "fill": "#ffffff"})
        shapes.append({"type": "rect", "rect": px(370, 150) + [24 * k, 16 * k], "fill": "#e85a55"})
        shapes.append({"type": "polygon", "points": [px(364, 122), px(400, 122), px(382, 100)], "fill": "#e85a55"})
    else:
        shapes.append({"type": "polygon", "points": [px(-10, 270), px(120, 240), px(260, 262), px(380, 236),
                                                      px(490, 256), px(490, 330), px(-10, 330)], "fill": t["near"]})
    if theme == "meadow":
        for i, (x, y) in enumerate([(60, 285), (130, 300), (210, 280), (300, 298), (390, 282), (440, 305)]):
            colour = ["#ff8a80", "#ffe27a", "#ffffff", "#bd98f2"][i % 4]
            shapes.append({"type": "star", "center": px(x, y), "points": 5, "outer": 10 * k, "inner": 4 * k,
                           "fill": colour})
    if theme == "orchard":
        for x in (80, 200, 320, 430):
            shapes.append({"type": "rect", "rect": px(x - 6, 230) + [12 * k, 50 * k], "fill": "#8a5a2b"})
            shapes.append({"type": "circle", "center": px(x, 215), "radius": 36 * k, "fill": "#5c9e3a"})
            for dx, dy in ((-14, -8), (12, -16), (4, 10)):
                shapes.append({"type": "circle", "center": px(x + dx, 215 + dy), "radius": 7 * k, "fill": "#e85a55"})
    if theme == "glacier":
        for x in (70, 250, 410):
            shapes.append({"type": "polygon", "points": [px(x, 250), px(x + 22, 300), px(x - 22, 300)],
                           "fill": "#5f8fb8"})
    clouds = [(90, 0), (300, -90), (60, -190), (340, -300)] if h > w else [(90, 0)]
    for dx, dy in clouds:
        for cx, cy, r in ((0, 60, 22), (28, 52, 28), (56, 62, 20)):
            shapes.append({"type": "circle", "center": px(dx + cx, dy + cy), "radius": r * k, "fill": "#ffffff",
                           "opacity": 0.85})
    return shapes


def journey_home_backgrounds():
    # Home's background once a theme is collected, one per theme: drawn at a
    # third of the screen's size (a ninth of the pixels to draw when home
    # first shows it; flat shapes stretch well) and shown a little past the
    # screen's edges, where the stretched picture's rim softens.
    return {"padding": 2, "sprites": [{"name": "home_%s" % theme, "size": [360, 640], "ppu": 33,
                                       "shapes": journey_scene(theme, 360, 640)} for theme in JOURNEY_THEMES]}


def journey_atlas():
    # The journey page and its windows: the tab's icon, the marker that
    # stands on the track, and each theme's picture for its node's card.
    s = [
        icon("icon_journey_tab", [
            {"type": "polyline", "points": [[20, 110], [46, 84], [34, 60], [62, 40], [90, 52]], "width": 9,
             "fill": "#fff4e0"},
            {"type": "line", "from": [92, 20], "to": [92, 96], "width": 7, "fill": "#8a5a2b"},
            {"type": "polygon", "points": [[95, 20], [122, 32], [95, 46]], "fill": "#e85a55"},
            {"type": "circle", "center": [20, 110], "radius": 9, "fill": "#ffe27a"}], 128),
        icon("journey_pin", [
            {"type": "polygon", "points": [[64, 124], [30, 78], [98, 78]], "fill": "#c98a16"},
            {"type": "circle", "center": [64, 56], "radius": 50, "fill": grad("#ffe27a", "#f0a92a", 128),
             "outline": {"width": 6, "color": "#c98a16"}},
            {"type": "circle", "center": [64, 56], "radius": 38, "fill": "#ffffff"}], 128),
    ]
    for theme in JOURNEY_THEMES:
        s.append({"name": "theme_%s" % theme, "size": [480, 320], "shapes": journey_scene(theme, 480, 320)})
def timed_challenge_atlas():
    # The race's rank medals in the quit dialogs: gold, silver and bronze
    # for the first three, plain blue discs after, each with its number.
    medals = [("#ffe27a", "#f0a92a", "#b57d12"), ("#f4f7fb", "#b9c3d1", "#7d8796"),
              ("#f3b98a", "#c97a43", "#8e4f22"), ("#6fb2ff", "#3f82e0", "#2a5ea8"),
              ("#6fb2ff", "#3f82e0", "#2a5ea8")]
    s = []
    for rank, (top, bottom, edge) in enumerate(medals, 1):
        shapes = []
        if rank <= 3:
            shapes.append({"type": "polygon", "points": [[30, 0], [48, 0], [64, 36], [46, 40]], "fill": "#e85a55"})
            shapes.append({"type": "polygon", "points": [[98, 0], [80, 0], [64, 36], [82, 40]], "fill": "#3f82e0"})
        shapes.append({"type": "circle", "center": [64, 76], "radius": 48, "fill": grad(top, bottom, 128),
                       "outline": {"width": 6, "color": edge}})
        shapes.append({"type": "text", "text": str(rank), "size": 56, "center": [64, 78], "bold": True,
                       "fill": WHITE if rank > 3 else INK})
        s.append(icon("tc_jiesuan_rank%d" % rank, shapes, 128))
    return {"padding": 2, "sprites": s}


def write(rel, doc):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")
    print("wrote", os.path.relpath(path))


if __name__ == "__main__":
    write("Atlas/Common_Atlas.json", common_atlas())
    write("Sprites/DefaultAtlas.json", default_atlas())
    write("Atlas/Task.json", task_atlas())
    write("Atlas/Pipe.json", pipe_atlas())
    write("Atlas/Account.json", account_atlas())
    write("Atlas/Head_Atlas.json", head_atlas())
    write("Atlas/SpecialLevel.json", special_level_atlas())
    write("Atlas/Journey_Atlas.json", journey_atlas())
    write("Atlas/Journey_HomeBg.json", journey_home_backgrounds())
    write("Atlas/TimedChallange.json", timed_challenge_atlas())
