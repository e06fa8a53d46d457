#!/usr/bin/env python3
"""Writes on a full disk fail: --gallery, a script's screenshot, --record and --simulate --campaign-save each
exit non-zero naming the file, and leave no half-written file under its final name. The disk is a small
tmpfs in mounts of the test's own (a user namespace); a machine that allows none skips (exit 77).

usage: full_disk.py YOIMACHI SOURCE_TREE (run in the test's own working folder)"""
import os
import pathlib
import shutil
import subprocess
import sys

SKIPPED = 77


def mount_disk(disk, size):
    disk.mkdir(parents=True, exist_ok=True)
    return subprocess.run(['mount', '-t', 'tmpfs', '-o', 'size=' + size, 'none', str(disk)]).returncode == 0


def whole_png(path):
    data = path.read_bytes()
    return data.startswith(b'\x89PNG') and data.endswith(b'IEND\xaeB`\x82')


def inside(game, src, work):
    env = dict(os.environ, SDL_VIDEODRIVER='dummy', SDL_AUDIODRIVER='dummy')
    failures = []

    def case(name, size, args, final, stdin=None):
        disk = work / name
        if not mount_disk(disk, size):
            print('cannot mount a tmpfs here: skipped')
            sys.exit(SKIPPED)
        try:
            run = subprocess.run([game] + [a.replace('DISK', str(disk)) for a in args], input=stdin, env=env,
                                 capture_output=True, text=True, timeout=300)
            said = run.stderr
            if run.returncode == 0:
                failures.append(f'{name}: exit 0 on a full disk; stderr {said!r}')
            if str(disk) not in said:
                failures.append(f'{name}: the message names no file on the disk: {said!r}')
            for f in final(disk):
                failures.append(f'{name}: {f}')
        finally:
            subprocess.run(['umount', str(disk)])

    def no_half_pngs(disk):
        return [f'{p} is not a whole picture' for p in disk.rglob('*.png') if not whole_png(p)]

    case('gallery', '256k', ['--gallery', 'DISK/g', '--tour', str(src / 'tests/tour/gallery_tour.yoi')], no_half_pngs)
    case('screenshot', '32k', ['--headless', '--script', '-', '--today', '2026-12-23'],
         lambda d: [f'{p} was left' for p in d.rglob('*')] + no_half_pngs(d),
         stdin='scene title\nframes 1\nscreenshot DISK/shot.png\n'.replace('DISK', str(work / 'screenshot')))
    case('record', '32k', ['--headless', '--script', '-', '--today', '2026-12-23', '--record', 'DISK/run.rec'],
         lambda d: [f'{p} was left' for p in d.rglob('*')], stdin='scene main\nframes 3000\n')
    case('campaign', '16k', ['--simulate', '--campaign', '1', '--campaign-save', 'DISK/c.db'],
         lambda d: [f'{p} was left' for p in d.rglob('*')])
    for f in failures:
        print(f)
    return 1 if failures else 0


def main():
    if len(sys.argv) < 3:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    game, src = sys.argv[1], pathlib.Path(sys.argv[2])
    work = pathlib.Path.cwd() / 'full-disk'
    if len(sys.argv) > 3 and sys.argv[3] == '--inside':
        return inside(game, src, work)
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    unshare = shutil.which('unshare')
    if not unshare or subprocess.run([unshare, '-rm', 'true'], capture_output=True).returncode != 0:
        print('no private mounts here (unshare -rm): skipped')
        return SKIPPED
    return subprocess.run([unshare, '-rm', sys.executable, __file__, game, str(src), '--inside']).returncode


if __name__ == '__main__':
    sys.exit(main())
