#!/usr/bin/env python3
"""Writes the race's cat (assets/Spine/RaceCat.json) from the tower's cat:
the same shapes, one skin per racer colour ("zi" is the player's), the
climbers' "stand" and the join offer's "appear" and "idle". Run from anywhere:
    tools/ui_art/make_race_cat.py
"""
import copy
import json
import os

SPINE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Spine")

# Fur (light, dark) per skin.
SKINS = {
    "zi": ("b58ef0ff", "8f63d8ff"),
    "hong": ("ff8a80ff", "d8524cff"),
    "huang": ("ffd45cff", "e0a52aff"),
    "lan": ("7fbaffff", "3f82e0ff"),
    "lv": ("7fdc8eff", "3fa85aff"),
}
LIGHT = ("body", "head")
DARK = ("tail", "earL", "earR")


def main():
    with open(os.path.join(SPINE, "TowerCat.json")) as f:
        cat = json.load(f)
    for slot in cat["slots"]:
        if slot["name"] in LIGHT + DARK:
            slot["color"] = "ffffffff"
    default = cat["skins"]["default"]
    for name, (light, dark) in SKINS.items():
        skin = {}
        for slot in LIGHT + DARK:
            skin[slot] = copy.deepcopy(default[slot])
            for attachment in skin[slot].values():
                attachment["color"] = light if slot in LIGHT else dark
        cat["skins"][name] = skin
    stand = cat["animations"]["stand"]
    cat["animations"] = {
        "stand": stand,
        "idle": stand,
        "appear": {"bones": {"root": {"scale": [{"time": 0, "x": 0.2, "y": 0.2}, {"time": 0.3, "x": 1.12, "y": 1.12},
                                                {"time": 0.45, "x": 1, "y": 1}]},
                             "tail": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.3, "angle": 30},
                                                 {"time": 0.45, "angle": 0}]}},
                   "duration": 0.45},
    }
    path = os.path.join(SPINE, "RaceCat.json")
    with open(path, "w") as f:
        json.dump(cat, f)
        f.write("\n")
    print("wrote", os.path.relpath(path))


if __name__ == "__main__":
    main()
