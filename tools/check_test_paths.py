#!/usr/bin/env python3
"""The test-path check: every test writes only inside its own folder under the build directory. Fails,
naming file and line, when a driver script under TESTS/scripts names an absolute path or one that climbs
out of its folder (..), or when a test source under TESTS reaches for the machine's temp folder.

usage: check_test_paths.py TESTS_DIR"""
import os
import re
import sys

# The driver's words: "quoted texts" keep their spaces; a # at the start of a word starts a comment.
WORD = re.compile(r'"(?:[^"\\]|\\.)*"|[^\s"]+')
# What a test program may not use to find a place to write.
TEMP = re.compile(r'temp_directory_path|tmpnam|"/tmp\b|\'/tmp\b|getenv\("(TMPDIR|HOME)"\)|gettempdir|'
                  r'mk[sd]temp\((?![^)]*dir=)')


def words(line):
    out = []
    for m in WORD.finditer(line):
        w = m.group(0)
        if w.startswith("#"):
            break
        out.append(w[1:-1] if w.startswith('"') else w)
    return out


def climbs_or_absolute(word):
    """Why a word that is used as a path leaves the script's folder, or None."""
    if word.startswith(("/", "~")) and len(word) > 1:
        return "an absolute path"
    parts = re.split(r"[/\\]", word)
    if ".." in parts:
        return "a path that climbs out of the test's folder"
    return None


def check_script(path, rel, problems):
    with open(path, encoding="utf-8", errors="replace") as f:
        for n, line in enumerate(f, 1):
            w = words(line)
            if not w:
                continue
            # The screenshot's file is a path; elsewhere only a word that looks like one is (a control's
            # text such as "メニュー/セーブ" is not).
            candidates = w[1:2] if w[0] == "screenshot" else [x for x in w[1:] if x.startswith(("/", "~")) or ".." in x]
            for c in candidates:
                why = climbs_or_absolute(c)
                if why:
                    problems.append(f"{rel}:{n}: {why}: {c} (write inside the test's own folder: a relative path)")


def check_source(path, rel, problems):
    with open(path, encoding="utf-8", errors="replace") as f:
        for n, line in enumerate(f, 1):
            m = TEMP.search(line)
            if m:
                problems.append(f"{rel}:{n}: the machine's temp or home folder ({m.group(0)}); "
                                "use support::workDir() or the test's working folder")


def main(argv):
    if len(argv) != 2 or not os.path.isdir(argv[1]):
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    tests = argv[1]
    problems = []
    for root, _, files in os.walk(tests):
        for name in sorted(files):
            path = os.path.join(root, name)
            rel = os.path.relpath(path, os.path.dirname(os.path.abspath(tests)))
            if name.endswith(".yoi"):
                check_script(path, rel, problems)
            elif name.endswith((".cpp", ".h", ".py")):
                check_source(path, rel, problems)
    for p in problems:
        print(p)
    if problems:
        return 1
    print("test paths OK")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
