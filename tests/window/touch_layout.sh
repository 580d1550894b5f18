#!/usr/bin/env bash
# The touch-layout editor over a level, by the mouse and by fingers: the game held still while
# it is open, the fire button dragged by the mouse, pinched by two fingers to below the floor
# (held at 44 points: this window has a point a pixel, a tablet's shape), saved; the level
# then has the button there, a finger there fires and one where it was does not. Mirror and
# Reset, each saved and seen in the level. The editor's own parts keep the layout rules.
set -u
xvfb_run="$1"; outpost="$2"; checker="$3"; out="$4"
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$out" && mkdir -p "$out" && cd "$out" || exit 1
cat >touch_layout.txt <<'SCRIPT'
ads fill off
prefs set ActiveLevel 1
load Scene1
set PlayerCharacter invulnerable true
frames 12
screenshot as_built.png
touchlayout edit
frames 12
screenshot editor.png
echo held
time
frames 30
time
mouse move 1185 418
mouse down left
mouse move 900 500
mouse move 700 400
mouse up left
touch 0 down 700 400
touch 1 down 780 400
touch 1 move 740 400
touch 1 move 705 400
frames 2
screenshot pinched.png
touch 1 up 705 400
touch 0 up 700 400
tap touch-editor/save
frames 2
echo saved
settings get TouchTabletCustom
settings get TouchTabletFireSize
settings get TouchTabletFireX
settings get TouchTabletFireY
load Scene1
set PlayerCharacter invulnerable true
frames 12
screenshot custom.png
echo shots
get Firearm@Gun0 shotsFired
touch 3 down 1185 418
frames 10
touch 3 up 1185 418
frames 30
get Firearm@Gun0 shotsFired
touch 3 down 700 400
frames 10
touch 3 up 700 400
get Firearm@Gun0 shotsFired
touchlayout edit
frames 2
tap touch-editor/mirror
frames 12
screenshot editor_mirrored.png
tap touch-editor/save
frames 2
echo mirrored
settings get TouchTabletFireX
load Scene1
frames 12
screenshot mirrored.png
touchlayout edit
frames 1
touchlayout reset
touchlayout save
echo reset
settings get TouchTabletCustom
load Scene1
frames 12
screenshot reset.png
SCRIPT
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
SDL_AUDIODRIVER=dummy timeout 100 "$xvfb_run" -a -s "-screen 0 1280x720x24" \
  "$outpost" play --memory-prefs --size 1280x720 --script touch_layout.txt >play.out 2>&1
status=$?
cat play.out
fail=0
[ $status -eq 0 ] || { echo "outpost play ended with status $status"; fail=1; }
# the lines after a marker, as the console printed them
after() { grep -A"$2" -x -F "$1" play.out | tail -n +2 | tr '\n' ' '; }
expect() {
  [ "$2" = "$3" ] || { echo "$1: got '$2', wanted '$3'"; fail=1; }
}
held=$(after held 2)
times=($held)
expect "the game held still under the editor" "${times[0]:-}" "${times[3]:-none}"
# 44 points across, its centre at 700 400 of 1280x720 in thousandths
expect "the layout saved" "$(after saved 4)" "1 44 547 556 "
shots=($(after shots 3))
expect "a finger where the button was" "${shots[1]:-}" "${shots[0]:-}"
expect "a finger where the button is" "${shots[2]:-}" "$(( ${shots[0]:-0} + 1 ))"
expect "mirrored" "$(after mirrored 1)" "453 "
expect "reset" "$(after reset 1)" "0 "
python3 - <<'PY' || fail=1
import json, sys
def item(shot, path):
    items = json.load(open(shot + ".layout.json"))["items"]
    return next(i for i in items if i["path"] == path)
def centre(i):
    return (round(i["x"] + i["w"] / 2), round(i["y"] + i["h"] / 2), round(i["w"]), round(i["h"]))
bad = []
fire = "Canvas/Hud/FireButton"
for shot, want in (("custom", (700, 400, 44, 44)), ("mirrored", (580, 400, 44, 44))):
    got = centre(item(shot, fire))
    if any(abs(a - b) > 1 for a, b in zip(got, want)):
        bad.append("%s: the fire button at %s, not %s" % (shot, got, want))
# mirrored: the stick's area on the right; reset: everything as built
if item("mirrored", "Canvas/Hud/StickArea")["x"] < 640:
    bad.append("mirrored: the stick's area is not on the right")
built = json.load(open("as_built.layout.json"))["items"]
again = json.load(open("reset.layout.json"))["items"]
boxes = lambda items: [(i["path"], i["x"], i["y"], i["w"], i["h"]) for i in items
                       if i["path"].startswith("Canvas/Hud/")]
if boxes(built) != boxes(again):
    bad.append("reset: the HUD is not as built")
print("\n".join(bad) or "the layout files agree")
sys.exit(1 if bad else 0)
PY
python3 "$here/../../tools/layout_check.py" editor.layout.json editor_mirrored.layout.json || fail=1
"$checker" "$here/touch_layout.checks" "$out" || fail=1
exit $fail
