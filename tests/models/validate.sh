#!/usr/bin/env bash
# Every shipped model passes the glTF validator with no errors, and a damaged one does not.
# Skips (77) when node or the validator library is not installed.
set -u
root="$1"
command -v node >/dev/null || { echo "node not installed"; exit 77; }
[ -d "$root/tools/node_modules/gltf-validator" ] || { echo "gltf-validator not installed"; exit 77; }
node "$root/tools/validate_models.js" "$root/data/models" || exit 1

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
model="$root/data/models/guns/gun_00.glb"
head -c "$(($(stat -c %s "$model") / 2))" "$model" >"$tmp/cut.glb"
if node "$root/tools/validate_models.js" "$tmp/cut.glb" >"$tmp/out.txt"; then
  echo "a cut-off model passed the validator:"; cat "$tmp/out.txt"; exit 1
fi
grep -q "cut.glb: [1-9][0-9]* errors" "$tmp/out.txt" || { cat "$tmp/out.txt"; exit 1; }
echo "validate: a cut-off model is refused"
