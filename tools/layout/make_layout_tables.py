#!/usr/bin/env python3
"""Writes the board's layout tables (assets/Configs/PipeCommonConfigs.json).

Every board of the shipped level files is split into rows as the board does
it, again after each added pipe the prop allows, and for each pipe count the
pipes get the largest scale at which the widest row fits the board's width
and the rows fit the band between the level screen's top bar and its prop
bar. The blocker views (link bases, curtains, scroll papers) and the pour
offsets scale with the pipes. Run it after changing a level file, the bars
or the pipe's size: tools/layout/make_layout_tables.py [asset-root]
"""
import json
import math
import os
import sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
CONFIG = os.path.join(ROOT, "Configs", "PipeCommonConfigs.json")

PIPE_W, PIPE_H = 150, 420   # the normal pipe's rectangle
BOARD_W = 1000              # the board's own rectangle
# The level screen at 1080 x 1920, from its centre (y up): the top bar ends
# at 680, the prop bar at -660. A board's block of rows is centred on the
# screen, or lowered just enough (BoardModel::RowBoardDrop) that a pipe
# pouring into the top row, which rises and tilts up to RISE times its scale
# above that row's top, stays under the top bar; the bottom row keeps MARGIN
# above the prop bar. (A selected pipe lifts by less than a pour rises.)
BAND_TOP, BAND_BOTTOM, RISE, MARGIN = 680, -660, 260, 20
LARGEST = 21                # the most pipes a board may have
MAX_SCALE = 1.15            # a few pipes alone stay a comfortable size
LINK_PITCH = 206            # pipe-to-pipe distance the blocker skeletons are drawn for

TWO = {"boundary": 30, "intervalY": 160, "gap": 0.18, "gapOneRow": 0.3}
# A limited-time board of three rows moves its first row up and the others
# down by "limited": none, its rows keep a normal board's gaps and band (its
# score panel stands in the prop bar's place).
THREE = {"boundary": 40, "intervalY": 70, "gap": 0.18, "limited": 0}


def records(path):
    text = open(path, encoding="utf-8").read().replace("\r", "").replace("\n", "").replace("\t", "")
    depth, start, out = 0, 0, []
    for i, ch in enumerate(text):
        if ch == "{":
            if depth == 0:
                start = i
            depth += 1
        elif ch == "}":
            depth -= 1
            if depth == 0:
                out.append(json.loads(text[start:i + 1]))
    return out


def split(n, row_datas):
    """Row sizes of a freshly built board."""
    if row_datas and len(row_datas) == 3:
        return [row_datas[0], row_datas[1], n - row_datas[0] - row_datas[1]]
    if row_datas:
        return [row_datas[0], n - row_datas[0]]
    if n >= 6:
        return [math.ceil(n / 2), n - math.ceil(n / 2)]
    return [n]


def add_pipe(rows):
    """The rows after the add-pipe prop: 5 + 1 becomes 3 + 3, else the shortest row (the lowest on a tie)."""
    if len(rows) == 1 and rows[0] == 5:
        return [3, 3]
    rows = list(rows)
    least = min(range(len(rows)), key=lambda r: (rows[r], -r))
    rows[least] += 1
    return rows


def shipped_boards(added):
    """(three rows, limited time, row sizes) of every board a shipped record can reach."""
    names = ["NormalLevelData", "NormalLevelData_2", "NormalLevelData_3", "NormalLevelData_New",
             "NormalLevelData_New2", "ABDifficultLevelData", "SpecialLevelData_LimitedTimeLevel"]
    boards = set()
    for name in names:
        for i, r in enumerate(records(os.path.join(ROOT, "LevelConfigs", name + ".txt"))):
            if name == "NormalLevelData_2" and i == 0:
                continue  # the big-pipe first level stands where its record says
            n = len(r.get("ids", [])) // 4
            rd = r.get("rowDatas")
            rows = split(n, rd)
            three = bool(rd) and len(rd) == 3
            limited = name.startswith("SpecialLevelData_LimitedTime")
            for _ in range(added + 1):
                boards.add((three, limited, tuple(rows)))
                rows = add_pipe(rows)
    return boards


def fit(rows, three):
    """The largest scale for these rows, and its gap factor.

    A limited-time board moves its rows apart by its own offset (none as
    shipped): here it only has to fit as a normal board of its rows does."""
    t = THREE if three else TWO
    gap = t["gap"] if len(rows) > 1 else t["gapOneRow"]
    widest = max(rows)
    by_width = (BOARD_W - 2 * t["boundary"]) / (PIPE_W * (widest + gap * (widest - 1)))
    # The block is PIPE_H * rows * s tall plus the row gaps; lowered, it
    # needs its height and the rise between the bars, centred half its
    # height on either side of the centre.
    gaps = (len(rows) - 1) * t["intervalY"]
    per_scale = PIPE_H * len(rows)
    room = BAND_TOP - BAND_BOTTOM - MARGIN
    by_pour = (room - gaps) / (per_scale + RISE)
    by_bottom = (2 * (-BAND_BOTTOM - MARGIN) - gaps) / per_scale
    return min(MAX_SCALE, by_width, by_pour, by_bottom), gap


def tables(boards):
    scale = {False: {}, True: {}}
    gap = {False: {}, True: {}}
    for three, _limited, rows in boards:
        n = sum(rows)
        s, g = fit(rows, three)
        if s < scale[three].get(n, 99):
            scale[three][n], gap[three][n] = s, g
    # Counts no shipped board reaches still get an entry, from the plain row rules.
    for n in range(1, LARGEST + 1):
        if n not in scale[False]:
            scale[False][n], gap[False][n] = fit(split(n, None), False)
        if n not in scale[True]:
            thirds = [math.ceil(n / 3), math.ceil((n - math.ceil(n / 3)) / 2)]
            scale[True][n], gap[True][n] = fit(thirds + [n - sum(thirds)], True)
    return scale, gap


def scale_entry(n, s, gap_x):
    link_x = round((PIPE_W * s + gap_x) / LINK_PITCH, 3)
    look = {"scale": {"x": link_x, "y": s, "z": 1}, "tempPosition": {"x": 0, "y": 0}}
    return {
        "pipeCountGroup": str(n),
        "scale": s,
        "pipePourPositonId": str(n),
        "linkConfigs": look,
        "curtainConfigs": json.loads(json.dumps(look)),
        "curtainKeyConfigs": {"scale": {"x": 1, "y": 1, "z": 1}, "tempPosition": {"x": 0, "y": 0}},
        "scrollConfig": {"sacle": {"x": link_x, "y": s, "z": 1}, "positionData": [{"x": 0, "y": 0}] * 6},
    }


def pour_offsets(n, s, top):
    # Beside the target, its mouth over the target's: lower the more layers it pours.
    right = [{"x": round(-120 * s, 1), "y": round((top - 7.5 * k) * s, 1)} for k in range(4)]
    left = [{"x": -o["x"], "y": o["y"]} for o in right]
    return {"Id": str(n), "pourWaterOffsets_Right": right, "pourWaterOffsets_Left": left}


def main():
    doc = json.load(open(CONFIG, encoding="utf-8"))
    consts = json.load(open(os.path.join(ROOT, "Configs", "GameConstConfigs.json"), encoding="utf-8"))
    scale, gap = tables(shipped_boards(consts.get("MaxValue_UseAddPipePropCount", 3)))
    counts = range(1, LARGEST + 1)

    def s_of(three, n):
        return math.floor(scale[three][n] * 100 + 1e-6) / 100

    def gap_of(three, n):
        return round(gap[three][n] * PIPE_W * s_of(three, n))

    # One entry a count, in rising order: a count's digits are then found in its own entry first.
    doc["PipeScaleConfigs"] = [scale_entry(n, s_of(False, n), gap_of(False, n)) for n in counts]
    doc["PipeLayoutConfigs"] = {
        "PipeLayoutInfos": [{"pipeCountGroup": str(n), "IntervalX": gap_of(False, n)} for n in counts],
        "boundaryValue": TWO["boundary"], "IntervalY": TWO["intervalY"]}
    doc["PipePositionConfigs"] = [pour_offsets(n, s_of(False, n), 231) for n in counts]
    doc["ShortPipePositionConfigs"] = [pour_offsets(n, s_of(False, n), 135) for n in counts]
    three = doc["LayoutConfig_Pipe_3"]
    three["PipeScaleConfigs"] = [scale_entry(n, s_of(True, n), gap_of(True, n)) for n in counts]
    three["PipeLayoutConfigs"] = {
        "PipeLayoutInfos": [{"pipeCountGroup": str(n), "IntervalX": gap_of(True, n)} for n in counts],
        "boundaryValue": THREE["boundary"], "IntervalY": THREE["intervalY"],
        "IntervalY_LimitedTimeLevel": THREE["limited"]}
    with open(CONFIG, "w", encoding="utf-8") as out:
        json.dump(doc, out, ensure_ascii=False, indent=2)
        out.write("\n")
    for n in counts:
        print(n, s_of(False, n), gap_of(False, n), s_of(True, n), gap_of(True, n))


if __name__ == "__main__":
    main()
