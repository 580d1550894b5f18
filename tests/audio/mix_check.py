#!/usr/bin/env python3
"""Checks what the window's sound card got (SDL's disk driver: raw 32-bit float stereo):
no sample at full scale, no stretch of silence longer than allowed once sound began, sound
from the start to the end, and something (the fight) standing 6 dB out of the steady rest.

    tests/audio/mix_check.py RAW RATE MAX_QUIET_SECONDS
"""
import array
import math
import sys

SILENT = 10 ** (-60 / 20)  # below -60 dB of full scale over 20 ms counts as silence


def main():
    raw, rate, max_quiet = sys.argv[1], int(sys.argv[2]), float(sys.argv[3])
    samples = array.array("f")
    with open(raw, "rb") as f:
        samples.frombytes(f.read())
    if sys.byteorder != "little":
        samples.byteswap()
    seconds = len(samples) / 2 / rate
    if seconds < 2:
        print("only %.2f s of sound recorded" % seconds)
        return 1
    peak = max(max(samples), -min(samples))
    window = rate // 50 * 2
    levels = []
    for at in range(0, len(samples) - window + 1, window):
        part = samples[at:at + window]
        levels.append(math.sqrt(sum(s * s for s in part) / window))
    loud = [i for i, v in enumerate(levels) if v > SILENT]
    if not loud:
        print("%.1f s recorded, all silent" % seconds)
        return 1
    longest, run = 0, 0
    for v in levels[loud[0]:loud[-1] + 1]:
        run = run + 1 if v <= SILENT else 0
        longest = max(longest, run)
    quiet = longest * window / 2 / rate
    print("%.1f s recorded; peak %.3f (%.1f dB of full scale); sound from %.2f s to %.2f s; "
          "longest silence within %.2f s; loudest 20 ms %.3f RMS, median %.3f" %
          (seconds, peak, 20 * math.log10(max(peak, 1e-9)), loud[0] * 0.02, (loud[-1] + 1) * 0.02,
           quiet, max(levels), sorted(levels)[len(levels) // 2]))
    ok = True
    if peak >= 1.0:
        print("FAIL: the mix reached full scale")
        ok = False
    if quiet > max_quiet:
        print("FAIL: silent for %.2f s, more than %.2f s" % (quiet, max_quiet))
        ok = False
    levels_sorted = sorted(levels)
    median = levels_sorted[len(levels_sorted) // 2]
    if max(levels) < 2 * median:
        print("FAIL: nothing stood out of the steady sound by 6 dB (no fight heard)")
        ok = False
    # The script's fight runs to its end: sound from the first second to the last.
    if loud[0] * 0.02 > 2.0 or seconds - (loud[-1] + 1) * 0.02 > 2.0:
        print("FAIL: the fight was not heard from start to end")
        ok = False
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
