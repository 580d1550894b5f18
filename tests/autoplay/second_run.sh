#!/usr/bin/env bash
# Progress stays in the store between runs: a second run goes on from where the first
# stopped, and a store the program cannot use is refused before anything is played.
set -u
outpost="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
store="$dir/progress.sqlite"
first=$("$outpost" autoplay --levels 1 --env 0 --seed 2 --prefs "$store" 2>&1) || {
  echo "first run failed:"; echo "$first"; exit 1; }
if ! grep -q "level 1 of battlefield 0 won" <<<"$first"; then
  echo "the first run did not win level 1:"; echo "$first"; exit 1
fi
second=$("$outpost" autoplay --levels 1 --env 0 --seed 2 --prefs "$store" 2>&1) || {
  echo "second run failed:"; echo "$second"; exit 1; }
if ! grep -q "level 2 of battlefield 0 starts" <<<"$second"; then
  echo "the second run did not go on with level 2:"; echo "$second"; exit 1
fi
# The coins of the first win are in the store: the second run's shop holds 400 or more.
coins=$(grep -oE "with [0-9]+ coins left" <<<"$second" | head -n 1 | grep -oE "[0-9]+")
spent=$(grep -oE "coins_spent=[0-9]+" <<<"$second" | grep -oE "[0-9]+")
if [ -z "$coins" ] || [ $((coins + spent)) -lt 400 ]; then
  echo "the second run's shop did not have the first run's coins:"; echo "$second"; exit 1
fi
echo "not a store" > "$dir/bad.sqlite"
bad=$("$outpost" autoplay --levels 1 --prefs "$dir/bad.sqlite" 2>&1)
status=$?
if [ $status -ne 1 ] || [ "$(cat "$dir/bad.sqlite")" != "not a store" ]; then
  echo "a broken store was not refused and kept (status $status):"; echo "$bad"; exit 1
fi
