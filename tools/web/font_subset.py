#!/usr/bin/python3
"""The page's Japanese font: the system's Noto Sans CJK JP cut down to every character that the content and the
code hold (and printable ASCII), with fontTools' subsetter. Then the check: every character of every text is in
the subset, or the build fails naming the character and the first file that holds it.
  font_subset.py FONT OUT.otf ROOT     (ROOT: the source tree; its content/ and src/ are read)"""
import pathlib
import subprocess
import sys

from fontTools.ttLib import TTFont

TEXT_SUFFIXES = {".json", ".txt", ".tsv", ".csv", ".md", ".yoi", ".cpp", ".h", ".tmx", ".ini", ".html"}


def texts(root):
    for folder in ("content", "src"):
        for p in sorted((root / folder).rglob("*")):
            if p.is_file() and p.suffix in TEXT_SUFFIXES:
                try:
                    yield p, p.read_text(encoding="utf-8")
                except UnicodeDecodeError:
                    continue


def main():
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    font, out, root = sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
    where = {}
    for p, t in texts(root):
        for ch in t:
            if ord(ch) >= 0x20 and ch not in where:
                where[ch] = p
    chars = set(where) | {chr(c) for c in range(0x20, 0x7F)}
    out.parent.mkdir(parents=True, exist_ok=True)
    codes = ",".join("U+%04X" % ord(c) for c in sorted(chars))
    # the default layout features (SDL_ttf shapes with HarfBuzz: the Latin letters' kerning) and the hints
    # kept, so the glyphs fall as the desktop's full face places them
    subprocess.run(["pyftsubset", font, "--font-number=0", "--unicodes=" + codes, "--output-file=" + str(out)],
                   check=True,
                   stderr=subprocess.DEVNULL)
    cmap = TTFont(str(out)).getBestCmap()
    missing = sorted(c for c in where if ord(c) not in cmap and not c.isspace() and ord(c) not in (0xFE0F, 0x200B))
    if missing:
        for c in missing[:20]:
            print("font_subset: U+%04X %r (in %s) is not in the font" % (ord(c), c, where[c].relative_to(root)),
                  file=sys.stderr)
        print("font_subset: %d character(s) the page could not draw" % len(missing), file=sys.stderr)
        return 1
    print("font_subset: %d characters, %d bytes" % (len(cmap), out.stat().st_size))
    return 0


if __name__ == "__main__":
    sys.exit(main())
