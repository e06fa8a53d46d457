#!/usr/bin/env python3
"""A map edited by hand as the maps' README says (a prop moved into the "hand" layer, a pickup added
there) passes the content check and survives the next generator run.

    python3 tests/tools/hand_edits.py PATH/TO/yoimachi     (writes ./content_hand in the working folder)
"""
import json
import os
import shutil
import subprocess
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))


def main(program):
    scratch = os.path.abspath('content_hand')
    shutil.rmtree(scratch, ignore_errors=True)
    shutil.copytree(os.path.join(ROOT, 'content'), scratch)
    path = os.path.join(scratch, 'maps', 'map003.json')
    with open(path, encoding='utf-8') as f:
        m = json.load(f)
    objects = [o for l in m['layers'] if l['type'] == 'objectgroup' for o in l['objects']]
    pouch = next(o for o in objects if o['type'] == 'itemdrop' and 'properties' not in o)
    moved = dict(pouch, x=pouch['x'] + 32)  # one tile to the east
    added = dict(pouch, name='a pouch by the path', y=pouch['y'] - 32)
    # as Tiled saves it: another layer, indented JSON
    m['layers'].append({'type': 'objectgroup', 'id': m['nextlayerid'], 'name': 'hand', 'draworder': 'topdown',
                        'opacity': 1, 'visible': True, 'x': 0, 'y': 0, 'objects': [moved, added]})
    m['nextlayerid'] += 1
    with open(path, 'w', encoding='utf-8') as f:
        json.dump(m, f, ensure_ascii=False, indent=1)

    def check(when):
        run = subprocess.run([program, '--check-content', scratch], capture_output=True, text=True)
        if run.returncode != 0 or 'content OK' not in run.stdout:
            sys.exit('%s: the content check fails:\n%s%s' % (when, run.stdout, run.stderr))

    check('after the hand edit')
    gen = subprocess.run([sys.executable, os.path.join(ROOT, 'tools', 'maps', 'gen.py'), scratch],
                         capture_output=True, text=True)
    if gen.returncode != 0:
        sys.exit('the generator fails: ' + gen.stderr)
    with open(path, encoding='utf-8') as f:
        after = json.load(f)
    hand = [l for l in after['layers'] if l['name'] == 'hand']
    if len(hand) != 1:
        sys.exit('the hand layer did not survive the generator run')
    names = [o['name'] for o in hand[0]['objects']]
    if names != [moved['name'], added['name']]:
        sys.exit('the hand layer holds %s' % names)
    generated = [o for l in after['layers'] if l['type'] == 'objectgroup' and l['name'] != 'hand' for o in l['objects']]
    if any(o['name'] == moved['name'] for o in generated):
        sys.exit('the moved prop is also still where the generator put it')
    if (hand[0]['objects'][0]['x'], hand[0]['objects'][0]['y']) != (moved['x'], moved['y']):
        sys.exit('the moved prop went back')
    ids = [o['id'] for l in after['layers'] if l['type'] == 'objectgroup' for o in l['objects']]
    if len(ids) != len(set(ids)):
        sys.exit('object ids repeat')
    check('after the generator run')
    shutil.rmtree(scratch, ignore_errors=True)
    print('hand edits kept: ' + ', '.join(names))


if __name__ == '__main__':
    if len(sys.argv) != 2:
        sys.exit('usage: hand_edits.py PROGRAM')
    main(sys.argv[1])
