#!/usr/bin/env python3
"""The cast's faces: any two of the 149 differ in at least two of face shape, eyes, hair silhouette and
palette, and the check itself catches a pair that does not.

    python3 -m unittest discover -s tests/tools -p 'test_*.py'
"""
import os
import sys
import unittest

sys.dont_write_bytecode = True
ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
sys.path.insert(0, os.path.join(ROOT, 'tools', 'roster'))

import cast as C  # noqa: E402
import faces as F  # noqa: E402


class Faces(unittest.TestCase):
    def test_every_two_of_the_cast_stand_apart(self):
        looks = F.build_looks(C.CAST)
        self.assertEqual(sorted(looks), list(range(1, 150)))
        self.assertEqual(F.check_distinct(looks), [])
        # and no two share all four at once
        keys = [F.groups(lk) for lk in looks.values()]
        self.assertEqual(len(set(keys)), len(keys))

    def test_the_check_names_a_pair_alike(self):
        looks = F.build_looks(C.CAST)
        twin = dict(looks[5])
        twin['cloth'] = (twin['cloth'] + 1) % 12  # only the palette differs: one group of four
        looks[150] = twin
        self.assertIn((5, 150), F.check_distinct(looks))

    def test_features_spread_over_the_cast(self):
        looks = F.build_looks(C.CAST).values()
        for what, kinds in (('face', F.FACES), ('eyes', F.EYE_SHAPES), ('parting', F.PARTINGS),
                            ('brows', F.BROWS), ('nose', F.NOSES)):
            used = {lk[what] for lk in looks}
            self.assertEqual(used, set(kinds), what)


if __name__ == '__main__':
    unittest.main()
