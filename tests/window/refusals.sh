#!/usr/bin/env bash
# A window that could not be seen is refused with why and status 1, not opened where nobody
# sees it: no display at all (unless SDL_VIDEODRIVER asks for a window that is not shown), and
# OpenGL drawn by the X server, which Xlib would end the program over.
set -u
outpost="$1"
out="$2"
rm -rf "$out" && mkdir -p "$out" && cd "$out" || exit 1
printf 'frames 1\n' >one.txt
fail=0
expect() { # STATUS PATTERN WHAT ENV...
  local want="$1" pattern="$2" what="$3"
  shift 3
  env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy "$@" \
    "$outpost" play --memory-prefs --script one.txt >play.out 2>&1
  local status=$?
  if [ $status -ne "$want" ] || ! grep -q -- "$pattern" play.out; then
    echo "$what: ended with $status (want $want, saying '$pattern'):"
    cat play.out
    fail=1
  fi
}
expect 1 "error: no display to open a window on" "no display"
expect 1 "error: LIBGL_ALWAYS_INDIRECT asks for OpenGL drawn by the X server" \
  "LIBGL_ALWAYS_INDIRECT" DISPLAY=:99 LIBGL_ALWAYS_INDIRECT=1
exit $fail
