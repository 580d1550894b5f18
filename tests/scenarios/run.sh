#!/usr/bin/env bash
# Runs one console scenario and compares what it prints with NAME.expected, exactly.
# A run that ends with a non-zero status adds the line "exit N".
set -u
outpost="$1"
script="$2"
expected="${3:-${script%.txt}.expected}"
actual=$("$outpost" console --memory-prefs --seed 1 "$script" 2>&1; status=$?; [ $status -ne 0 ] && echo "exit $status")
if [ "$actual" == "$(cat "$expected")" ]; then
  exit 0
fi
echo "scenario $(basename "$script") printed something else:"
diff <(echo "$actual") "$expected"
exit 1
