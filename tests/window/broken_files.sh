#!/usr/bin/env bash
# Files in the data folder that cannot be used are named once and drawn as loud placeholders,
# and the game plays on: a picture that is not a PNG (a Radiance picture, which the system's
# decoder of every format never finished) as the first battlefield's picture on the
# battlefield choice, and a model whose accessor count wraps round 2^64 when multiplied (which
# wrote past a two-float vector) in place of the figure.
set -u
xvfb_run="$1"; outpost="$2"; checker="$3"; data="$4"; out="$5"
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$out" && mkdir -p "$out" && cd "$out" || exit 1
cp -r "$data" data
printf '#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 1 +X 100\n\002\002\000d' >data/sprites/battlefield0.png
cp "$here/../../fuzz/regressions/model/count_wraps_when_multiplied.glb" data/models/figure.glb
cat >broken.txt <<'SCRIPT'
seconds 7
mouse click Canvas/MainMenu/Play
frames 12
mouse click ad-close
frames 12
mouse click Canvas/Shop/Select
frames 12
screenshot choice.png
load ModelCheck
frames 10
screenshot models.png
SCRIPT
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
SDL_AUDIODRIVER=dummy timeout 100 "$xvfb_run" -a -s "-screen 0 1280x720x24" \
  "$outpost" play --memory-prefs --data data --size 1280x720 --script broken.txt >play.out 2>&1
status=$?
cat play.out
fail=0
[ $status -eq 0 ] || { echo "outpost play ended with status $status"; fail=1; }
for said in "play: sprite 'battlefield0': 'data/sprites/battlefield0.png' is not a PNG picture" \
            "play: model 'models/figure.glb': POSITION (accessor 0) is out of range of its buffer"; do
  n=$(grep -c -F "$said" play.out)
  [ "$n" -eq 1 ] || { echo "said $n times, not once: $said"; fail=1; }
done
"$checker" "$here/broken_files.checks" "$out" || fail=1
exit $fail
