#!/usr/bin/env python3
"""Keeps the folders depending one way.

Reads the layer table (tools/layers/layers.txt: one layer a line, lowest
first, each with its folders and libraries), every `#include "..."` line of
the game's sources and every DEPS list of the CMake libraries, and fails on:
  - an include of a file in a higher layer, or in another folder of the
    same layer (the folders of one line are independent of each other);
  - a library whose DEPS name a library of a higher layer, or a library
    not in the table;
  - a cycle among the libraries' DEPS;
  - a source folder or a library the table does not place.
Each finding names the file and line. Exit status 0 when clean, 1 otherwise.

    tools/layers/check_layers.py [--root DIR] [--table FILE] [--count]

--count prints the number of upward includes per pair of layers instead
of failing (for measuring a tree that does not pass yet).
"""
import argparse
import os
import re
import sys
from collections import Counter, defaultdict

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCE_SUFFIXES = ('.h', '.hpp', '.cpp', '.cc', '.inl')
CMAKE_CALL = re.compile(r'\b(pourwell_library|engine_part)\s*\(', re.S)


class Table:
    """The layers, lowest first: folder -> (rank, layer name), library -> folder."""

    def __init__(self, path):
        self.folders = {}  # folder -> (rank, layer)
        self.libraries = {}  # library -> folder
        self.roots = set()  # top-level folders the table covers
        self.layers = []
        with open(path, encoding='utf-8') as f:
            for number, raw in enumerate(f, 1):
                line = raw.split('#', 1)[0].strip()
                if not line:
                    continue
                name, _, rest = line.partition(':')
                name = name.strip()
                entries = rest.split()
                if not name or not entries:
                    raise SystemExit(f'{path}:{number}: expected "layer: folder[=library] ..."')
                rank = len(self.layers)
                self.layers.append(name)
                for entry in entries:
                    folder, _, libs = entry.partition('=')
                    folder = folder.strip('/')
                    self.folders[folder] = (rank, name)
                    self.roots.add(folder.split('/')[0])
                    for lib in filter(None, libs.split(',')):
                        self.libraries[lib] = folder

    def folder_of(self, path):
        """The longest table folder holding path, or None."""
        parts = path.split('/')
        for n in range(len(parts) - 1, 0, -1):
            folder = '/'.join(parts[:n])
            if folder in self.folders:
                return folder
        return None


def source_files(root, table):
    for top in sorted(table.roots):
        base = os.path.join(root, top)
        for dirpath, dirnames, filenames in os.walk(base):
            dirnames.sort()
            for name in sorted(filenames):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(dirpath, name), root).replace(os.sep, '/')


def resolve(root, including, target):
    """The include's path from the root: beside the including file first, as the compiler looks."""
    beside = os.path.normpath(os.path.join(os.path.dirname(including), target)).replace(os.sep, '/')
    if os.path.exists(os.path.join(root, beside)):
        return beside
    return os.path.normpath(target).replace(os.sep, '/')


def check_includes(root, table, findings, upward):
    for path in source_files(root, table):
        here = table.folder_of(path)
        if here is None:
            findings.append(f'{path}:1: the layer table places no folder holding this file')
            continue
        rank, layer = table.folders[here]
        with open(os.path.join(root, path), encoding='utf-8', errors='replace') as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                target = resolve(root, path, m.group(1))
                there = table.folder_of(target)
                if there is None or there == here:
                    continue  # outside the table (the engine's own headers, tests) or the same folder
                other_rank, other_layer = table.folders[there]
                if other_rank > rank:
                    upward[(layer, other_layer)] += 1
                    findings.append(f'{path}:{number}: includes "{m.group(1)}" of {there}/ '
                                    f'(layer {other_layer}), above {here}/ (layer {layer})')
                elif other_rank == rank:
                    upward[(layer, other_layer)] += 1
                    findings.append(f'{path}:{number}: includes "{m.group(1)}" of {there}/, '
                                    f'a folder beside {here}/ in layer {layer}')


def strip_cmake_comments(text):
    return '\n'.join(line.split('#', 1)[0] if '"' not in line else line for line in text.split('\n'))


def cmake_libraries(root):
    """(library, folder, deps, file, line) for every pourwell_library and engine_part call."""
    out = []
    for dirpath, dirnames, filenames in os.walk(root):
        rel = os.path.relpath(dirpath, root).replace(os.sep, '/')
        if rel.split('/')[0] in ('build', '.git', 'tests', 'bench'):
            dirnames[:] = []
            continue
        dirnames.sort()
        if 'CMakeLists.txt' not in filenames:
            continue
        path = os.path.join(dirpath, 'CMakeLists.txt')
        with open(path, encoding='utf-8') as f:
            text = strip_cmake_comments(f.read())
        cmake_file = os.path.relpath(path, root).replace(os.sep, '/')
        folder = '' if rel == '.' else rel
        for m in CMAKE_CALL.finditer(text):
            end = text.index(')', m.end())
            args = text[m.end():end].split()
            line = text.count('\n', 0, m.start()) + 1
            if m.group(1) == 'engine_part':
                name, deps = 'pourwell_engine_' + args[0], args[1:]
                lib_folder = f'{folder}/{args[0]}'
            else:
                name = args[0]
                lib_folder = folder
                deps, keyword = [], None
                for arg in args[2:]:
                    if arg in ('DEPS', 'EXCLUDE'):
                        keyword = arg
                    elif keyword == 'DEPS':
                        deps.append(arg)
            if '${' in name:
                continue  # the macro's own body
            deps = [d for d in deps if '::' not in d and '${' not in d]  # imported targets are outside
            out.append((name, lib_folder, deps, cmake_file, line))
    return out


def check_libraries(root, table, findings):
    libs = cmake_libraries(root)
    known = {name: folder for name, folder, *_ in libs}
    graph = defaultdict(list)
    for name, folder, deps, cmake_file, line in libs:
        if name not in table.libraries:
            findings.append(f'{cmake_file}:{line}: library {name} is not in the layer table')
            continue
        rank, layer = table.folders[table.libraries[name]]
        for dep in deps:
            graph[name].append(dep)
            if dep not in table.libraries:
                if dep in known:
                    findings.append(f'{cmake_file}:{line}: {name} depends on {dep}, which the layer table does not place')
                continue
            dep_rank, dep_layer = table.folders[table.libraries[dep]]
            if dep_rank > rank or (dep_rank == rank and table.libraries[dep] != table.libraries[name]):
                findings.append(f'{cmake_file}:{line}: {name} (layer {layer}) depends on {dep} '
                                f'(layer {dep_layer}), which is not below it')
    # A cycle, found by a depth-first walk, reported once with its path.
    state, stack, reported = {}, [], set()

    def visit(node):
        state[node] = 1
        stack.append(node)
        for nxt in graph.get(node, []):
            if state.get(nxt) == 1:
                cycle = stack[stack.index(nxt):] + [nxt]
                key = frozenset(cycle)
                if key not in reported:
                    reported.add(key)
                    findings.append('library cycle: ' + ' -> '.join(cycle))
            elif state.get(nxt) is None:
                visit(nxt)
        stack.pop()
        state[node] = 2

    for node in sorted(graph):
        if state.get(node) is None:
            visit(node)


def main(argv=None):
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--root', default=os.path.dirname(os.path.dirname(here)))
    parser.add_argument('--table', default=None)
    parser.add_argument('--count', action='store_true')
    args = parser.parse_args(argv)
    table = Table(args.table or os.path.join(args.root, 'tools', 'layers', 'layers.txt'))
    findings, upward = [], Counter()
    check_includes(args.root, table, findings, upward)
    include_findings = len(findings)
    check_libraries(args.root, table, findings)
    if args.count:
        for (a, b), n in sorted(upward.items(), key=lambda kv: -kv[1]):
            print(f'{n:4}  {a} -> {b}')
        print(f'{sum(upward.values())} upward includes; {len(findings) - include_findings} library findings')
        for f in findings[include_findings:]:
            print(f)
        return 0
    for f in findings:
        print(f)
    if findings:
        print(f'layers: {len(findings)} finding(s); the order is in tools/layers/layers.txt', file=sys.stderr)
        return 1
    print(f'layers: clean ({len(table.layers)} layers)')
    return 0


if __name__ == '__main__':
    sys.exit(main())
