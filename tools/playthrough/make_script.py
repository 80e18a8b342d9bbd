#!/usr/bin/env python3
"""Writes a replay script that plays the shipped normal levels FIRST..LAST
from a fresh profile (run it with --sdk=sim):

    tools/playthrough/make_script.py 1 40 tests/app/scripts/first_forty_levels.txt

Each level is one `solve` (the game plays the board with the level tool's
search, pour by pour with the pointer) and one `close-popups` (whatever the
win opens, passed by each window's own continue or close button, until the
next board is up). The script names no window and no pour, so it needs no
rewriting when the level files or the windows a win opens change.

With --blockers it writes instead a script that starts each listed level
(start-level N), plays the level tool's solution pour by pour, and around
each pour that releases a blocker takes screenshots before it, during the
release and after, dumps the board and checks the release with expect-board
(the freed hold at 0, no wait left, the view's end):

    tools/playthrough/make_script.py --blockers tests/app/scripts/blocker_views.txt 33 47 62 78 114 133 152 178

It runs the level tool (`levelgen solve`, --levelgen TOOL; generate.sh
builds it in build/levelgen) on each level's record from the assets.
"""
import argparse
import json
import os
import subprocess
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")

# Per freed hold: the log line its view writes as the release starts, the
# value the hold takes, and what the pipe's views show once it has played.
RELEASES = {
    "ClothType": ("its cloth falls", 0, [("views/cloth", "false")]),
    "BaseType": ("its base opens", 0, [("views/baseIcon", "false")]),
    "PackageType": ("its package opens", 0, []),
    "LabelType": ("its label falls", 0, [("views/label", "false")]),
    "LinkType": ("linked pipes breaks", 0, []),
    "scrollType": ("a scroll rolls back", 0, []),
    "curtainType": ("curtain", 0, []),
    "shortPipeBaseBroken": ("its base breaks", "true", [("views/shortPipeBase", "false")]),
}


def record_of(level):
    path = os.path.join(ROOT, "assets", "LevelConfigs", "NormalLevelData.txt")
    with open(path) as f:
        lines = [l.strip() for l in f if l.strip()]
    return lines[level - 1]


def solution_of(tool, level):
    out = subprocess.run([tool, "solve", "--assets", os.path.join(ROOT, "assets"), record_of(level)],
                         capture_output=True, text=True).stdout
    pours, releases = None, {}
    for line in out.splitlines():
        if line.startswith("setting on:") and ":" in line[len("setting on:"):]:
            moves = line.split(":", 2)[2].split()
            pours = [tuple(int(x) - 1 for x in m.split(">")) for m in moves]
        elif line.startswith("releases:"):
            for item in line[len("releases:"):].split():
                step, hold = item.split(":")
                pipe, field = hold.split(".")
                releases.setdefault(int(step), []).append((int(pipe), field))
    if pours is None:
        sys.exit("level %d: the level tool found no solution:\n%s" % (level, out))
    return pours, releases


def blocker_script(tool, levels):
    lines = ["# Written by tools/playthrough/make_script.py --blockers OUT %s:" % " ".join(str(l) for l in levels),
             "# a fresh profile starts each level, pours the level tool's solution and checks every",
             "# blocker release (screenshots before, during and after it; the dump",
             "# and expect-board lines once its view has played).",
             "close-popups"]
    for level in levels:
        pours, releases = solution_of(tool, level)
        lines += ["# level %d" % level, "start-level %d" % level, "close-popups", "expect-level %d" % level]
        shot = 0
        for step, (a, b) in enumerate(pours, start=1):
            freed = releases.get(step)
            if not freed:
                lines.append("pour %d %d" % (a, b))
                continue
            shot += 1
            tag = "level%d_%d" % (level, shot)
            # The board at rest before the release: the last pour and any refill have ended.
            lines += ["wait 1.5", "screenshot %s_1_before.png" % tag, "pour %d %d" % (a, b)]
            texts = []
            for pipe, field in freed:
                text = RELEASES[field][0]
                if text not in texts:
                    texts.append(text)
            for text in texts:
                lines.append("expect-log 10 %s" % text)
            lines += ["wait 0.4", "screenshot %s_2_during.png" % tag, "wait 2",
                      "screenshot %s_3_after.png" % tag, "dump-board %s.json" % tag,
                      "expect-board waitCheckLostStates []"]
            for pipe, field in freed:
                _, value, views = RELEASES[field]
                lines.append("expect-board Pipes/%d/%s %s" % (pipe, field, json.dumps(value) if value != "true" else value))
                lines.append("expect-board Pipes/%d/views/unlocking false" % pipe)
                for path, shown in views:
                    lines.append("expect-board Pipes/%d/%s %s" % (pipe, path, shown))
        # The last pour's fill ends the level; close-popups starts once it has won.
        lines += ["wait 3", "close-popups", "expect-level %d" % (level + 1)]
    return lines


def main():
    if len(sys.argv) > 1 and sys.argv[1] == "--blockers":
        parser = argparse.ArgumentParser()
        parser.add_argument("--blockers", metavar="OUT", required=True)
        parser.add_argument("--levelgen", default=os.path.join(ROOT, "build", "levelgen", "tools", "levelgen", "levelgen"))
        parser.add_argument("levels", type=int, nargs="+")
        args = parser.parse_args()
        with open(args.blockers, "w") as f:
            f.write("\n".join(blocker_script(args.levelgen, args.levels)) + "\n")
        return
    parser = argparse.ArgumentParser()
    parser.add_argument("first", type=int)
    parser.add_argument("last", type=int)
    parser.add_argument("out")
    args = parser.parse_args()
    if args.first < 1 or args.last < args.first:
        parser.error("FIRST must be at least 1 and LAST at least FIRST")
    lines = [
        "# Written by tools/playthrough/make_script.py %d %d: a fresh profile plays" % (args.first, args.last),
        "# the normal levels %d to %d (run with --sdk=sim), each solved by the game" % (args.first, args.last),
        "# and left through whatever its win opens.",
        "close-popups",
    ]
    if args.first > 1:
        lines.append("start-level %d" % args.first)
        lines.append("close-popups")
    for level in range(args.first, args.last + 1):
        lines += ["# level %d" % level, "expect-level %d" % level, "solve", "close-popups"]
    lines.append("expect-level %d" % (args.last + 1))
    with open(args.out, "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
