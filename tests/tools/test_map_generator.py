#!/usr/bin/env python3
"""The map generator still runs and writes exactly the shipped maps, tileset and tile pictures, so an edit of
tools/maps (or a merge into it) that would change them, or break the generator, shows here.

    python3 -m unittest discover -s tests/tools -p 'test_*.py'   (from a scratch folder: it writes ./maps_out)
"""
import filecmp
import os
import shutil
import subprocess
import sys
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
CONTENT = os.path.join(ROOT, 'content')


class MapGenerator(unittest.TestCase):
    def test_writes_the_shipped_maps(self):
        out = os.path.abspath('maps_out')
        shutil.rmtree(out, ignore_errors=True)
        os.makedirs(out)
        run = subprocess.run([sys.executable, os.path.join(ROOT, 'tools', 'maps', 'gen.py'), out],
                             capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, run.stderr)
        for sub in ('maps', 'tiles'):
            shipped = sorted(f for f in os.listdir(os.path.join(CONTENT, sub)) if f.endswith(('.json', '.tsj', '.png')))
            written = sorted(f for f in os.listdir(os.path.join(out, sub)) if f.endswith(('.json', '.tsj', '.png')))
            self.assertEqual(written, shipped, sub)
            _, differ, errors = filecmp.cmpfiles(os.path.join(CONTENT, sub), os.path.join(out, sub), shipped,
                                                 shallow=False)
            self.assertEqual(differ + errors, [], '%s: regenerate with python3 tools/maps/gen.py' % sub)
        shutil.rmtree(out, ignore_errors=True)


if __name__ == '__main__':
    unittest.main()
