#!/usr/bin/env bash
# Records what the sound card gets while fifty agents fight (tools/window_bench.txt), through
# SDL's disk driver under a virtual X server, and checks it with mix_check.py.
set -u
xvfb_run="$1"; outpost="$2"; script="$3"; out="$4"
here="$(cd "$(dirname "$0")" && pwd)"
rm -rf "$out" && mkdir -p "$out" && cd "$out" || exit 1
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
# The card asked for: 48 kHz stereo float, which the disk driver writes as it is.
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$out/mix.raw" "$xvfb_run" -a -s "-screen 0 1280x720x24" \
  "$outpost" play --memory-prefs --size 1280x720 --script "$script" > play.out 2>&1
status=$?
grep -v "disk i/o audio driver\|Writing to file" play.out
if [ $status -ne 0 ]; then
  echo "outpost play ended with status $status"
  exit 1
fi
# The field's air plays throughout: the script has no quiet moment.
python3 "$here/mix_check.py" mix.raw 48000 0.1
