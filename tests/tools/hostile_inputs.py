#!/usr/bin/env python3
"""Files from strangers as settings, script and recording: a pipe, /dev/zero and a 100 MB file are each
refused with a message naming the file, or read only up to the stated bound; every run returns.

usage: hostile_inputs.py YOIMACHI (run in the test's own working folder)"""
import os
import pathlib
import shutil
import subprocess
import sys
import threading
import unittest

BIN = None
SAFETY = 120  # seconds: a run that hangs fails instead of blocking the suite (no timing is tested)
ENV = dict(os.environ, SDL_VIDEODRIVER='dummy', SDL_AUDIODRIVER='dummy')


def run(args, stdin=None):
    return subprocess.run([BIN] + args, stdin=stdin, capture_output=True, text=True, timeout=SAFETY, env=ENV)


class Inputs(unittest.TestCase):
    def setUp(self):
        self.dir = pathlib.Path.cwd() / ('inputs_' + self._testMethodName)
        shutil.rmtree(self.dir, ignore_errors=True)
        self.dir.mkdir()
        self.fifo = self.dir / 'pipe'
        os.mkfifo(self.fifo)
        self.big = self.dir / 'big'
        with open(self.big, 'wb') as f:
            f.truncate(100 << 20)
        self.script = self.dir / 'ok.yoi'
        self.script.write_text('scene title\nframes 1\n')
        self.addCleanup(shutil.rmtree, self.dir, True)

    def test_settings(self):
        for path, says in ((self.fifo, 'is not a regular file'), ('/dev/zero', 'is not a regular file'),
                           (self.big, 'is larger than 1 MiB')):
            with self.subTest(settings=str(path)):
                r = run(['--headless', '--settings', str(path), '--script', str(self.script)])
                self.assertEqual(r.returncode, 0, r.stderr)
                self.assertIn(f'settings: {path} {says}', r.stderr)
                self.assertLessEqual(len(r.stderr.splitlines()), 3, r.stderr)
        self.assertEqual(self.big.stat().st_size, 100 << 20)

    def test_script(self):
        for path, says in (('/dev/zero', 'is not a regular file'), (self.big, 'is larger than 64 MiB')):
            with self.subTest(script=str(path)):
                r = run(['--headless', '--script', str(path)])
                self.assertEqual(r.returncode, 1, r.stderr)
                self.assertIn(f'the script {path} {says}', r.stderr)
        with open('/dev/zero', 'rb') as zero:
            r = run(['--headless', '--script', '-'], stdin=zero)
        self.assertEqual(r.returncode, 1, r.stderr)
        self.assertIn('error: line 1: longer than 1 MiB', r.stderr)

        # A named pipe is read as it comes; a writer sending bytes without end gets the line refused.
        def write_forever():
            try:
                with open(self.fifo, 'wb') as w:
                    while True:
                        w.write(b'x' * 65536)
            except (BrokenPipeError, OSError):
                pass
        t = threading.Thread(target=write_forever, daemon=True)
        t.start()
        r = run(['--headless', '--script', str(self.fifo)])
        self.assertEqual(r.returncode, 1, r.stderr)
        self.assertIn('error: line 1: longer than 1 MiB', r.stderr)

    def test_recording(self):
        for path, says in ((self.fifo, 'is not a regular file'), ('/dev/zero', 'is not a regular file'),
                           (self.big, ':1: the last line has no line end')):
            with self.subTest(recording=str(path)):
                r = run(['--headless', '--replay', str(path)])
                self.assertEqual(r.returncode, 2, r.stderr)
                self.assertIn(says, r.stderr)
                self.assertIn(str(path), r.stderr)


if __name__ == '__main__':
    if len(sys.argv) < 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        sys.exit(2)
    BIN = sys.argv.pop(1)
    unittest.main()
