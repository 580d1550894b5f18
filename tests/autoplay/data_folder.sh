#!/usr/bin/env bash
# A data folder that is missing, or whose build list cannot be read, is named in a message
# and the run ends with status 1 where it needs a scene by index; no store file is made.
set -u
outpost="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail=0
expect() { # what, status wanted, text wanted, command...
  local what="$1" want="$2" text="$3"
  shift 3
  local out status
  out=$("$@" </dev/null 2>&1)
  status=$?
  if [ "$status" -ne "$want" ] || ! grep -qF -- "$text" <<<"$out"; then
    echo "$what: status $status (wanted $want), printed:"; echo "$out"; fail=1
  fi
}
expect "autoplay, no folder" 1 "error: data folder '$dir/none' does not exist" \
  "$outpost" autoplay --levels 1 --prefs "$dir/p.sqlite" --data "$dir/none"
expect "console, no folder" 1 "error: data folder '$dir/none' does not exist" \
  "$outpost" console --prefs "$dir/p.sqlite" --data "$dir/none"
if [ -e "$dir/p.sqlite" ]; then echo "a store file was made for a run without data"; fail=1; fi

mkdir -p "$dir/data/scenes"
for list in '' '{"scenes": [' '{"scenes": "Splash"}' '{"scenes": ["Splash", null]}'; do
  printf '%s' "$list" >"$dir/data/scenes/build.json"
  [ -z "$list" ] && rm "$dir/data/scenes/build.json"
  expect "autoplay, build list '$list'" 1 "no scene with build index 0 (the build list '$dir/data/scenes/build.json'" \
    "$outpost" autoplay --levels 1 --memory-prefs --data "$dir/data"
done
exit $fail
