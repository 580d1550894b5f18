#!/usr/bin/env bash
# Runs one window script under a virtual X server in a folder of its own, then checks the
# screenshots it took against NAME.checks (and what it printed against NAME.expect).
set -u
xvfb_run="$1"; outpost="$2"; checker="$3"; script="$4"; out="$5"
checks="${script%.txt}.checks"
rm -rf "$out" && mkdir -p "$out" && cd "$out" || exit 1
# No sound card is needed: SDL's silent driver takes the mixed sound. Under the sanitizers,
# leaks are not looked for in this process: the session bus and display driver libraries
# keep memory to the end (ours is checked by the suites); other errors still stop it.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
SDL_AUDIODRIVER=dummy "$xvfb_run" -a -s "-screen 0 1280x720x24" \
  "$outpost" play --memory-prefs --size 1280x720 --script "$script" > play.out 2>&1
status=$?
cat play.out
if [ $status -ne 0 ]; then
  echo "outpost play ended with status $status"
  exit 1
fi
# NAME.expect, where there is one: lines the script must print, each whole, in that order.
expect="${script%.txt}.expect"
if [ -f "$expect" ]; then
  python3 - "$expect" play.out <<'PY' || exit 1
import sys
want = [l.rstrip("\n") for l in open(sys.argv[1]) if l.strip() and not l.startswith("#")]
got = [l.rstrip("\n") for l in open(sys.argv[2])]
at = 0
for w in want:
    while at < len(got) and got[at] != w:
        at += 1
    if at == len(got):
        print("expected, in order, and not printed: " + w)
        sys.exit(1)
    at += 1
print("expect: %d lines printed as expected" % len(want))
PY
fi
"$checker" "$checks" "$out"
