#!/usr/bin/env python3
"""The headless driver steered over a pipe, as another program would: each answer is read before the next
command is sent, so the driver must flush after every command. Then calls with arguments outside their
operation's range are refused with "error: line N: ..." and the game is left standing.

usage: driver_pipe.py YOIMACHI (run in the test's own working folder)"""
import os
import select
import subprocess
import sys
import unittest

BIN = None
TIMEOUT = 20  # seconds for one answer; a driver that holds its output back never answers


def start(name, script='-'):
    save = os.path.join(os.getcwd(), name + '.db')
    return subprocess.Popen([BIN, '--headless', '--script', script, '--save', save, '--fresh',
                             '--today', '2026-12-23', '--seed', '1'],
                            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            env=dict(os.environ, SDL_VIDEODRIVER='dummy', SDL_AUDIODRIVER='dummy'))


def answer(p):
    """One line of the driver's output, or a failure when none comes while the driver keeps running."""
    ready, _, _ = select.select([p.stdout], [], [], TIMEOUT)
    if not ready:
        raise AssertionError('no answer within %d s: the driver holds its output back' % TIMEOUT)
    return p.stdout.readline().decode('utf-8').rstrip('\n')


def send(to, line):
    to.write((line + '\n').encode('utf-8'))
    to.flush()


class OverAPipe(unittest.TestCase):
    def steer(self, p, to):
        send(to, 'scene main')
        send(to, 'get main.money')
        first = answer(p)
        self.assertTrue(first.startswith('main.money = '), first)
        # The next command depends on the answer just read, as a steering program's would.
        money = float(first.split(' = ')[1])
        send(to, 'set main.money %g' % (money + 5))
        send(to, 'get main.money')
        self.assertEqual(answer(p), 'main.money = %g' % (money + 5))
        send(to, 'names main.money')
        self.assertEqual(answer(p), 'main.money')
        send(to, 'call clock.today')
        self.assertEqual(answer(p), '20261223')
        to.close()
        self.assertEqual(p.wait(TIMEOUT), 0, p.stderr.read().decode('utf-8'))

    def run_steered(self, name, script, commands):
        p = start(name, script)
        try:
            with commands(p) as to:
                self.steer(p, to)
        finally:
            if p.poll() is None:
                p.kill()
                p.wait()
            for f in (p.stdin, p.stdout, p.stderr):
                f.close()

    def test_over_standard_input(self):
        self.run_steered('pipe', '-', lambda p: p.stdin)

    def test_over_a_named_pipe(self):
        # A script file that is a pipe: nothing ties the driver's output to its reading.
        fifo = os.path.join(os.getcwd(), 'commands.fifo')
        if os.path.exists(fifo):
            os.remove(fifo)
        os.mkfifo(fifo)
        self.addCleanup(os.remove, fifo)
        self.run_steered('fifo', fifo, lambda p: open(fifo, 'wb'))


class RefusedCalls(unittest.TestCase):
    # (line, the error it gets): each is refused before the operation runs (or the field is set)
    CASES = [
        ('call text.questclear 2147483647', 'error: line 2: text.questclear: SLOT 2147483647 is not 1..5'),
        ('call charaste.enemyon2 1000 -1 ""', 'error: line 2: charaste.enemyon2: 3 arguments, it takes 2'),
        ('call charaste.enemyon2 1000 -1', 'error: line 2: charaste.enemyon2: QUEST -1 is not 0..199'),
        ('call main.spellon 900 1', 'error: line 2: main.spellon: CARD 900 is not 0..899'),
        ('call main.joutaihuyo 1 1 2147483647 2 1 1', 'error: line 2: main.joutaihuyo: CODE 2147483647 is not 1..29'),
        ('call main.maptrans 301 0 0', 'error: line 2: main.maptrans: MAP 301 is not 1..300'),
        ('call main.maptrans 1 nan 0', 'error: line 2: main.maptrans: X: not a finite number: nan'),
        ('call main.clvset', 'error: line 2: main.clvset: missing argument 1 (CHARACTER); usage: call main.clvset CHARACTER'),
        # what the save could not hold or read back is refused too, naming the field and its range
        ('set main.money nan', 'error: line 2: main.money: nan is not 0..1e+15 (what the save can hold)'),
        ('set main.money -inf', 'error: line 2: main.money: -inf is not 0..1e+15 (what the save can hold)'),
        ('set main.money 99999999999999999', 'error: line 2: main.money: 99999999999999999 is not 0..1e+15 (what the save can hold)'),
        ('set main.coin 2147483648', 'error: line 2: main.coin: 2147483648 is not 0..999999999 (what the save can hold)'),
        ('set main.dquestc[3] -1', 'error: line 2: main.dquestc[3]: -1 is not 0..999999999 (what the save can hold)'),
        ('set main.cnhp[1] inf', 'error: line 2: main.cnhp[1]: inf is not -3.4028235e+38..3.4028235e+38 (what the save can hold)'),
        ('set main.chp[1] nan', 'error: line 2: main.chp: not a finite number: nan'),
    ]

    def test_out_of_range_calls_are_refused(self):
        for line, want in self.CASES:
            with self.subTest(line=line):
                p = start('refused')
                out, err = p.communicate(('scene main\n' + line + '\nget main.money\n').encode('utf-8'), TIMEOUT)
                self.assertEqual(p.returncode, 1, err)
                self.assertTrue(err.decode('utf-8').startswith(want + ';') or err.decode('utf-8') == want + '\n',
                                err.decode('utf-8'))
                self.assertEqual(out, b'')  # nothing after the refused line ran


if __name__ == '__main__':
    if len(sys.argv) < 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        sys.exit(2)
    BIN = sys.argv.pop(1)
    unittest.main()
