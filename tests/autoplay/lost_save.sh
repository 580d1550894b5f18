#!/usr/bin/env bash
# A save that fails mid-run (here: the store's files may not grow past 128 KiB, as on a full
# disk) does not stop the run; it is reported once on standard error, the summary stays
# the last line in its usual form, and the exit status is 1.
set -u
outpost="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
out=$(
  ulimit -f 128
  "$outpost" autoplay --levels 1 --env 0 --seed 2 --prefs "$dir/p.sqlite" 2>"$dir/err"
)
status=$?
err=$(cat "$dir/err")
show() { echo "status $status; standard output:"; echo "$out"; echo "standard error:"; echo "$err"; }
if grep -q "cannot be written\|cannot be opened" <<<"$err"; then
  echo "the store could not even be opened under the limit, so this run proves nothing:"; show; exit 1
fi
if [ "$status" -ne 1 ] || [ "$(grep -c '^error: could not save ' <<<"$err")" -ne 1 ] ||
   [ "$(grep -c . <<<"$err")" -ne 1 ]; then
  echo "a lost save was not reported once with exit status 1:"; show; exit 1
fi
last=$(tail -n 1 <<<"$out")
pattern='^summary: won=[0-9]+ lost=[0-9]+ coins_earned=[0-9]+ coins_spent=[0-9]+ guns_owned=[0-9]+ game_time=[0-9]+\.[0-9] wall_time=[0-9]+\.[0-9]{2} sim_fps=[0-9]+$'
if ! [[ "$last" =~ $pattern ]] || ! [[ "$last" =~ (won=1 lost=0|won=0 lost=1) ]]; then
  echo "the run did not play its level run to the summary:"; show; exit 1
fi
