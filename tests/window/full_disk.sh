#!/usr/bin/env bash
# A screenshot that does not fit is a failed command, not a success that leaves a picture cut
# short: a file-size limit stands in for a full disk (SIGXFSZ ignored, the write fails as
# it does with no room left).
set -u
xvfb_run="$1"; outpost="$2"; out="$3"
rm -rf "$out" && mkdir -p "$out" && cd "$out" || exit 1
printf 'frames 2\nscreenshot shot.png\necho not reached\n' >full.txt
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
SDL_AUDIODRIVER=dummy "$xvfb_run" -a -s "-screen 0 1280x720x24" \
  sh -c 'trap "" XFSZ; ulimit -f 4; exec "$@"' limit \
  "$outpost" play --memory-prefs --size 640x360 --script full.txt >play.out 2>&1
status=$?
fail=0
if [ $status -ne 2 ] || ! grep -q "error: line 2: cannot write the screenshot 'shot.png' (File too large)" play.out; then
  echo "ended with $status (want 2, the screenshot named as not written):"
  cat play.out
  fail=1
fi
grep -q "not reached" play.out && { echo "the script went on past the failed screenshot"; fail=1; }
[ -e shot.png ] && { echo "a cut-short shot.png was left ($(stat -c %s shot.png) bytes)"; fail=1; }
[ -e shot.layout.json ] && { echo "a layout was written for a picture that was not"; fail=1; }
exit $fail
