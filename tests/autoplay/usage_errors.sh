#!/usr/bin/env bash
# A command line the program cannot read is a usage error: it says why and ends with 2,
# whichever word is wrong; asking for help is not an error.
set -u
outpost="$1"
fail=0
for args in "--no-such-option" "autoplay --env 2" "autoplay --levels 0" "autoplay --levels x" "autoplay --skill master" \
            "play --bot feet" "console --seed"; do
  # shellcheck disable=SC2086
  out=$("$outpost" $args --memory-prefs 2>&1 </dev/null)
  status=$?
  if [ $status -ne 2 ] || [ -z "$out" ]; then
    echo "'outpost $args' ended with $status (want 2, with a message):"; echo "$out"; fail=1
  fi
done
"$outpost" --help >/dev/null 2>&1 || { echo "'outpost --help' did not end with 0"; fail=1; }
exit $fail
