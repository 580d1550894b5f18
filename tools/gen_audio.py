#!/usr/bin/env python3
"""Writes the game's sound clips as small WAV files under data/audio/, and their entries
(length, file) in data/audio/clips.json, keeping the entries already there.

Everything is synthesised from a fixed seed, so a run writes the same bytes each time:
    python3 tools/gen_audio.py
"""
import json
import math
import os
import random
import struct
import wave

RATE = 22050
HERE = os.path.dirname(os.path.abspath(__file__))
AUDIO = os.path.join(HERE, "..", "data", "audio")


def frames(seconds):
    return int(round(seconds * RATE))


def write(name, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = 0.89 / peak if peak > 0.89 else 1.0
    with wave.open(os.path.join(AUDIO, name + ".wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s * scale)) * 32767)) for s in samples))
    return len(samples) / RATE


def noise_burst(rng, n, decay, lowpass):
    out, y = [], 0.0
    for i in range(n):
        y += (rng.uniform(-1, 1) - y) * lowpass
        out.append(y * math.exp(-i / (decay * RATE)))
    return out


def click(rng):
    n = frames(0.15)
    return [0.6 * math.sin(2 * math.pi * 1800 * i / RATE) * math.exp(-i / (0.012 * RATE)) +
            0.3 * math.sin(2 * math.pi * 900 * i / RATE) * math.exp(-i / (0.03 * RATE)) for i in range(n)]


def shot(rng):
    n = frames(0.4)
    crack = noise_burst(rng, n, 0.05, 0.7)
    boom = [math.sin(2 * math.pi * (90 - 40 * i / n) * i / RATE) * math.exp(-i / (0.09 * RATE)) for i in range(n)]
    return [0.8 * c + 0.7 * b for c, b in zip(crack, boom)]


def footstep(rng):
    n = frames(0.2)
    thud = [math.sin(2 * math.pi * 70 * i / RATE) * math.exp(-i / (0.03 * RATE)) for i in range(n)]
    grit = noise_burst(rng, n, 0.025, 0.25)
    return [0.7 * t + 0.5 * g for t, g in zip(thud, grit)]


def reload(rng):
    n = frames(0.5)
    out = [0.0] * n
    for start, pitch in ((0.0, 2400), (0.22, 1500), (0.32, 2800)):
        s = frames(start)
        burst = noise_burst(rng, frames(0.06), 0.01, 0.9)
        for i, b in enumerate(burst):
            if s + i < n:
                out[s + i] += 0.6 * b + 0.4 * math.sin(2 * math.pi * pitch * i / RATE) * math.exp(-i / (0.01 * RATE))
    return out


def hit(rng):
    n = frames(0.2)
    return [0.8 * math.sin(2 * math.pi * 520 * i / RATE) * math.exp(-i / (0.04 * RATE)) +
            0.3 * math.sin(2 * math.pi * 1040 * i / RATE) * math.exp(-i / (0.02 * RATE)) for i in range(n)]


def voice(rng, syllables):
    """Vowel-like tones: a buzzing pitch through two formant resonances per syllable."""
    out = []
    for pitch, f1, f2, seconds in syllables:
        n = frames(seconds)
        b1 = resonator(f1, 90)
        b2 = resonator(f2, 120)
        phase = 0.0
        for i in range(n):
            vib = 1 + 0.02 * math.sin(2 * math.pi * 5 * i / RATE)
            phase += pitch * vib / RATE
            src = (phase % 1.0) * 2 - 1  # a sawtooth, rich in harmonics like a voice
            env = min(1.0, i / (0.02 * RATE)) * min(1.0, (n - i) / (0.04 * RATE))
            out.append(env * (b1(src) + 0.6 * b2(src)))
    return out


def resonator(freq, bandwidth):
    r = math.exp(-math.pi * bandwidth / RATE)
    c1, c2 = 2 * r * math.cos(2 * math.pi * freq / RATE), -r * r
    g = 1 - r
    state = [0.0, 0.0]

    def step(x):
        y = g * x + c1 * state[0] + c2 * state[1]
        state[1], state[0] = state[0], y
        return y
    return step


def music(rng):
    """A 32-second loop: 16 bars at 120 beats a minute, bass and arpeggio over four chords."""
    n = frames(32.0)
    out = [0.0] * n
    beat = RATE // 2
    chords = [(57, 60, 64), (53, 57, 60), (48, 52, 55), (55, 59, 62)]  # A minor, F, C, G
    def hz(m):
        return 440.0 * 2 ** ((m - 69) / 12)
    for bar in range(16):
        chord = chords[bar % 4]
        for b in range(4):
            start = (bar * 4 + b) * beat
            bass = hz(chord[0] - 12)
            for i in range(beat):
                if start + i < n:
                    out[start + i] += 0.35 * math.sin(2 * math.pi * bass * i / RATE) * math.exp(-i / (0.35 * RATE))
            for k in range(2):
                note = hz(chord[(b * 2 + k) % 3] + 12)
                s = start + k * beat // 2
                for i in range(beat // 2):
                    if s + i < n:
                        t = i / RATE
                        out[s + i] += 0.18 * (math.sin(2 * math.pi * note * t) + 0.3 * math.sin(4 * math.pi * note * t)) \
                            * math.exp(-t / 0.12)
    return out


CLIPS = {
    "click": click,
    "music": music,
    "shot": shot,
    "footstep": footstep,
    "reload": reload,
    "hit": hit,
    "voice_go": lambda rng: voice(rng, [(150, 700, 1200, 0.18), (140, 400, 800, 0.25)]),
    "voice_cover": lambda rng: voice(rng, [(160, 500, 900, 0.15), (150, 650, 1100, 0.15), (135, 350, 2000, 0.25)]),
    "voice_down": lambda rng: voice(rng, [(170, 600, 1000, 0.2), (120, 300, 870, 0.35)]),
    # The agents' lines: the reply to stay, to follow, the alert, a taunt, and the joke that
    # many quick commands earn.
    "voice_stay": lambda rng: voice(rng, [(140, 550, 1700, 0.2), (125, 700, 1100, 0.3)]),
    "voice_follow": lambda rng: voice(rng, [(155, 450, 1000, 0.16), (150, 600, 1400, 0.16), (140, 350, 900, 0.22)]),
    "voice_alert": lambda rng: voice(rng, [(190, 750, 1300, 0.14), (200, 800, 1250, 0.3)]),
    "voice_taunt": lambda rng: voice(rng, [(130, 400, 2100, 0.18), (150, 650, 1000, 0.18), (110, 300, 800, 0.3)]),
    "voice_joke": lambda rng: voice(rng, [(160 + 25 * (k % 3), (420, 680, 540)[k % 3], (1900, 1050, 1500)[k % 3], 0.22)
                                          for k in range(9)]),
}


def main():
    table_path = os.path.join(AUDIO, "clips.json")
    with open(table_path) as f:
        table = json.load(f)
    for name, make in CLIPS.items():
        length = write(name, make(random.Random(name)))
        entry = table.get(name, {})
        # An entry that is already there keeps its length: scenes and tests count on it.
        entry.setdefault("length", round(length, 4))
        entry["file"] = name + ".wav"
        table[name] = entry
    with open(table_path, "w") as f:
        f.write("{\n" + ",\n".join('  %s: %s' % (json.dumps(k), json.dumps(v)) for k, v in table.items()) + "\n}\n")


if __name__ == "__main__":
    main()
