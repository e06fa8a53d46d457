"""Tiny RGBA picture with a PNG writer (zlib + struct, no other library)."""
import struct
import zlib


class Image:
    def __init__(self, w, h, fill=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.px = [list(fill) for _ in range(w * h)]

    def get(self, x, y):
        return self.px[y * self.w + x]

    def put(self, x, y, c):
        """Alpha-blends colour c (r, g, b[, a]) over the pixel."""
        if not (0 <= x < self.w and 0 <= y < self.h):
            return
        if len(c) == 3:
            c = (c[0], c[1], c[2], 255)
        p = self.px[y * self.w + x]
        a = c[3] / 255.0
        if a >= 1.0 or p[3] == 0:
            if a > 0:
                self.px[y * self.w + x] = [int(c[0]), int(c[1]), int(c[2]), max(int(c[3]), p[3])]
            return
        out_a = a + p[3] / 255.0 * (1 - a)
        for k in range(3):
            p[k] = int((c[k] * a + p[k] * (p[3] / 255.0) * (1 - a)) / out_a)
        p[3] = int(out_a * 255)

    def rect(self, x0, y0, w, h, c):
        for y in range(y0, y0 + h):
            for x in range(x0, x0 + w):
                self.put(x, y, c)

    def ellipse(self, cx, cy, rx, ry, c):
        for y in range(int(cy - ry) - 1, int(cy + ry) + 2):
            for x in range(int(cx - rx) - 1, int(cx + rx) + 2):
                dx, dy = (x + 0.5 - cx) / rx, (y + 0.5 - cy) / ry
                if dx * dx + dy * dy <= 1.0:
                    self.put(x, y, c)

    def save(self, path):
        raw = bytearray()
        for y in range(self.h):
            raw.append(0)
            for x in range(self.w):
                raw.extend(bytes(max(0, min(255, v)) for v in self.px[y * self.w + x]))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        png = b"\x89PNG\r\n\x1a\n"
        png += chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
        png += chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(png)


def shade(c, k):
    """Colour c made lighter (k > 0) or darker (k < 0), k in -1..1."""
    if k >= 0:
        return tuple(int(v + (255 - v) * k) for v in c[:3]) + tuple(c[3:])
    return tuple(int(v * (1 + k)) for v in c[:3]) + tuple(c[3:])


def mix(a, b, t):
    return tuple(int(a[k] + (b[k] - a[k]) * t) for k in range(3))
