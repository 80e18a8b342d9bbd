#!/usr/bin/env python3
"""The layer check's own test: a small tree that passes, then the same tree
with one fault planted at a time, each of which must fail naming its place."""
import contextlib
import io
import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layers  # noqa: E402

TABLE = """\
base: base=lib_base
mid: mid=lib_mid side=lib_side
top: top=lib_top
"""

FILES = {
    'base/B.h': '#pragma once\n',
    'mid/M.h': '#pragma once\n#include "base/B.h"\n',
    'mid/inner/Local.h': '#pragma once\n#include "../M.h"\n',
    'side/S.h': '#pragma once\n#include "base/B.h"\n',
    'top/T.cpp': '#include "mid/M.h"\n#include "side/S.h"\n#include <vector>\n',
    'base/CMakeLists.txt': 'pourwell_library(lib_base ${CMAKE_CURRENT_SOURCE_DIR})\n',
    'mid/CMakeLists.txt': 'pourwell_library(lib_mid ${CMAKE_CURRENT_SOURCE_DIR} DEPS lib_base)\n',
    'side/CMakeLists.txt': 'pourwell_library(lib_side ${CMAKE_CURRENT_SOURCE_DIR}\n  DEPS lib_base)\n',
    'top/CMakeLists.txt': ('# the top library\npourwell_library(lib_top ${CMAKE_CURRENT_SOURCE_DIR}\n'
                           '  DEPS lib_mid lib_side lib_base EXCLUDE "/x/")\n'),
}


class LayerCheckTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix='layers-')
        self.addCleanup(shutil.rmtree, self.root)
        self.table = os.path.join(self.root, 'layers.txt')
        with open(self.table, 'w') as f:
            f.write(TABLE)
        for path, text in FILES.items():
            self.write(path, text)

    def write(self, path, text):
        full = os.path.join(self.root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, 'w') as f:
            f.write(text)

    def run_check(self):
        out = io.StringIO()
        with contextlib.redirect_stdout(out), contextlib.redirect_stderr(io.StringIO()):
            code = check_layers.main(['--root', self.root, '--table', self.table])
        return code, out.getvalue()

    def test_a_tree_that_points_down_passes(self):
        code, out = self.run_check()
        self.assertEqual(code, 0, out)

    def test_an_upward_include_fails_with_its_file_and_line(self):
        self.write('base/B.cpp', '#include "base/B.h"\n\n  #  include "top/T.h"\n')
        code, out = self.run_check()
        self.assertEqual(code, 1)
        self.assertIn('base/B.cpp:3: includes "top/T.h"', out)

    def test_an_upward_include_beside_the_file_is_resolved_as_the_compiler_does(self):
        self.write('mid/T.h', '#pragma once\n')  # a file named like the top one, beside it: fine
        self.write('mid/inner/Up.h', '#pragma once\n#include "../../top/T.cpp"\n')
        code, out = self.run_check()
        self.assertEqual(code, 1)
        self.assertIn('mid/inner/Up.h:2:', out)
        self.assertNotIn('mid/inner/Local.h', out)

    def test_folders_of_one_layer_do_not_include_each_other(self):
        self.write('side/S.cpp', '#include "mid/M.h"\n')
        code, out = self.run_check()
        self.assertEqual(code, 1)
        self.assertIn('side/S.cpp:1:', out)
        self.assertIn('beside', out)

    def test_an_upward_library_dependency_fails_with_its_cmake_line(self):
        self.write('mid/CMakeLists.txt', '\npourwell_library(lib_mid ${CMAKE_CURRENT_SOURCE_DIR} DEPS lib_base lib_top)\n')
        code, out = self.run_check()
        self.assertEqual(code, 1)
        self.assertIn('mid/CMakeLists.txt:2: lib_mid (layer mid) depends on lib_top', out)
        self.assertIn('library cycle: lib_mid -> lib_top -> lib_mid', out)

    def test_a_library_or_folder_the_table_does_not_place_fails(self):
        self.write('base/extra/CMakeLists.txt', 'pourwell_library(lib_extra ${CMAKE_CURRENT_SOURCE_DIR})\n')
        self.write('stray/X.h', '#pragma once\n')
        with open(self.table, 'a') as f:
            f.write('stray: stray/sub\n')
        code, out = self.run_check()
        self.assertEqual(code, 1)
        self.assertIn('library lib_extra is not in the layer table', out)
        self.assertIn('stray/X.h:1: the layer table places no folder', out)


if __name__ == '__main__':
    unittest.main()
