#!/usr/bin/env bash
# Writes data/sprites/battlefield0.png and battlefield1.png, the battlefield choice's pictures,
# by drawing each battlefield in the window (under a virtual X server) from above its start:
#   tools/gen_battlefield_pictures.sh [OUTPOST]     (default build/default/outpost)
# Run it after changing a battlefield or its overlook (tools/flowdata/backdrop.py).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
outpost="$(realpath "${1:-$root/build/default/outpost}")"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
cd "$out"
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24" "$outpost" play --memory-prefs \
  --size 640x360 --script "$root/tools/battlefield_pictures.txt" > play.out 2>&1 || {
  cat play.out
  exit 1
}
cp battlefield0.png battlefield1.png "$root/data/sprites/"
echo "wrote data/sprites/battlefield0.png and battlefield1.png"
