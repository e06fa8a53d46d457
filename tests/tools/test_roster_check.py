#!/usr/bin/env python3
"""The roster checker: attribute names in spell texts and portrait backgrounds.

    python3 -m unittest discover -s tests/tools -p 'test_*.py'
"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True
ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
ROSTER = os.path.join(ROOT, 'tools', 'roster')
CONTENT = os.path.join(ROOT, 'content')
sys.path.insert(0, ROSTER)

import check as K  # noqa: E402
import lists as L  # noqa: E402

NAMES = {1: '水', 2: '木', 3: '火', 4: '土', 5: '金'}


class AttributeWords(unittest.TestCase):
    # (spell, text, what the problem says, or None when the text is sound)
    CASES = [
        (342, '土属性の敵を狙うとき攻撃力が上がる。上昇量', None),            # slayer of attribute 4
        (342, '金属性の敵を狙うとき攻撃力が上がる。上昇量', 'names 金属性 but its rule tests 土 (4)'),
        (342, '紅属性の敵を狙うとき攻撃力が上がる。上昇量', "'紅属性', which is not in"),
        (342, '敵を狙うとき攻撃力が上がる。上昇量', 'tests 土 (4) but the text does not name it'),
        (414, '仲間にいると、土属性の味方の全能力が上がる。上昇量', None),      # synergy of attribute 4
        (414, '仲間にいると、金属性の味方の全能力が上がる。上昇量', 'names 金属性'),
        (787, '守りを貫く一撃。水・火属性の敵に特に強い。威力', None),          # keen on 1 and 3
        (787, '守りを貫く一撃。火・水属性の敵に特に強い。威力', None),
        (787, '守りを貫く一撃。水属性の敵に特に強い。威力', 'tests 火 (3) but'),
        (787, '守りを貫く一撃。水・木属性の敵に特に強い。威力', 'names 木属性 but its rule tests 水 (1)・火 (3)'),
        (521, '戦いの間、敵全体の能力を下げ、土属性の敵にはさらに効く。低下量', None),
        (233, '戦いの間、金属性の敵の能力を下げる。低下量', 'names 金属性 but its rule tests 土 (4)'),
        (1, '敵単体に鈴の一撃を見舞う。威力', None),                            # tests no attribute
        (1, '火属性の敵単体に鈴の一撃を見舞う。威力', 'names 火属性 but its rule tests no attribute'),
        (1, '紅蓮の炎で敵単体を打つ。威力', None),                              # a colour word is no attribute
    ]

    def test_cases(self):
        for s, text, want in self.CASES:
            with self.subTest(spell=s, text=text):
                got = K.attribute_problems(s, text, NAMES)
                if want is None:
                    self.assertEqual(got, [])
                else:
                    self.assertEqual(len(got), 1, got)
                    self.assertIn(want, got[0])

    def test_every_rule_that_tests_an_attribute_is_known(self):
        # slayers, synergies, attribute strikes and the attribute-4 debuffs
        for s in (310, 342, 497, 690, 234, 414, 522, 796, 787, 788, 789, 790, 233, 329, 521):
            self.assertTrue(L.attribute_tests(s), s)
        self.assertEqual(L.attribute_tests(787), {1, 3})


class TemplateWords(unittest.TestCase):
    # (text, the refused pair it holds, or None)
    CASES = [
        ('敵単体に体育館の一撃を見舞う。威力', ('体育館', '一撃')),
        ('体育館のにらみ', None),                  # a room may glare, it cannot strike
        ('猿知恵の加護', ('猿知恵', '加護')),
        ('尾の鐘', ('尾', '鐘')),
        ('泥の鐘', ('泥', '鐘')),
        ('一閃の嵐を巻き起こし敵全体を襲う。威力', ('一閃', '嵐')),
        ('白い手打ち', ('白い手', '打ち')),
        ('手鞠の跳ね返し', None),
        ('鐘鳴りの嵐', None),
        # a motif's class refuses endings it cannot carry
        ('よもぎの威圧', ('よもぎ', '威圧')),        # a soothing herb
        ('鉄棒通し', ('鉄棒', '通し')),              # a blunt thing pierces nothing
        ('爪痕の手当て', ('爪痕', '手当て')),        # a wound heals nothing
        ('岩風呂の腕前', ('岩風呂', '腕前')),        # a bath has no skill
        ('清流の温もり', ('清流', '温もり')),
        ('手鞠の一閃', ('手鞠', '一閃')),
        ('木登りの腕前', None),
    ]

    def test_cases(self):
        for text, want in self.CASES:
            with self.subTest(text=text):
                self.assertEqual(L.refused_pair(text), want)


class WholeContent(unittest.TestCase):
    """The checker run as a program, on the shipped content and on a copy with one fault."""

    def run_check(self, content):
        return subprocess.run([sys.executable, os.path.join(ROSTER, 'check.py'), content],
                              capture_output=True, text=True, encoding='utf-8')

    def copy_content(self):
        tmp = tempfile.mkdtemp(prefix='roster_check_', dir=os.getcwd())  # the test's own folder
        self.addCleanup(shutil.rmtree, tmp)
        shutil.copytree(os.path.join(CONTENT, 'tables'), os.path.join(tmp, 'tables'))
        shutil.copytree(os.path.join(CONTENT, 'icons'), os.path.join(tmp, 'icons'))
        shutil.copytree(os.path.join(CONTENT, 'portraits'), os.path.join(tmp, 'portraits'))
        return tmp

    def test_shipped_content_passes(self):
        r = self.run_check(CONTENT)
        self.assertEqual(r.returncode, 0, r.stdout)

    def test_a_wrong_attribute_name_fails_with_its_line(self):
        tmp = self.copy_content()
        path = os.path.join(tmp, 'tables', 'spells.tsv')
        with open(path, encoding='utf-8') as f:
            lines = f.read().split('\n')
        row = next(i for i, l in enumerate(lines) if l.startswith('342\t'))
        self.assertIn('土属性', lines[row])
        lines[row] = lines[row].replace('土属性', '金属性')
        with open(path, 'w', encoding='utf-8', newline='\n') as f:
            f.write('\n'.join(lines))
        r = self.run_check(tmp)
        self.assertEqual(r.returncode, 1)
        self.assertIn('tables/spells.tsv:%d: spell 342 names 金属性 but its rule tests 土 (4)' % (row + 1), r.stdout)

    def edit_row(self, tmp, table, row_id, cell, text):
        path = os.path.join(tmp, 'tables', table)
        with open(path, encoding='utf-8') as f:
            lines = f.read().split('\n')
        row = next(i for i, l in enumerate(lines) if l.startswith('%d\t' % row_id))
        cells = lines[row].split('\t')
        cells[cell] = text
        lines[row] = '\t'.join(cells)
        with open(path, 'w', encoding='utf-8', newline='\n') as f:
            f.write('\n'.join(lines))
        return row + 1

    def test_a_text_from_a_refused_word_pair_fails_with_its_line(self):
        tmp = self.copy_content()
        spell = self.edit_row(tmp, 'spells.tsv', 439, 2, '敵単体に体育館の一撃を見舞う。威力')
        enemy = self.edit_row(tmp, 'enemy_spells.tsv', 104, 1, '尾の鐘')
        r = self.run_check(tmp)
        self.assertEqual(r.returncode, 1)
        self.assertIn("tables/spells.tsv:%d: spell 439 '敵単体に体育館の一撃を見舞う。威力' reads as template output: "
                      "体育館 does not go with 一撃" % spell, r.stdout)
        self.assertIn("tables/enemy_spells.tsv:%d: enemy spell 104 '尾の鐘' reads as template output" % enemy, r.stdout)
        self.assertIn('2 problem(s)', r.stdout)

    def test_a_portrait_in_another_attributes_colour_fails(self):
        tmp = self.copy_content()
        # character 2 is attribute 1 (水); give it the portrait of character 3 (火)
        shutil.copyfile(os.path.join(tmp, 'portraits', 'c003.png'), os.path.join(tmp, 'portraits', 'c002.png'))
        r = self.run_check(tmp)
        self.assertEqual(r.returncode, 1)
        self.assertIn("tables/characters.tsv:3: portrait 'portraits/c002.png' has a 火 (3) background "
                      "but the character is 水 (1)", r.stdout)


if __name__ == '__main__':
    unittest.main()
