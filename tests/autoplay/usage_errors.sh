#!/usr/bin/env bash
# A command line the program cannot read is a usage error: it says why and ends with 2,
# whichever word is wrong; asking for help is not an error.
set -u
outpost="$1"
fail=0
for args in "--no-such-option" "autoplay --env 2" "autoplay --levels 0" "autoplay --levels x" \
            "autoplay --skill master" "autoplay --assist max" "play --bot feet" "console --seed" "console --seed -1" \
            "console --seed 1e3" "console --seed 18446744073709551616" "console /"; do
  # shellcheck disable=SC2086
  out=$("$outpost" $args --memory-prefs 2>&1 </dev/null)
  status=$?
  if [ $status -ne 2 ] || [ -z "$out" ]; then
    echo "'outpost $args' ended with $status (want 2, with a message):"; echo "$out"; fail=1
  fi
done
# An empty path is not quietly the default one.
for opt in --prefs --data; do
  out=$("$outpost" console "$opt" "" 2>&1 </dev/null)
  status=$?
  if [ $status -ne 2 ] || ! grep -q "must not be empty" <<<"$out"; then
    echo "'outpost console $opt \"\"' ended with $status (want 2, saying it is empty):"; echo "$out"; fail=1
  fi
done
# The largest seed is a seed.
echo "time" | "$outpost" console --memory-prefs --seed 18446744073709551615 >/dev/null 2>&1 ||
  { echo "'--seed 18446744073709551615' was refused"; fail=1; }
"$outpost" --help >/dev/null 2>&1 || { echo "'outpost --help' did not end with 0"; fail=1; }
exit $fail
