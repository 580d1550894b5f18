#!/usr/bin/env bash
# The navigation layer's browser back end, where the browser build (preset web, folder $1) is
# present: the layer's contract test compiled for it, a soldier of level 1 on the mesh with a
# path, and the bot's level 1 in the bundle, which it must win with the same transcript on a
# second run. Without node or the build it skips (77).
set -u
web="$1"
command -v node >/dev/null || { echo "no node: skipped"; exit 77; }
if [ ! -f "$web/outpost.js" ] || [ ! -f "$web/nav_contract_test.js" ]; then
  echo "no browser build in $web: skipped"
  exit 77
fi
# The bundle finds its data and the navigation library beside itself. Emscripten's loader
# runs in node only without node's own fetch.
cd "$web" || exit 1
js() { node --no-experimental-fetch "$@" </dev/null 2>&1; }
fail=0
js nav_contract_test.js >contract.log || { cat contract.log; fail=1; }

agent=$(printf 'load Scene1\nframes 120\ncall NavAgent is_on_mesh\ncall NavAgent has_path\n' |
  node --no-experimental-fetch outpost.js console --memory-prefs 2>&1)
if [ "$(grep -c '^true$' <<<"$agent")" -ne 2 ]; then
  echo "a soldier of level 1 is not on the mesh with a path:"; echo "$agent"; fail=1
fi

run() { js outpost.js autoplay --levels 1 --seed 2 --memory-prefs | grep -v '^summary'; }
first=$(run)
second=$(run)
if ! grep -q "won 1 of 1" <<<"$first"; then
  echo "the bot did not win level 1:"; echo "$first"; fail=1
fi
if grep -q "error: navigation" <<<"$first"; then
  echo "navigation reported errors:"; grep "error: navigation" <<<"$first"; fail=1
fi
if [ "$first" != "$second" ]; then
  echo "two runs with the same seed differ:"; diff <(echo "$first") <(echo "$second"); fail=1
fi
exit $fail
