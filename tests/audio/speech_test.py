#!/usr/bin/env python3
"""Every spoken line of data/audio, run through a speech recogniser that knows only the
game's lines, must come out as its own words. Exit 77 (skipped) without the recogniser.

    tests/audio/speech_test.py DATA_DIR
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools"))
import gen_audio  # noqa: E402  (the lines and who says them)

DECODER = "pocketsphinx_continuous"
MODEL = "/usr/share/pocketsphinx/model/en-us/en-us"


def words(text):
    return " ".join(re.sub(r"[^a-z ]", " ", text.lower()).split())


def main():
    audio = os.path.join(sys.argv[1] if len(sys.argv) > 1 else "data", "audio")
    missing = [t for t in (DECODER, "sox") if not shutil.which(t)]
    if missing or not os.path.isdir(MODEL):
        print("skipped: needs %s and pocketsphinx-en-us" % ", ".join(missing or [DECODER]))
        return 77
    with open(os.path.join(audio, "clips.json")) as f:
        table = json.load(f)  # the files as the game plays them, encoded as they ship
    tmp = tempfile.mkdtemp(prefix="speech_test")
    try:
        grammar = os.path.join(tmp, "lines.jsgf")
        with open(grammar, "w") as f:
            f.write("#JSGF V1.0;\ngrammar lines;\npublic <line> = %s;\n" %
                    " | ".join(words(t) for t in gen_audio.LINES.values()))
        failed = 0
        for prefix, lines in (("voice_", gen_audio.FRIEND_LINES), ("foe_", gen_audio.FOE_LINES)):
            for line in lines:
                clip = prefix + line
                pcm = os.path.join(tmp, clip + ".wav")
                # the recogniser's rate, with the silence a listener hears around a line
                subprocess.run(["sox", os.path.join(audio, table[clip]["file"]), "-r", "16000", pcm,
                                "pad", "0.5", "0.5"], check=True)
                heard = subprocess.run([DECODER, "-infile", pcm, "-jsgf", grammar,
                                        "-logfn", os.devnull], capture_output=True,
                                       text=True).stdout.strip()
                want = words(gen_audio.LINES[line])
                ok = heard == want
                failed += not ok
                print("%-14s %s heard '%s' (said '%s')" % (clip, "ok  " if ok else "FAIL", heard, want))
        return 1 if failed else 0
    finally:
        shutil.rmtree(tmp)


if __name__ == "__main__":
    sys.exit(main())
