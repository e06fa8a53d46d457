#!/usr/bin/env python3
"""Composes the game's looping tunes (title, field, dungeon, battle) and its sound effects, as WAV.

Each tune is written out as a score below: a theme, a contrasting middle part and the theme's
return, varied (an octave up, turns on the long notes, a second voice), over pads, a bass and, where
the tune walks or fights, drums; two to three minutes a loop, and seamless (what rings past the
end is folded onto the start). Every tune is set to the same RMS level under a soft limiter, so
the four sound equally loud. The effects are built from the same plucks, bells, thumps and noise.
Deterministic: the same scores give the same sound.

    python3 tools/audio/compose.py OUT [NAME..]   tunes: OUT/title.wav OUT/field.wav ..
    python3 tools/audio/compose.py effects OUT    effects: OUT/hit.wav ..

then `sox X.wav -C -1 X.ogg` each tune into content/audio/ and `sox X.wav X.ogg` each effect into
content/audio/sfx/.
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


def write(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, v)) * 32000)) for v in samples))


# Scales in semitones: a bright yo-style pentatonic and a darker in-style one.
YO = [0, 2, 5, 7, 9]
IN = [0, 1, 5, 7, 8]


# --- the tunes: written scores, arranged in sections -------------------------------------------
#
# A melody is written bar by bar: "DEG[:BEATS]" tokens (a scale degree, 0 the tonic, 5 the octave in
# a five-note scale; BEATS defaults to 1), "r" a rest, "|" between bars (each bar holds four beats).
# A tune is a list of sections; each section names its melody, the instrument that plays it, the
# chords under it and which of the accompaniment parts play. The last section leads back into the
# first, and whatever still rings past the loop's end is folded onto its start, so the loop is seamless.


def parse(text):
    bars = []
    for bar in text.split("|"):
        notes = []
        for tok in bar.split():
            deg, _, beats = tok.partition(":")
            notes.append((None if deg == "r" else int(deg), float(beats) if beats else 1.0))
        assert abs(sum(b for _, b in notes) - 4) < 1e-6, "a bar of four beats: " + bar
        bars.append(notes)
    return bars


def flute(freq, dur, vol, rng, vibrato=0.006):
    """A breathy wooden flute: sine and a touch of the octave, vibrato after the attack, breath noise."""
    n = int(RATE * (dur + 0.12))
    out, phase, breath = [], 0.0, 0.0
    att, rel = 0.07, 0.12
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / att) * (1.0 if t < dur else max(0.0, 1 - (t - dur) / rel))
        vib = 1 + vibrato * min(1.0, max(0.0, t - 0.25) / 0.3) * math.sin(2 * math.pi * 5.2 * t)
        phase += 2 * math.pi * freq * vib / RATE
        breath = 0.9 * breath + 0.1 * rng.uniform(-1, 1)
        v = math.sin(phase) + 0.22 * math.sin(2 * phase) + 0.06 * math.sin(3 * phase)
        out.append(vol * env * (v / 1.25 + 0.35 * breath))
    return out


def bass(freq, dur, vol, punch=0.0):
    n = int(RATE * (dur + 0.05))
    out = []
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / 0.008) * math.exp(-t * (1.8 + 3 * punch)) * (1.0 if t < dur else max(0.0, 1 - (t - dur) / 0.05))
        w = 2 * math.pi * freq * t
        out.append(vol * env * (math.sin(w) + 0.35 * math.sin(2 * w) + 0.12 * math.sin(3 * w)))
    return out


def hat(vol, rng, dur=0.05):
    n = int(RATE * dur)
    out, last = [], 0.0
    for i in range(n):
        x = rng.uniform(-1, 1)
        out.append(vol * math.exp(-i / RATE * 70) * (x - last))  # the difference keeps only the hiss
        last = x
    return out


def long_pad(semis, tonic, dur, vol):
    """A held chord that swells in and out over its whole length (neighbouring chords overlap)."""
    n = int(RATE * dur)
    fs = [tonic * 2 ** (s / 12) for s in semis]
    out = []
    fade = min(0.6, dur / 3)
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / fade) * min(1.0, (dur - t) / fade)
        v = 0.0
        for f in fs:
            w = 2 * math.pi * f * t
            v += math.sin(w) + 0.3 * math.sin(2.003 * w)
        out.append(vol * env * v / len(fs))
    return out


def vary(bars, how, rng):
    """A written variation of a melody: 'up' an octave higher, 'turn' long notes broken into a turn,
    'answer' its last two bars end lower, on the tonic."""
    out = [list(b) for b in bars]
    if "up" in how:
        out = [[(None if d is None else d + 5, l) for d, l in b] for b in out]
    if "turn" in how:
        turned = []
        for b in out:
            nb = []
            for d, l in b:
                if d is not None and l >= 2 and rng.random() < 0.7:
                    nb += [(d, l - 1), (d + 1, 0.5), (d, 0.5)]
                elif d is not None and l == 1 and rng.random() < 0.25:
                    nb += [(d, 0.5), (d - 1, 0.5)]
                else:
                    nb.append((d, l))
            turned.append(nb)
        out = turned
    return out


# Chords as semitones over the tonic, with the bass's root; all drawn from the tune's scale.
YO_CHORDS = {"I": (0, 7, 14), "IV": (5, 9, 12), "ii": (2, 7, 9), "V": (7, 12, 14), "vi": (9, 14, 19),
             "I6": (0, 9, 14)}
IN_CHORDS = {"i": (0, 7, 12), "II": (1, 8, 13), "iv": (5, 12, 17), "v": (7, 13, 19), "VI": (8, 13, 15 + 5)}
ROOT = {"I": 0, "IV": 5, "ii": 2, "V": 7, "vi": -3, "I6": 0, "i": 0, "II": 1, "iv": 5, "v": 7, "VI": -4}


class Tune:
    def __init__(self, seed, tonic, scale, bpm, chords):
        self.rng = random.Random(seed)
        self.tonic, self.scale, self.beat, self.chords = tonic, scale, 60 / bpm, chords
        self.track = []
        self.bar = 0  # bars written so far

    def at(self, bar, beat=0.0):
        return (bar * 4 + beat) * self.beat

    def melody(self, bars, voice, vol, start, octave=0, bright=0.5):
        t = 0.0
        for b in bars:
            for d, l in b:
                if d is not None:
                    f = note(self.tonic, d, self.scale) * 2 ** octave
                    dur = l * self.beat
                    if voice == "pluck":
                        p = pluck(f, min(dur * 1.8 + 0.3, 2.4), self.rng, bright)
                    elif voice == "flute":
                        p = flute(f, dur * 0.92, 1.0, self.rng)
                    else:  # bell
                        p = bell(f, min(dur + 1.2, 2.6), 1.0, decay=3.5)
                    mix(self.track, [vol * v for v in p], self.at(start) + t)
                t += l * self.beat

    def harmony(self, bars, voice, vol, start, below=2, octave=0):
        """A second voice in the melody's rhythm, `below` scale steps under it, on the long notes only."""
        thin = [[(d - below if d is not None and l >= 1 else None, l) for d, l in b] for b in bars]
        self.melody(thin, voice, vol, start, octave)

    def pads(self, prog, start, vol, octave=-1):
        for k, name in enumerate(prog):
            semis = [s + 12 * octave for s in self.chords[name]]
            mix(self.track, long_pad(semis, self.tonic, 4 * self.beat + 0.8, vol), max(0.0, self.at(start + k) - 0.4))

    def bassline(self, prog, start, vol, pattern, punch=0.0):
        """pattern: (beat, beats, semitones over the chord's root) per bar."""
        for k, name in enumerate(prog):
            root = self.tonic / 4 * 2 ** (ROOT[name] / 12)
            for b, l, s in pattern:
                mix(self.track, bass(root * 2 ** (s / 12), l * self.beat * 0.9, vol, punch), self.at(start + k, b))

    def arpeggio(self, prog, start, vol, steps=(0, 1, 2, 1, 3, 2, 1, 2), octave=0, bright=0.6):
        for k, name in enumerate(prog):
            tones = sorted(self.chords[name])
            tones = tones + [tones[0] + 12, tones[1] + 12]
            for j, s in enumerate(steps):
                f = self.tonic * 2 ** ((tones[s] + 12 * octave) / 12)
                mix(self.track, [vol * v for v in pluck(f, 0.9, self.rng, bright)], self.at(start + k, j * 0.5))

    def drums(self, bars, start, pattern, vol):
        """pattern: one string per layer over eighths ('x' plays): 'low', 'high', 'hat'."""
        for k in range(bars):
            for j in range(8):
                t = self.at(start + k, j * 0.5)
                if pattern.get("low", "")[j:j + 1] == "x":
                    mix(self.track, drum(0.35, 62, vol, self.rng), t)
                if pattern.get("high", "")[j:j + 1] == "x":
                    mix(self.track, drum(0.16, 190, vol * 0.55, self.rng), t)
                if pattern.get("hat", "")[j:j + 1] == "x":
                    mix(self.track, hat(vol * 0.25 * (1.0 if j % 2 == 0 else 0.7), self.rng), t)

    def drips(self, bars, start, vol, every=3):
        """Water falling in a cave: a high bell now and then, on an off-beat."""
        for k in range(bars):
            if (k + start) % every == 0:
                d = self.rng.choice([8, 9, 10, 11])
                mix(self.track, bell(note(self.tonic, d, self.scale), 1.6, vol, decay=4.5),
                    self.at(start + k, self.rng.choice([1.5, 2.5, 3.5])))

    def finish(self, bars, rms_db=-19.0):
        """Folds the ringing tail onto the start, then sets the level: the same RMS for every tune,
        the peaks rounded by a soft limiter under -1 dB."""
        total = int(round(self.at(bars) * RATE))
        track = self.track + [0.0] * max(0, total - len(self.track))
        loop = track[:total]
        for i, v in enumerate(track[total:]):
            loop[i % total] += v
        # a gentle high-pass (the pads and bass leave a little offset)
        out, prev_x, prev_y = [], 0.0, 0.0
        for x in loop:
            prev_y = 0.999 * (prev_y + x - prev_x)
            prev_x = x
            out.append(prev_y)
        target = 10 ** (rms_db / 20)
        for _ in range(3):  # the limiter lowers the RMS a little; settle in a few rounds
            rms = math.sqrt(sum(v * v for v in out) / len(out))
            g = target / max(rms, 1e-9)
            out = [limit(v * g) for v in out]
        return out


def limit(v, knee=0.6, ceiling=0.88):
    a = abs(v)
    if a <= knee:
        return v
    y = knee + (ceiling - knee) * math.tanh((a - knee) / (ceiling - knee))
    return y if v > 0 else -y


def title_tune():
    """Night over the shrine town: a flute over koto arpeggios, the theme twice, a lower middle part, the theme ornamented."""
    t = Tune(5, 293.66, YO, 66, YO_CHORDS)
    A = parse("3:1.5 4:.5 5:2 | 6 5 4:2 | 3:1.5 2:.5 3 4 | 3:4 | 3:1.5 4:.5 5:1.5 7:.5 | 6 5 4:2 | 2 3 1 2 | 0:4")
    B = parse("-1:2 0 2 | 1:3 0 | -1 -2 -3:2 | -2:4 | 0:2 2 3 | 4:3 3 | 2 1 0 1 | 3:2 r:2")
    pa = ["I", "IV", "I", "V", "I", "IV", "ii", "I"]
    pb = ["vi", "IV", "ii", "V", "vi", "IV", "ii", "V"]
    s = 0
    t.pads(["I", "IV", "vi", "V"], s, 0.10); t.arpeggio(["I", "IV", "vi", "V"], s, 0.16); s += 4          # intro
    t.pads(pa, s, 0.10); t.arpeggio(pa, s, 0.12); t.melody(A, "flute", 0.30, s); s += 8                   # theme
    t.pads(pa, s, 0.10); t.arpeggio(pa, s, 0.10, octave=-1); t.melody(vary(A, "up", t.rng), "pluck", 0.34, s)
    t.harmony(A, "bell", 0.10, s, below=0, octave=1); s += 8                                                # theme, koto
    t.pads(pb, s, 0.12); t.melody(B, "flute", 0.32, s, octave=1); t.bassline(pb, s, 0.16, [(0, 4, 0)]); s += 8  # middle
    t.pads(pb, s, 0.12); t.arpeggio(pb, s, 0.10); t.melody(vary(B, "turn", t.rng), "pluck", 0.32, s, octave=1)
    t.harmony(B, "flute", 0.12, s, below=2, octave=1); s += 8
    t.pads(pa, s, 0.10); t.arpeggio(pa, s, 0.12); t.melody(vary(A, "turn", t.rng), "flute", 0.30, s)
    t.harmony(A, "pluck", 0.12, s, below=2); s += 8                                                       # return
    t.pads(["IV", "I", "ii", "V"], s, 0.10); t.arpeggio(["IV", "I", "ii", "V"], s, 0.14); s += 4          # leads back to the intro
    return t.finish(s)


def field_tune():
    """A walk through town: a plucked tune over a walking bass, a flute's middle part, a bright bell part, the tune again."""
    t = Tune(11, 196.0 * 2, YO, 84, YO_CHORDS)
    A = parse("0:.5 1:.5 2 3 2 | 4:1.5 3:.5 2:2 | 1 2 3 5 | 4:3 r | 3:.5 4:.5 5 4 3 | 2:1.5 3:.5 4:2 | 3 2 1 -1 | 0:3 r")
    B = parse("4:2 5:2 | 6:3 5 | 4 3 2:2 | 3:4 | 4:2 5 7 | 6:3 5 | 4 5 6 4 | 3:2 r:2")
    C = parse("5:.5 5:.5 r:.5 6:.5 7 5 | 6:.5 6:.5 r:.5 7:.5 8:2 | 7 6 5 4 | 5:2 3:2 | 5:.5 5:.5 r:.5 6:.5 7 8 | 9:2 8 7 | 6 5 4 3 | 2:2 1:2")
    pa = ["I", "IV", "ii", "V", "I", "IV", "V", "I"]
    pb = ["vi", "IV", "I", "V", "vi", "IV", "ii", "V"]
    pc = ["I", "ii", "IV", "I", "I", "IV", "ii", "V"]
    walk = [(0, 1, 0), (1, 1, 7), (2, 1, 12), (3, 1, 7)]
    shaker = {"hat": "xxxxxxxx"}
    s = 0
    for v in ("", "turn"):                                                                                 # the tune, twice
        t.pads(pa, s, 0.07); t.bassline(pa, s, 0.20, walk); t.drums(8, s, shaker, 0.5)
        t.melody(vary(A, v, t.rng), "pluck", 0.36, s, bright=0.6)
        if v:
            t.harmony(A, "flute", 0.10, s, below=2, octave=-1)
        s += 8
    for v in ("", "turn"):                                                                                 # the flute's part
        t.pads(pb, s, 0.10); t.bassline(pb, s, 0.18, [(0, 2, 0), (2, 2, 7)]); t.arpeggio(pb, s, 0.08, octave=-1)
        t.melody(vary(B, v, t.rng), "flute", 0.30, s)
        s += 8
    t.pads(pc, s, 0.07); t.bassline(pc, s, 0.20, walk); t.drums(8, s, {"hat": "x.x.x.x.", "high": "..x...x."}, 0.5)
    t.melody(C, "bell", 0.26, s); t.harmony(C, "pluck", 0.14, s, below=2, octave=-1); s += 8             # the bells
    for v in ("up", "turn"):                                                                               # the tune again
        t.pads(pa, s, 0.07); t.bassline(pa, s, 0.20, walk); t.drums(8, s, shaker, 0.5)
        t.melody(vary(A, v, t.rng), "pluck", 0.32 if v == "up" else 0.36, s, octave=-1 if v == "up" else 0, bright=0.6)
        if v == "up":
            t.harmony(A, "bell", 0.10, s, below=0, octave=1)
        s += 8
    return t.finish(s)


def dungeon_tune():
    """Deep halls: a drone, water dripping, a low flute; a middle part over a slow plucked pulse; the flute again."""
    t = Tune(23, 293.66, IN, 70, IN_CHORDS)
    A = parse("3:2 4 3 | 2:3 1 | 0:4 | r:4 | 3:2 5 4 | 3:3 2 | 1:2 0 1 | 0:4")
    B = parse("5 6 5:2 | 4:4 | 3 4 3 2 | 3:4 | 5 7 6:2 | 5:3 4 | 3:2 2:2 | 1:4")
    pa = ["i", "i", "II", "i", "iv", "i", "II", "i"]
    pb = ["iv", "II", "i", "v", "iv", "II", "i", "II"]
    pulse = [(0, 1.5, 0), (1.5, 0.5, 0), (2, 2, 7)]
    s = 0
    t.pads(["i", "i", "II", "i"], s, 0.12); t.drips(4, s, 0.10, every=2); s += 4                          # intro
    t.pads(pa, s, 0.12); t.drips(8, s, 0.09); t.melody(A, "flute", 0.30, s, octave=-1); s += 8            # the flute
    t.pads(pa, s, 0.12); t.drips(8, s, 0.09); t.melody(vary(A, "turn", t.rng), "pluck", 0.34, s, bright=0.2)
    t.harmony(A, "flute", 0.12, s, below=0, octave=-1); s += 8
    for v in ("", "turn"):                                                                                 # the pulse
        t.pads(pb, s, 0.09); t.bassline(pb, s, 0.22, pulse, punch=0.5)
        t.drums(8, s, {"low": "x.......", "high": "......x."}, 0.35)
        t.melody(vary(B, v, t.rng), "bell", 0.20, s); s += 8
    t.pads(pa, s, 0.12); t.drips(8, s, 0.09); t.melody(vary(A, "turn", t.rng), "flute", 0.30, s, octave=-1)
    t.harmony(A, "pluck", 0.12, s, below=2, octave=-1); s += 8                                            # the flute again
    t.pads(["i", "II", "iv", "i"], s, 0.12); t.drips(4, s, 0.10, every=2); s += 4                          # back to the drone
    return t.finish(s)


def battle_tune():
    """A fight: drums and a running bass; a bright plucked tune; a flute's part over it; drums alone
    calling and answering; the tune again, higher."""
    t = Tune(37, 329.63, IN, 138, IN_CHORDS)
    A = parse("3:.5 3:.5 5 4:.5 3:.5 2 | 3 4 2:2 | 0:.5 1:.5 2 3 4 | 3:3 r | 3:.5 3:.5 5 6:.5 5:.5 4 | 7 6 5:2 | 4 3 2 1 | 3:2 r:2")
    B = parse("6:2 7:2 | 6 5 4:2 | 5:3 4 | 3:4 | 6:2 8:2 | 7 6 5:2 | 4 5 6 7 | 8:4")
    C = parse("0:.5 0:.5 r 1:.5 0:.5 r | 2:.5 2:.5 r 3:.5 2:.5 r | 0:.5 0:.5 r 1:.5 0:.5 r | 4 3 2 1")
    pa = ["i", "II", "i", "v", "i", "iv", "II", "v"]
    pb = ["iv", "II", "i", "v", "iv", "VI", "II", "v"]
    run = [(j * 0.5, 0.5, (0, 0, 12, 0, 7, 0, 12, 7)[j]) for j in range(8)]
    beat = {"low": "x...x.x.", "high": "..x...x.", "hat": "xxxxxxxx"}
    fill = {"low": "x.x.xxxx", "high": "..x.x.xx", "hat": "xxxxxxxx"}
    s = 0
    t.drums(4, s, {"low": "x...x...", "hat": "x.x.x.x."}, 0.8); t.bassline(["i"] * 4, s, 0.22, run, punch=1.0); s += 4
    for v in ("", "turn"):
        t.pads(pa, s, 0.06); t.bassline(pa, s, 0.22, run, punch=1.0)
        t.drums(7, s, beat, 0.8); t.drums(1, s + 7, fill, 0.8)
        t.melody(vary(A, v, t.rng), "pluck", 0.36, s, bright=0.85)
        if v:
            t.harmony(A, "pluck", 0.16, s, below=2, octave=-1)
        s += 8
    for v in ("", "turn"):
        t.pads(pb, s, 0.09); t.bassline(pb, s, 0.22, [(0, 1, 0), (1.5, 0.5, 0), (2, 1, 7), (3.5, 0.5, 12)], punch=1.0)
        t.drums(7, s, {"low": "x..x..x.", "high": "....x...", "hat": "x.xxx.xx"}, 0.8); t.drums(1, s + 7, fill, 0.8)
        t.melody(vary(B, v, t.rng), "flute", 0.30, s); t.arpeggio(pb, s, 0.08, steps=(0, 2, 1, 2, 0, 2, 1, 2), bright=0.8)
        s += 8
    for k in range(2):  # the drums call, a low pluck answers
        t.drums(4, s, {"low": "x.x.....", "high": "x.x.x...", "hat": "....xxxx"}, 0.85)
        t.melody(C, "pluck", 0.40, s, octave=-1, bright=0.7)
        t.bassline(["i"] * 4, s, 0.18, [(0, 0.5, 0), (0.5, 0.5, 0), (2, 0.5, 1), (2.5, 0.5, 0)], punch=1.0)
        t.pads(["i", "II", "i", "v"], s, 0.05 + 0.03 * k)
        s += 4
    for v in ("up", "turn"):
        t.pads(pa, s, 0.06); t.bassline(pa, s, 0.22, run, punch=1.0)
        t.drums(7, s, beat, 0.8); t.drums(1, s + 7, fill, 0.8)
        t.melody(vary(A, v, t.rng), "pluck", 0.30 if v == "up" else 0.36, s, octave=-1 if v == "up" else 0, bright=0.85)
        t.harmony(A, "flute", 0.10, s, below=0)
        s += 8
    t.pads(pb, s, 0.09); t.bassline(pb, s, 0.22, [(0, 1, 0), (1.5, 0.5, 0), (2, 1, 7), (3.5, 0.5, 12)], punch=1.0)
    t.drums(7, s, {"low": "x..x..x.", "high": "....x...", "hat": "x.xxx.xx"}, 0.8); t.drums(1, s + 7, fill, 0.8)
    t.melody(vary(B, "turn", t.rng), "flute", 0.28, s); t.harmony(B, "pluck", 0.14, s, below=2, octave=-1)
    s += 8
    t.drums(3, s, beat, 0.8); t.drums(1, s + 3, fill, 0.8); t.bassline(["i", "II", "iv", "v"], s, 0.22, run, punch=1.0)
    t.pads(["i", "II", "iv", "v"], s, 0.07); s += 4
    return t.finish(s)


TUNES = {"title": title_tune, "field": field_tune, "dungeon": dungeon_tune, "battle": battle_tune}


def render(name):
    return name, TUNES[name]()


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
    names = [n for n in sys.argv[2:]] or list(TUNES)
    import multiprocessing
    with multiprocessing.Pool(min(4, len(names))) as pool:
        for name, samples in pool.imap_unordered(render, names):
            write(f"{out}/{name}.wav", samples)
            print(name, "%.1f s" % (len(samples) / RATE))
