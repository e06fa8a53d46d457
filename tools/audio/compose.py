#!/usr/bin/env python3
"""Composes the game's looping tunes (field, dungeon, battle, title) and writes them as WAV.

Each tune is a short phrase structure over a Japanese-flavoured scale: a plucked lead
(Karplus-Strong), a soft pad and, for battle, a drum pulse. Deterministic: the same seed
gives the same tune. Run: python3 tools/audio/compose.py /tmp, then oggenc -q 2 each WAV into content/audio/.
"""
import math
import random
import struct
import sys
import wave

RATE = 22050


def pluck(freq, dur, rng, bright=0.5):
    n = int(RATE * dur)
    period = max(2, int(RATE / freq))
    buf = [rng.uniform(-1, 1) for _ in range(period)]
    out = []
    decay = 0.996 - 0.004 * (1 - bright)
    for i in range(n):
        v = buf[i % period]
        nxt = buf[(i + 1) % period]
        buf[i % period] = decay * 0.5 * (v + nxt)
        out.append(v)
    return out


def pad(freq, dur, vol):
    n = int(RATE * dur)
    out = []
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / 0.4) * min(1.0, (dur - t) / 0.4)
        v = (math.sin(2 * math.pi * freq * t) + 0.4 * math.sin(2 * math.pi * freq * 2.005 * t)
             + 0.2 * math.sin(2 * math.pi * freq * 0.5 * t))
        out.append(vol * env * v / 1.6)
    return out


def drum(dur, tone, vol, rng):
    n = int(RATE * dur)
    out = []
    for i in range(n):
        t = i / RATE
        env = math.exp(-t * 18)
        f = tone * (1 + 2 * math.exp(-t * 40))
        out.append(vol * env * (0.8 * math.sin(2 * math.pi * f * t) + 0.2 * rng.uniform(-1, 1)))
    return out


def mix(track, part, start):
    i0 = int(start * RATE)
    if len(track) < i0 + len(part):
        track.extend([0.0] * (i0 + len(part) - len(track)))
    for k, v in enumerate(part):
        track[i0 + k] += v


def note(base, degree, scale):
    octave, step = divmod(degree, len(scale))
    return base * 2 ** (octave + scale[step] / 12)


def compose(name, seed, base, scale, bpm, bars, chords, lead_vol, drums=False, bright=0.5):
    rng = random.Random(seed)
    beat = 60 / bpm
    track = []
    # A motif of two bars, answered and varied: gives the loop a shape instead of a random walk.
    motif = []
    deg = 7
    for _ in range(8):
        deg = max(3, min(12, deg + rng.choice([-2, -1, -1, 0, 1, 1, 2, 3])))
        motif.append((deg, rng.choice([0.5, 0.5, 1, 1, 1.5])))
    t = 0.0
    for bar in range(bars):
        chord = chords[bar % len(chords)]
        for c in chord:
            mix(track, pad(note(base / 2, c, scale), beat * 4, 0.10), t)
        phrase = motif if bar % 4 < 2 else [(d + rng.choice([-1, 0, 1, 2]), l) for d, l in motif]
        tt = t
        for d, length in phrase[(bar % 2) * 4:(bar % 2) * 4 + 4]:
            if tt >= t + beat * 4:
                break
            f = note(base, d, scale)
            p = pluck(f, min(length * beat * 1.6, 2.0), rng, bright)
            mix(track, [lead_vol * v for v in p], tt)
            tt += length * beat
        if drums:
            for k in range(8):
                mix(track, drum(beat / 2, 70 if k % 4 == 0 else 140, 0.35 if k % 4 == 0 else 0.18, rng), t + k * beat / 2)
        t += beat * 4
    total = int(t * RATE)
    track = track[:total] + [0.0] * max(0, total - len(track))
    peak = max(1e-6, max(abs(v) for v in track))
    return [v / peak * 0.8 for v in track]


def write(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, v)) * 32000)) for v in samples))


# Scales in semitones: a bright yo-style pentatonic and a darker in-style one.
YO = [0, 2, 5, 7, 9]
IN = [0, 1, 5, 7, 8]

TUNES = {
    "field": dict(seed=11, base=392.0, scale=YO, bpm=84, bars=12, chords=[[0, 2, 4], [3, 5, 7], [1, 3, 5], [0, 2, 4]], lead_vol=0.9),
    "dungeon": dict(seed=23, base=293.7, scale=IN, bpm=70, bars=10, chords=[[0, 2], [1, 3], [0, 3], [2, 4]], lead_vol=0.8, bright=0.2),
    "battle": dict(seed=37, base=329.6, scale=IN, bpm=138, bars=16, chords=[[0, 2, 4], [1, 3], [0, 2, 4], [3, 5]], lead_vol=0.9, drums=True, bright=0.8),
    "title": dict(seed=5, base=440.0, scale=YO, bpm=66, bars=8, chords=[[0, 2, 4], [2, 4, 6], [3, 5, 7], [1, 3, 5]], lead_vol=0.8),
}

if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    for name, tune in TUNES.items():
        write(f"{out}/{name}.wav", compose(name, **tune))
        print(name)
