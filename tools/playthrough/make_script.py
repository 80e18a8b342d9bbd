#!/usr/bin/env python3
"""Writes a replay script that plays the shipped normal levels FIRST..LAST
from a fresh profile (run it with --sdk=sim):

    tools/playthrough/make_script.py 1 40 tests/app/scripts/first_forty_levels.txt

Each level is one `solve` (the game plays the board with the level tool's
search, pour by pour with the pointer) and one `close-popups` (whatever the
win opens, passed by each window's own continue or close button, until the
next board is up). The script names no window and no pour, so it needs no
rewriting when the level files or the windows a win opens change.
"""
import argparse


def main():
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
