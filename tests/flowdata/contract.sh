#!/usr/bin/env bash
# The menu, gameplay and benchmark scenes, the prefabs and the gun table in data/ are what
# tools/gen_flow_data.py writes: a hand edit of one, or a generator change not run, fails here.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
python3 "$root/tools/gen_flow_data.py" --out "$out"
status=0
while IFS= read -r f; do
  if ! cmp -s "$out/$f" "$root/data/$f"; then
    echo "data/$f differs from what tools/gen_flow_data.py writes"
    status=1
  fi
done < <(cd "$out" && find . -type f | sed 's#^\./##' | sort)
[ "$(cd "$out" && find . -type f | wc -l)" -gt 0 ] || { echo "the generator wrote nothing"; exit 1; }
exit $status
