#!/usr/bin/env bash
# Pictures every screen of the menu and of a level (tests/layout/screens.txt) at each screen
# shape, under one virtual X server with the shapes drawn side by side, then checks every
# picture's layout against the rules that hold on any shape (tools/layout_check.py).
#   run.sh XVFB_RUN OUTPOST OUT_DIR
set -u
xvfb_run="$1"; outpost="$2"; out="$3"
here="$(cd "$(dirname "$0")" && pwd)"
shapes="2532x1170 1280x720 1024x768 2520x1080 1170x2532"
rm -rf "$out" && mkdir -p "$out" || exit 1
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export LP_NUM_THREADS=3 SDL_AUDIODRIVER=dummy OUTPOST_BIN="$outpost" OUT="$out" SCRIPT="$here/screens.txt" SHAPES="$shapes"
"$xvfb_run" -a -s "-screen 0 2600x2600x24" bash -c '
  for size in $SHAPES; do
    mkdir -p "$OUT/$size"
    ( cd "$OUT/$size" && "$OUTPOST_BIN" play --memory-prefs --size "$size" --script "$SCRIPT" \
        > play.out 2>&1; echo $? > status ) &
  done
  wait'
status=0
for size in $shapes; do
  if [ "$(cat "$out/$size/status" 2>/dev/null)" != 0 ]; then
    echo "outpost play at $size ended with status $(cat "$out/$size/status" 2>/dev/null)"
    tail -5 "$out/$size/play.out"
    status=1
  fi
done
[ $status -eq 0 ] || exit 1
python3 "$here/../../tools/layout_check.py" "$out"
