#!/usr/bin/env bash
# A second copy of the game on a store in use is refused at start, naming the store, and the
# first goes on undisturbed; a store deleted under the running game is a lost save, reported
# as one with exit status 1, not a run that ends well with its progress gone.
set -u
outpost="$1"
dir=$(mktemp -d)
store="$dir/p.sqlite"
first_pid=
trap '[ -n "$first_pid" ] && kill "$first_pid" 2>/dev/null; rm -rf "$dir"' EXIT
fail() { echo "$1"; echo "first copy's standard error:"; cat "$dir/first.err" 2>/dev/null; exit 1; }

coproc first { exec "$outpost" console --prefs "$store" 2>"$dir/first.err"; }
first_pid=$first_PID
ask() { # sends console lines to the first copy and reads its one-line answer
  printf '%s\n' "$@" >&"${first[1]}"
  read -r -t 20 answer <&"${first[0]}" || fail "the first copy did not answer: $*"
}

ask "prefs set TotalCurrency 7" "prefs get TotalCurrency"
[ "$answer" == 7 ] || fail "the first copy read $answer, not 7"

"$outpost" console --prefs "$store" </dev/null >"$dir/second.out" 2>"$dir/second.err"
status=$?
want="error: prefs file '$store' is in use by another running copy of the game"
if [ $status -ne 1 ] || [ "$(cat "$dir/second.err")" != "$want" ]; then
  echo "the second copy was not refused (status $status):"; cat "$dir/second.err"; exit 1
fi
"$outpost" autoplay --levels 1 --prefs "$store" >/dev/null 2>"$dir/second.err"
[ $? -eq 1 ] && grep -qxF "$want" "$dir/second.err" || fail "a second autoplay was not refused"

ask "prefs set TotalCurrency 8" "prefs get TotalCurrency"
[ "$answer" == 8 ] || fail "after the refusal the first copy read $answer, not 8"

rm "$store"
# The menu's first saves are the game's own, into a file no later run will find.
ask "load MainMenu" "frames 1" "echo loaded"
exec {first[1]}>&-
wait "$first_pid"
status=$?
first_pid=
err=$(cat "$dir/first.err")
pattern="^error: could not save '[A-Za-z]+'.* to prefs file '$store': the file was deleted while the game was running$"
[ $status -eq 1 ] && [ "$(grep -c . <<<"$err")" -eq 1 ] && [[ "$err" =~ $pattern ]] || fail "the deleted store was not reported once (status $status)"
