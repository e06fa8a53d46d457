#!/usr/bin/env python3
"""The repository's own checks on scratch trees: the layer check finds include cycles of any length, an
include resolved into a higher layer however it is spelt, a library header outside the engine, itself or
through an engine header; the test-path check finds scripts that write outside their folder.

    python3 -m unittest discover -s tests/tools -p 'test_*.py'   (run from a scratch folder)
"""
import os
import shutil
import subprocess
import sys
import unittest

sys.dont_write_bytecode = True
ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))


def scratch(test, files):
    """A folder under the working folder holding files {relative path: text}."""
    root = os.path.join(os.getcwd(), 'scratch_' + test.id().rsplit('.', 1)[-1])
    shutil.rmtree(root, ignore_errors=True)
    test.addCleanup(shutil.rmtree, root, True)
    for rel, text in files.items():
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'w', encoding='utf-8') as f:
            f.write(text)
    return root


def run(tool, arg):
    return subprocess.run([sys.executable, os.path.join(ROOT, 'tools', tool), arg],
                          capture_output=True, text=True, encoding='utf-8')


class LayerCycles(unittest.TestCase):
    # (includes as {file: included header}, the lines the check must print; [] = passes)
    CASES = [
        ({'growth/a.h': 'persistence/b.h', 'persistence/b.h': 'ads/c.h', 'ads/c.h': 'growth/a.h'},
         ['include cycle ads -> growth -> persistence -> ads: src/ads/c.h:1: includes growth/a.h; '
          'src/growth/a.h:1: includes persistence/b.h; src/persistence/b.h:1: includes ads/c.h']),
        ({'growth/a.h': 'persistence/b.h', 'persistence/b.h': 'growth/a.h'},
         ['include cycle growth -> persistence -> growth: src/growth/a.h:1: includes persistence/b.h; '
          'src/persistence/b.h:1: includes growth/a.h']),
        ({'growth/a.h': 'persistence/b.h', 'persistence/b.h': 'ads/c.h', 'ads/c.h': 'core/d.h'}, []),
    ]

    def test_cycles_of_any_length(self):
        for includes, want in self.CASES:
            with self.subTest(includes=includes):
                root = scratch(self, {f: '#include "%s"\n' % inc for f, inc in includes.items()} | {'core/d.h': ''})
                r = run('check_layers.py', root)
                got = [line for line in r.stdout.splitlines() if line.startswith('include cycle')]
                self.assertEqual(got, want, r.stdout)
                self.assertEqual(r.returncode, 1 if want else 0, r.stdout)


class LayerIncludes(unittest.TestCase):
    # The tree besides a few headers every case has: (files {path: text}, the problem printed; None passes)
    BASE = {'screens/screen.h': '', 'core/d.h': '', 'battle/b.h': '', 'platform/plain.h': '',
            'platform/render/painter.h': '#include <SDL.h>\n', 'platform/frame.h': '#include "render/painter.h"\n'}
    CASES = [
        ({'battle/cycle.cpp': 'int a;\n#include "../screens/screen.h"\n'},
         'src/battle/cycle.cpp:2: battle (layer 3) includes ../screens/screen.h from screens (layer 4), which is above it'),
        ({'battle/deep/x.cpp': '#include "../../screens/screen.h"\n'},
         'src/battle/deep/x.cpp:1: battle (layer 3) includes ../../screens/screen.h from screens (layer 4)'),
        ({'core/numfmt.cpp': '#include <SDL2/SDL.h>\nint t() { return SDL_GetTicks(); }\n'},
         'src/core/numfmt.cpp:1: only src/platform may include <SDL2/SDL.h>'),
        ({'core/numfmt.cpp': '#include "platform/render/painter.h"\n'},
         'src/core/numfmt.cpp:1: includes platform/render/painter.h, which brings in <SDL.h>'),
        ({'core/numfmt.cpp': '#include "../platform/frame.h"\n'},
         'src/core/numfmt.cpp:1: includes ../platform/frame.h, which brings in <SDL.h>'),
        ({'core/numfmt.cpp': '#include "../../tests/support/x.h"\n'},
         'src/core/numfmt.cpp:1: includes ../../tests/support/x.h, which is outside src/'),
        # Beside its file first: battle/screens/screen.h is battle's own, not the screens'.
        ({'battle/a.cpp': '#include "b.h"\n#include "../core/d.h"\n#include "platform/plain.h"\n'}, None),
        ({'battle/screens/screen.h': '', 'battle/c.cpp': '#include "screens/screen.h"\n'}, None),
        ({'platform/x.cpp': '#include "render/painter.h"\n#include <SDL2/SDL.h>\n'}, None),
    ]

    def test_includes_are_resolved_before_they_are_classified(self):
        for files, want in self.CASES:
            with self.subTest(files=files):
                root = scratch(self, {'src/' + k: v for k, v in (self.BASE | files).items()})
                r = run('check_layers.py', os.path.join(root, 'src'))
                if want is None:
                    self.assertEqual(r.returncode, 0, r.stdout)
                else:
                    self.assertEqual(r.returncode, 1, r.stdout)
                    self.assertIn(want, r.stdout)


class TestPaths(unittest.TestCase):
    # (script text, the problem the check prints, or None when the script keeps to its folder)
    CASES = [
        ('scene main\nscreenshot /tmp/town/shot.png\n', 'tests/scripts/s.yoi:2: an absolute path: /tmp/town/shot.png'),
        ('scene main\n\nscreenshot ../x.png\n', 'tests/scripts/s.yoi:3: a path that climbs out of the test\'s folder: ../x.png'),
        ('set main.note "a/../../b"\n', 'tests/scripts/s.yoi:1: a path that climbs out'),
        ('screenshot shots/x.png  # under the folder\nclick メニュー/セーブ\\nmenu/save\n', None),
    ]

    def test_scripts_write_only_in_their_folder(self):
        for text, want in self.CASES:
            with self.subTest(text=text):
                root = scratch(self, {'tests/scripts/s.yoi': text})
                r = run('check_test_paths.py', os.path.join(root, 'tests'))
                if want is None:
                    self.assertEqual(r.returncode, 0, r.stdout)
                else:
                    self.assertEqual(r.returncode, 1, r.stdout)
                    self.assertIn(want, r.stdout)

    def test_a_test_program_may_not_use_the_temp_folder(self):
        root = scratch(self, {'tests/x/a_test.cpp': 'int main() {}\nauto d = fs::temp_' + 'directory_path();\n'})
        r = run('check_test_paths.py', os.path.join(root, 'tests'))
        self.assertEqual(r.returncode, 1)
        self.assertIn('tests/x/a_test.cpp:2: the machine\'s temp or home folder', r.stdout)


if __name__ == '__main__':
    unittest.main()
