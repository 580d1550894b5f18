#!/usr/bin/env python3
"""Writes the game's sound clips as small Ogg Vorbis files under data/audio/, and the clip
table data/audio/clips.json (length, file, group, and the files some clips use on a
battlefield).

Spoken lines come from espeak-ng and every clip goes through sox (filters, compression,
echoes); the rest is synthesised here from fixed seeds. sox runs in its repeatable mode with
no dither, and oggenc (vorbis-tools) encodes each clip with a serial number of its name, so
a run writes the same bytes each time on the same packages:
    python3 tools/gen_audio.py

A phone downloads these: each group is encoded at the lowest quality at which it still sounds
as it should. Spoken lines keep a quality at which the speech recogniser of tests/audio
understands every one of them with room to spare (at 1 and 2 it misses some); shots keep
one at which their sharp fronts stay below the peak (at 1 they overshoot it); the rest,
noise, clicks and tones, keep theirs at 1.

Loudness is matched within each group: every clip of a group has the same loudness, the
RMS of its loudest 50 ms (tests/audio checks it on the committed files).
"""
import json
import math
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import wave
import zlib

RATE = 22050
HERE = os.path.dirname(os.path.abspath(__file__))
AUDIO = os.path.join(HERE, "..", "data", "audio")
TMP = None

# Loudest-50-ms RMS per group, and the peak no clip goes past.
LOUDNESS = {"shot": 0.30, "voice": 0.22, "impact": 0.18, "step": 0.12, "gear": 0.14,
            "ui": 0.15, "ambient": 0.07, "music": 0.16}
PEAK = 0.89
# oggenc's quality (-1 to 10) by group; 1 where the group is not named.
QUALITY = {"voice": 5, "shot": 3}

# Table lengths that stay as they are, whatever the file's length. The game times the joke by
# its length, and for as long as the table says a sound of an agent plays, the autoplay bot
# hears that agent: the clips the agents play keep the lengths they have always had, so that
# play stays as it was. (The window's mixer plays every file to its end all the same.)
PINNED = {"voice_joke": 1.98, "voice_go": 0.43, "voice_cover": 0.55, "voice_down": 0.55,
          "voice_stay": 0.5, "voice_follow": 0.54, "voice_alert": 0.44, "voice_taunt": 0.66,
          "foe_go": 0.43, "foe_cover": 0.55, "foe_down": 0.55, "foe_alert": 0.44,
          "foe_taunt": 0.66, "shot": 0.4, "shot_rifle": 0.4, "shot_mg": 0.4, "footstep": 0.2,
          "hit": 0.2, "impact": 0.2, "reload": 0.5, "click": 0.15}
SURFACES = ("sand", "snow", "wood", "metal", "stone", "body")
PINNED.update({"impact_" + s: 0.2 for s in SURFACES})
# An agent's step sounds of the collider under its feet: each as long as the footstep was.
PINNED.update({"footstep_" + s: 0.2 for s in SURFACES})
# The joke's file must fit in its table length: the game says nothing else over it.
FITTED = {"voice_joke": 1.98}


# --- samples and files ---------------------------------------------------------------------

def frames(seconds):
    return int(round(seconds * RATE))


def write_wav(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, s)) * 32767)))
                               for s in samples))


def read_wav(path):
    with wave.open(path, "rb") as w:
        assert w.getnchannels() == 1 and w.getsampwidth() == 2 and w.getframerate() == RATE, path
        raw = w.readframes(w.getnframes())
    return [v / 32768.0 for (v,) in struct.iter_unpack("<h", raw)]


def sox(samples, *effects):
    """Runs samples through a sox effect chain and gives back what comes out."""
    src, dst = os.path.join(TMP, "in.wav"), os.path.join(TMP, "out.wav")
    write_wav(src, samples)
    run(["sox", "-R", "-D", "-V1", src, "-r", str(RATE), "-b", "16", "-c", "1", dst] +
        [str(e) for e in effects])
    return read_wav(dst)


def run(cmd):
    try:
        subprocess.run([str(c) for c in cmd], check=True, stdout=subprocess.DEVNULL)
    except FileNotFoundError:
        sys.exit("gen_audio: %s is needed (scripts/setup.sh installs it)" % cmd[0])


def loudness(samples):
    """RMS of the loudest 50 ms window (hop 10 ms)."""
    n, hop = frames(0.05), frames(0.01)
    if len(samples) <= n:
        return math.sqrt(sum(s * s for s in samples) / max(1, len(samples)))
    sq = [s * s for s in samples]
    acc = sum(sq[:n])
    best = acc
    for start in range(hop, len(sq) - n + 1, hop):
        acc += sum(sq[start - hop + n:start + n]) - sum(sq[start - hop:start])
        best = max(best, acc)
    return math.sqrt(max(0.0, best) / n)


def level(samples, target):
    """Scales to the target loudness; peaks past the limit are rounded off and the level
    taken again, so that loud clips stay matched instead of being turned down."""
    out = list(samples)
    for _ in range(6):
        gain = target / max(1e-9, loudness(out))
        out = [s * gain for s in out]
        peak = max(abs(s) for s in out)
        if peak <= PEAK:
            break
        out = [PEAK * math.tanh(s / PEAK) for s in out]
    return [max(-PEAK, min(PEAK, s)) for s in out]


def fade(samples, seconds_in=0.002, seconds_out=0.01):
    n = len(samples)
    a, b = max(1, frames(seconds_in)), max(1, frames(seconds_out))
    return [s * min(1.0, i / a) * min(1.0, (n - 1 - i) / b) for i, s in enumerate(samples)]


def fit(samples, seconds):
    n = frames(seconds)
    return (samples + [0.0] * n)[:n]


def mix(*parts):
    n = max(len(p) for p in parts)
    out = [0.0] * n
    for p in parts:
        for i, s in enumerate(p):
            out[i] += s
    return out


def at(samples, seconds, n_total):
    out = [0.0] * n_total
    s0 = frames(seconds)
    for i, s in enumerate(samples):
        if 0 <= s0 + i < n_total:
            out[s0 + i] += s
    return out


def loop_seam(samples, seconds):
    """Folds the last `seconds` over the start, so that the clip loops without a click."""
    k = frames(seconds)
    body = samples[:-k]
    tail = samples[-k:]
    for i in range(k):
        t = i / k
        body[i] = body[i] * math.sqrt(t) + tail[i] * math.sqrt(1 - t)
    return body


# --- building blocks -----------------------------------------------------------------------

def noise(rng, n):
    return [rng.uniform(-1, 1) for _ in range(n)]


def decay(samples, seconds, attack=0.0005):
    a = max(1, frames(attack))
    return [s * min(1.0, i / a) * math.exp(-i / (seconds * RATE)) for i, s in enumerate(samples)]


def tone(freq, seconds, decay_s, end_freq=None, amp=1.0):
    n = frames(seconds)
    out, phase = [], 0.0
    for i in range(n):
        f = freq if end_freq is None else freq + (end_freq - freq) * i / n
        phase += 2 * math.pi * f / RATE
        out.append(amp * math.sin(phase) * math.exp(-i / (decay_s * RATE)))
    return out


def partials(freqs_amps, seconds, decay_s):
    return mix(*[tone(f, seconds, decay_s * (1 - 0.5 * k / len(freqs_amps)), amp=a)
                 for k, (f, a) in enumerate(freqs_amps)])


# --- guns ------------------------------------------------------------------------------------

# A gun kind: length, crack (decay s, band Hz), body (start Hz, end Hz, decay s, weight),
# mechanical tick (Hz or 0). The shop's guns map onto these by data/prefabs/FPSPlayer.json.
GUNS = {
    "pistol": (0.45, (0.018, "800-6000"), (190, 120, 0.05, 0.6), 3200),
    "smg": (0.35, (0.012, "1200-8000"), (240, 170, 0.035, 0.45), 4200),
    "rifle": (0.85, (0.025, "600-7000"), (120, 70, 0.12, 0.8), 2600),
    "shotgun": (0.8, (0.05, "150-2500"), (80, 45, 0.16, 1.0), 0),
    "marksman": (1.0, (0.03, "900-9000"), (70, 40, 0.22, 0.9), 1800),
    "mg": (0.42, (0.02, "400-5000"), (140, 90, 0.06, 0.9), 0),
}

# How a shot rings out on each battlefield: the open desert answers late and once, from
# far dunes and walls; snow among huts gives close, damped reflections.
TAILS = {
    "desert": ["echo", 0.8, 0.6, 210, 0.22, 430, 0.09, "reverb", 20, 30, 60, 100, 20],
    "snow": ["lowpass", 6500, "reverb", 45, 70, 35, 100, 8, "echo", 0.8, 0.7, 45, 0.25],
}


def shot_dry(rng, kind):
    length, (crack_s, band), (f0, f1, body_s, weight), tick = GUNS[kind]
    n = frames(length)
    crack = sox(decay(noise(rng, n), crack_s), "sinc", band)
    body = tone(f0, length, body_s, f1, weight)
    rumble = sox(decay(noise(rng, n), body_s * 1.5), "lowpass", 300)
    parts = [crack, body, [0.8 * s for s in rumble]]
    if tick:
        parts.append(tone(tick, 0.03, 0.004, amp=0.2))
    return mix(*parts)


def shot(rng, kind, field):
    dry = shot_dry(rng, kind)
    length = GUNS[kind][0]
    wet = sox(dry, "pad", 0, 0.5, *TAILS[field], "compand", "0.002,0.1", "-60,-60,-20,-12,0,-6",
              -2, "trim", 0, length + 0.45)
    return fade(wet)


def empty_click(rng):
    n = frames(0.12)
    return fade(mix(tone(3100, 0.12, 0.006, amp=0.6), tone(1400, 0.12, 0.012, amp=0.4),
                    decay(sox(noise(rng, n), "highpass", 2000), 0.004)))


def clack(rng, pitch, weight):
    n = frames(0.08)
    return mix(decay(sox(noise(rng, n), "bandpass", pitch, "1q"), 0.008),
               tone(pitch, 0.08, 0.01, amp=weight))


# A reload per gun kind: where each metal sound falls (s), its pitch, its weight.
RELOADS = {
    "pistol": [(0.0, 2400, 0.5), (0.35, 1600, 0.7), (0.6, 2900, 0.6)],
    "smg": [(0.0, 2100, 0.5), (0.3, 1500, 0.7), (0.7, 2600, 0.5), (0.85, 3000, 0.6)],
    "rifle": [(0.0, 1800, 0.6), (0.45, 1300, 0.8), (0.9, 2200, 0.6), (1.05, 2700, 0.7)],
    "shotgun": [(0.0, 900, 0.7), (0.3, 1100, 0.5), (0.6, 1000, 0.5), (0.9, 1200, 0.5),
                (1.3, 700, 0.9)],
    "marksman": [(0.0, 1500, 0.6), (0.4, 2000, 0.5), (1.0, 1200, 0.8), (1.25, 2500, 0.6)],
    "mg": [(0.0, 1000, 0.8), (0.5, 1400, 0.6), (1.0, 800, 0.9), (1.5, 1700, 0.7)],
}


def reload(rng, kind):
    steps = RELOADS[kind]
    n = frames(steps[-1][0] + 0.15)
    return fade(mix(*[at(clack(rng, p, w), t, n) for t, p, w in steps]))


def shells(rng):
    """Brass on the ground: a few bright bounces, each quieter and quicker."""
    n = frames(0.85)
    bounces = [(0.3, 1.0), (0.41, 0.6), (0.49, 0.4), (0.54, 0.25), (0.58, 0.15)]
    ring = [(4100, 0.6), (6700, 0.4), (9300, 0.2)]
    return fade(mix(*[at([a * s for s in partials(ring, 0.12, 0.02)], t, n) for t, a in bounces]))


# --- surfaces --------------------------------------------------------------------------------

def impact(rng, surface):
    n = frames(0.35)
    if surface == "sand":
        return fade(mix(sox(decay(noise(rng, n), 0.04), "lowpass", 1800),
                        tone(90, 0.35, 0.03, amp=0.6)))
    if surface == "snow":
        crunch = sox(decay(noise(rng, n), 0.05), "bandpass", 1500, "1.5q", "lowpass", 4000)
        return fade(mix(crunch, tone(110, 0.35, 0.02, amp=0.3)))
    if surface == "wood":
        return fade(mix(partials([(420, 0.8), (930, 0.5), (1750, 0.3)], 0.35, 0.045),
                        decay(sox(noise(rng, n), "bandpass", 2500, "2q"), 0.01)))
    if surface == "metal":
        return fade(mix(partials([(1230, 0.6), (2710, 0.5), (4160, 0.4), (5890, 0.2)], 0.35, 0.09),
                        decay(sox(noise(rng, n), "highpass", 3000), 0.005)))
    if surface == "stone":
        return fade(mix(sox(decay(noise(rng, n), 0.02), "bandpass", 3200, "1q"),
                        partials([(760, 0.4), (1900, 0.3)], 0.35, 0.015),
                        tone(120, 0.35, 0.02, amp=0.4)))
    if surface == "body":
        return fade(mix(tone(140, 0.35, 0.04, 80, 0.9),
                        sox(decay(noise(rng, n), 0.03), "lowpass", 700)))
    raise ValueError(surface)


def footstep(rng, surface):
    n = frames(0.25)
    if surface == "sand":
        return fade(mix(sox(decay(noise(rng, n), 0.05), "lowpass", 2200, "highpass", 200),
                        tone(70, 0.25, 0.025, amp=0.4)))
    if surface == "snow":
        grains = [at(decay(noise(rng, frames(0.02)), 0.005), 0.012 * k, n) for k in range(9)]
        return fade(sox(mix(*grains), "bandpass", 1800, "1q"))
    if surface == "wood":
        return fade(mix(partials([(180, 0.8), (390, 0.4)], 0.25, 0.04),
                        decay(sox(noise(rng, n), "bandpass", 1200, "2q"), 0.015)))
    if surface == "metal":
        return fade(mix(partials([(620, 0.5), (1480, 0.4), (2930, 0.2)], 0.25, 0.06),
                        tone(90, 0.25, 0.02, amp=0.5)))
    if surface == "stone":
        return fade(mix(sox(decay(noise(rng, n), 0.012), "bandpass", 2500, "1q"),
                        tone(100, 0.25, 0.015, amp=0.5)))
    if surface == "body":
        return fade(sox(decay(noise(rng, n), 0.03), "lowpass", 500))
    raise ValueError(surface)


# --- battlefields ----------------------------------------------------------------------------

def wind(rng, seconds, low, high):
    n = frames(seconds + 1)
    out, y = [], 0.0
    for i in range(n):
        y += (rng.uniform(-1, 1) - y) * 0.02
        gust = 0.6 + 0.4 * math.sin(2 * math.pi * i / (RATE * 3.7)) * math.sin(2 * math.pi * i / (RATE * 5.3))
        out.append(y * gust)
    return sox(out, "bandpass", (low + high) // 2, "%dh" % (high - low))


def chirp(rng):
    f = rng.uniform(2600, 3600)
    n = frames(0.09)
    return [0.4 * math.sin(2 * math.pi * (f + 900 * math.sin(math.pi * i / n)) * i / RATE) *
            math.sin(math.pi * i / n) for i in range(n)]


def creak(rng):
    n = frames(0.5)
    out, phase = [], 0.0
    f = rng.uniform(55, 80)
    for i in range(n):
        phase += f * (1 + 0.3 * math.sin(7 * i / RATE)) / RATE
        out.append(0.5 * ((phase % 1.0) * 2 - 1) * math.sin(math.pi * i / n))
    return sox(out, "bandpass", 500, "3q")


def ambient(rng, field):
    seconds = 6.0
    base = wind(rng, seconds + 0.5, 200, 900 if field == "desert" else 1400)
    n = len(base)
    extras = []
    if field == "desert":
        for t in (0.7, 0.85, 3.1, 3.22, 3.4, 5.0):
            extras.append(at([0.3 * s for s in chirp(rng)], t, n))
        body = mix(base, *extras)
    else:
        for t in (1.4, 4.2):
            extras.append(at([0.5 * s for s in creak(rng)], t, n))
        body = mix(base, sox(base, "highpass", 2500, "gain", 4), *extras)
    return loop_seam(body, 0.5)


# --- music -----------------------------------------------------------------------------------

def hz(m):
    return 440.0 * 2 ** ((m - 69) / 12)


def pluck(freq, seconds, decay_s, amp):
    return [amp * (math.sin(2 * math.pi * freq * i / RATE) + 0.35 * math.sin(4 * math.pi * freq * i / RATE)
                   + 0.15 * math.sin(6 * math.pi * freq * i / RATE)) * math.exp(-i / (decay_s * RATE))
            for i in range(frames(seconds))]


def drum(rng, seconds, kick):
    if kick:
        return tone(110, seconds, 0.08, 45, 0.9)
    return [0.4 * s for s in decay(noise(rng, frames(seconds)), 0.04)]


def music(rng, screen):
    if screen in ("menu", "fight"):
        bpm = 84 if screen == "menu" else 132
        beat = 60.0 / bpm
        bars = 2 if screen == "menu" else 4
        chords = [(57, 60, 64), (53, 57, 60)] if screen == "menu" else \
            [(52, 55, 59), (52, 55, 59), (48, 52, 55), (50, 54, 57)]
        total = bars * 4 * beat
        n = frames(total + 0.6)
        parts = []
        for bar in range(bars):
            chord = chords[bar % len(chords)]
            for b in range(4):
                t = (bar * 4 + b) * beat
                parts.append(at(pluck(hz(chord[0] - 12), beat, 0.4, 0.35), t, n))
                for k in range(2):
                    note = hz(chord[(b * 2 + k) % 3] + 12)
                    parts.append(at(pluck(note, beat / 2, 0.15 if screen == "fight" else 0.3, 0.14),
                                    t + k * beat / 2, n))
                if screen == "fight":
                    parts.append(at(drum(rng, beat, b % 2 == 0), t, n))
                    parts.append(at(drum(rng, beat / 2, False), t + beat / 2, n))
        body = sox(mix(*parts), "reverb", 30, "lowpass", 7000)
        return loop_seam(body[:frames(total + 0.3)], 0.3)
    # stingers: a rising major arpeggio for a completed level, a falling minor one for a loss
    notes = [60, 64, 67, 72] if screen == "win" else [64, 63, 60, 55]
    n = frames(2.4)
    parts = [at(pluck(hz(m), 1.6, 0.5, 0.3), 0.18 * k, n) for k, m in enumerate(notes)]
    parts.append(at(pluck(hz(notes[-1] - 12), 1.8, 0.8, 0.35), 0.54, n))
    return fade(sox(mix(*parts), "reverb", 40), 0.002, 0.3)


# --- voices ----------------------------------------------------------------------------------

# The lines the agents say: what the clip is called, then the words. Friends and foes say them
# in different voices.
LINES = {
    "go": "Go, go, go!",
    "cover": "Take cover, now!",
    "down": "Man down!",
    "stay": "I will stay here.",
    "follow": "Right behind you.",
    "alert": "Contact! Enemy spotted!",
    "taunt": "Come and get me!",
    "joke": "Quit it, will you!",
}
FRIEND_LINES = ["go", "cover", "down", "stay", "follow", "alert", "taunt", "joke"]
FOE_LINES = ["go", "cover", "down", "alert", "taunt"]
# The voices were chosen by ear and by the speech test (tests/audio): every line must come
# through the radio as its words.
VOICES = {
    # espeak-ng voice, pitch, speed; radio effect
    "friend": ("en-us+m6", 35, 150, ["sinc", "350-3000", "overdrive", 10]),
    # The British voices and most other variants do not come through the radio as their words.
    "foe": ("en-us+edward", 60, 150, ["sinc", "350-3000", "overdrive", 10]),
}


def speak(side, words, pinned=None):
    voice, pitch, speed, radio = VOICES[side]
    raw = os.path.join(TMP, "speech.wav")
    run(["espeak-ng", "-v", voice, "-p", str(pitch), "-s", str(speed), "-w", raw, words])
    src = os.path.join(TMP, "speech22.wav")
    run(["sox", "-R", "-D", "-V1", raw, "-r", str(RATE), "-b", "16", "-c", "1", src,
         "silence", 1, 0.01, "0.5%", "reverse", "silence", 1, 0.01, "0.5%", "reverse"])
    samples = read_wav(src)
    tail = ["pad", 0.02, 0.12, "reverb", 15, 50, 20]
    out = sox(samples, "highpass", 120, *radio,
              "compand", "0.005,0.12", "6:-70,-60,-24,-12,0,-6", -3, "-90", 0.02, *tail)
    if pinned is not None:
        assert len(out) <= frames(pinned), "the line '%s' is longer than %s s" % (words, pinned)
        out = fit(out, pinned)
    return fade(out, 0.003, 0.03)


# What the spoken lines say, for the subtitles: data/audio/lines.json, clip name to who speaks
# and the words (`python3 -c 'import gen_audio; gen_audio.write_lines()'` in tools/ writes it
# alone).
def write_lines():
    lines = {}
    for side, names, prefix in (("Ally", FRIEND_LINES, "voice_"), ("Enemy", FOE_LINES, "foe_")):
        for line in names:
            lines[prefix + line] = {"who": side, "text": LINES[line]}
    with open(os.path.join(AUDIO, "lines.json"), "w") as f:
        f.write("{\n" + ",\n".join("  %s: %s" % (json.dumps(k), json.dumps(v))
                                   for k, v in lines.items()) + "\n}\n")


# --- the table -------------------------------------------------------------------------------

def clips():
    """name -> (group, maker, files on other battlefields {scene: maker})."""
    table = {}

    def add(name, group, make, scenes=None):
        table[name] = (group, make, scenes or {})

    for kind in GUNS:
        add("shot_" + kind, "shot", lambda r, k=kind: shot(r, k, "desert"),
            {"Scene2": lambda r, k=kind: shot(r, k, "snow")})
        add("reload_" + kind, "gear", lambda r, k=kind: reload(r, k))
    add("empty", "gear", empty_click)
    add("shells", "gear", shells)
    for surface in SURFACES:
        add("impact_" + surface, "impact", lambda r, s=surface: impact(r, s))
        add("footstep_" + surface, "step", lambda r, s=surface: footstep(r, s))
    add("ambient_desert", "ambient", lambda r: ambient(r, "desert"))
    add("ambient_snow", "ambient", lambda r: ambient(r, "snow"))
    for screen in ("menu", "fight", "win", "lose"):
        add("music_" + screen, "music", lambda r, s=screen: music(r, s))
    add("click", "ui", lambda r: fade(mix(tone(1800, 0.08, 0.008, amp=0.6), tone(900, 0.08, 0.02, amp=0.3))))
    for line in FRIEND_LINES:
        add("voice_" + line, "voice", lambda r, l=line: speak("friend", LINES[l], FITTED.get("voice_" + l)))
    for line in FOE_LINES:
        add("foe_" + line, "voice", lambda r, l=line: speak("foe", LINES[l]))
    return table


# Older names the scenes use, kept as clips of their own over the same files.
ALIASES = {
    "shot": "shot_rifle",
    "reload": "reload_rifle",
    "hit": "impact_body",
    # what a bullet strikes when it is not said what that is made of
    "impact": "impact_wood",
    "music": "music_menu",
    # a footstep sounds of the battlefield's ground
    "footstep": ("footstep_sand", {"Scene2": "footstep_snow"}),
}


def main():
    global TMP
    for tool in ("sox", "espeak-ng", "oggenc"):
        if not shutil.which(tool):
            sys.exit("gen_audio: %s is needed (scripts/setup.sh installs it)" % tool)
    TMP = tempfile.mkdtemp(prefix="gen_audio")
    try:
        entries = {}
        for name, (group, make, scenes) in clips().items():
            length = write_clip(name, group, make(random.Random(name)))
            entry = {"length": PINNED.get(name, length), "file": name + ".ogg", "group": group}
            if scenes:
                entry["scenes"] = {}
                for scene, make_there in scenes.items():
                    file = "%s_%s" % (name, scene.lower())
                    write_clip(file, group, make_there(random.Random(file)))
                    entry["scenes"][scene] = file + ".ogg"
            entries[name] = entry
        for alias, target in ALIASES.items():
            base, scenes = target if isinstance(target, tuple) else (target, None)
            entry = dict(entries[base])
            entry["length"] = PINNED.get(alias, entry["length"])
            if scenes:
                entry["scenes"] = {s: f + ".ogg" for s, f in scenes.items()}
            entries[alias] = entry
    finally:
        shutil.rmtree(TMP)
    write_lines()
    with open(os.path.join(AUDIO, "clips.json"), "w") as f:
        f.write("{\n" + ",\n".join("  %s: %s" % (json.dumps(k), json.dumps(v))
                                   for k, v in entries.items()) + "\n}\n")
    known = {e["file"] for e in entries.values()}
    known |= {f for e in entries.values() for f in e.get("scenes", {}).values()}
    for old in sorted(os.listdir(AUDIO)):
        if old.endswith((".wav", ".ogg")) and old not in known:
            os.remove(os.path.join(AUDIO, old))


def write_clip(name, group, samples):
    samples = level(samples, LOUDNESS[group])
    wav = os.path.join(TMP, name + ".wav")
    write_wav(wav, samples)
    serial = zlib.crc32(name.encode()) & 0x7FFFFFFF
    run(["oggenc", "-Q", "-q", str(QUALITY.get(group, 1)), "--serial", str(serial),
         "-o", os.path.join(AUDIO, name + ".ogg"), wav])
    return round(len(samples) / RATE, 4)


if __name__ == "__main__":
    main()
