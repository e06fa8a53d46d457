#!/usr/bin/env python3
"""Composes the game's looping tunes (field, dungeon, battle, title) and its sound effects, as WAV.

Each tune is a short phrase structure over a Japanese-flavoured scale: a plucked lead
(Karplus-Strong), a soft pad and, for battle, a drum pulse. The effects are built from the
same plucks, bells, thumps and noise. Deterministic: the same seed gives the same sound.

    python3 tools/audio/compose.py OUT            tunes: OUT/field.wav ..
    python3 tools/audio/compose.py effects OUT    effects: OUT/hit.wav ..

then `sox X.wav X.ogg` each tune into content/audio/ and each effect into content/audio/sfx/.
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

# --- sound effects: short, dry, each one its own gesture ---

def bell(freq, dur, vol, decay=6.0):
    """A struck bell: a few inharmonic partials that die away."""
    n = int(RATE * dur)
    parts = ((1.0, 1.0), (2.76, 0.45), (5.4, 0.22), (0.5, 0.3))
    return [vol * math.exp(-decay * i / RATE) * sum(a * math.sin(2 * math.pi * freq * r * i / RATE) for r, a in parts) / 2
            for i in range(n)]


def blip(freq, dur, vol, to=None):
    """A soft sine blip, optionally gliding to another pitch."""
    n = int(RATE * dur)
    out, phase = [], 0.0
    for i in range(n):
        t = i / n
        f = freq if to is None else freq + (to - freq) * t
        phase += 2 * math.pi * f / RATE
        env = min(1.0, i / (RATE * 0.004)) * (1 - t) ** 2
        out.append(vol * env * math.sin(phase))
    return out


def noise(dur, vol, rng, decay=20.0, smooth=0.0, rise=0.0):
    """A noise burst; `smooth` (0..0.98) darkens it, `rise` > 0 swells before it fades."""
    n = int(RATE * dur)
    out, last = [], 0.0
    for i in range(n):
        t = i / RATE
        last = smooth * last + (1 - smooth) * rng.uniform(-1, 1)
        env = math.exp(-decay * t) if rise <= 0 else min(1.0, t / rise) * max(0.0, 1 - (t - rise) / max(1e-3, dur - rise))
        out.append(vol * env * last)
    return out


def thump(vol, tone=90.0, dur=0.18):
    return drum(dur, tone, vol, random.Random(1))


def arpeggio(track, base, degrees, scale, step, start, vol, rng, bright=0.7, length=0.5):
    for k, d in enumerate(degrees):
        mix(track, [vol * v for v in pluck(note(base, d, scale), length, rng, bright)], start + k * step)


def effect(name):
    rng = random.Random(hash_name(name))
    t = []
    if name == "move":
        mix(t, blip(1320, 0.045, 0.35), 0)
    elif name == "confirm":
        mix(t, blip(880, 0.07, 0.5), 0)
        mix(t, blip(1320, 0.11, 0.5), 0.06)
    elif name == "cancel":
        mix(t, blip(740, 0.07, 0.45), 0)
        mix(t, blip(494, 0.12, 0.45), 0.06)
    elif name == "refuse":  # a low double buzz: not now
        mix(t, blip(220, 0.09, 0.5), 0)
        mix(t, blip(208, 0.12, 0.5), 0.11)
    elif name == "battle_start":  # a rising rush and a struck drum
        mix(t, noise(0.32, 0.45, rng, smooth=0.6, rise=0.25), 0)
        mix(t, blip(200, 0.28, 0.3, to=700), 0)
        mix(t, thump(0.9, 65, 0.3), 0.26)
    elif name == "defeat_enemy":  # the figure fades: a soft falling shimmer
        mix(t, noise(0.4, 0.2, rng, smooth=0.9, rise=0.05), 0)
        for k, d in enumerate([7, 5, 4, 2]):
            mix(t, bell(note(523.3, d, YO), 0.3, 0.2, decay=9), k * 0.06)
    elif name == "hit":
        mix(t, thump(0.9, 110, 0.14), 0)
        mix(t, noise(0.12, 0.5, rng, decay=35, smooth=0.3), 0)
    elif name == "critical":
        mix(t, thump(1.0, 80, 0.24), 0)
        mix(t, noise(0.2, 0.6, rng, decay=22, smooth=0.1), 0)
        mix(t, bell(1568, 0.35, 0.35, decay=12), 0.03)
    elif name == "spell":
        mix(t, noise(0.6, 0.25, rng, smooth=0.85, rise=0.35), 0)
        arpeggio(t, 523.3, [0, 2, 4, 5, 7, 9], YO, 0.06, 0.05, 0.45, rng, 0.9, 0.5)
        mix(t, bell(1046.5, 0.6, 0.3, decay=5), 0.4)
    elif name == "heal":
        for k, d in enumerate([0, 2, 4, 7]):
            mix(t, bell(note(659.3, d, YO), 0.6, 0.32, decay=5), k * 0.09)
    elif name == "levelup":
        arpeggio(t, 523.3, [0, 1, 2, 3, 5], YO, 0.08, 0, 0.6, rng, 0.8, 0.6)
        for d in (5, 7, 9):
            mix(t, bell(note(523.3, d, YO), 0.7, 0.2, decay=4), 0.42)
    elif name == "victory":
        phrase = [(0, 0.14), (2, 0.14), (4, 0.14), (5, 0.42), (4, 0.14), (5, 0.14), (7, 0.8)]
        tt = 0.0
        for d, length in phrase:
            mix(t, [0.6 * v for v in pluck(note(392.0, d, YO), length + 0.5, rng, 0.8)], tt)
            tt += length
        for c in (0, 2, 4):
            mix(t, pad(note(196.0, c, YO), 1.4, 0.14), 0.7)
        mix(t, thump(0.5, 70, 0.3), 0)
        mix(t, thump(0.5, 70, 0.3), 0.42)
    elif name == "defeat":
        for k, d in enumerate([4, 3, 1, 0]):
            mix(t, [0.55 * v for v in pluck(note(293.7, d, IN), 0.9, rng, 0.3)], k * 0.28)
        for c in (0, 3):
            mix(t, pad(note(146.8, c, IN), 1.6, 0.12), 0.5)
    elif name == "pickup":
        mix(t, bell(1318.5, 0.25, 0.4, decay=14), 0)
        mix(t, bell(1975.5, 0.3, 0.35, decay=12), 0.07)
    elif name == "exit":
        mix(t, noise(0.38, 0.5, rng, smooth=0.9, rise=0.16), 0)
        mix(t, blip(300, 0.3, 0.2, to=520), 0.05)
    elif name == "gacha":
        for k in range(7):  # the lot box shaken, then the lot falls out with a chime
            mix(t, noise(0.04, 0.35, rng, decay=60, smooth=0.2), k * 0.07)
        mix(t, bell(880, 0.7, 0.4, decay=4), 0.52)
        mix(t, bell(1318.5, 0.6, 0.3, decay=5), 0.6)
    elif name == "forge_ok":
        mix(t, bell(1100, 0.4, 0.55, decay=10), 0)   # the hammer on the anvil
        mix(t, noise(0.05, 0.3, rng, decay=60), 0)
        arpeggio(t, 659.3, [0, 2, 4], YO, 0.08, 0.25, 0.45, rng, 0.9, 0.5)
    elif name == "forge_fail":
        mix(t, thump(0.8, 60, 0.25), 0)
        mix(t, noise(0.2, 0.35, rng, decay=16, smooth=0.7), 0)
        mix(t, blip(330, 0.35, 0.3, to=180), 0.12)
    else:
        raise ValueError("no effect named " + name)
    peak = max(1e-6, max(abs(v) for v in t))
    tail = [0.0] * int(RATE * 0.02)
    loud = 0.7 * QUIET.get(name, 1.0)
    return [v / peak * loud for v in t] + tail


# The menu's clicks sound under the game's events, heard often and never over a blow.
QUIET = {"move": 0.5, "confirm": 0.6, "cancel": 0.6, "refuse": 0.65}


def hash_name(name):
    v = 2166136261
    for b in name.encode():
        v = ((v ^ b) * 16777619) & 0xffffffff
    return v


EFFECTS = ["move", "confirm", "cancel", "refuse", "battle_start", "defeat_enemy", "hit", "critical", "spell", "heal", "levelup", "victory", "defeat",
           "pickup", "exit", "gacha", "forge_ok", "forge_fail"]

if __name__ == "__main__":
    if len(sys.argv) > 1 and sys.argv[1] == "effects":
        out = sys.argv[2] if len(sys.argv) > 2 else "."
        for name in EFFECTS:
            write(f"{out}/{name}.wav", effect(name))
            print(name)
        sys.exit(0)
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    for name, tune in TUNES.items():
        write(f"{out}/{name}.wav", compose(name, **tune))
        print(name)
