#!/usr/bin/env bash
# A short balance run: its table, its progress line, and its report as a headless browser
# draws it, checked against report.checks. Skipped (77) where no chromium is on the PATH.
set -u
outpost="$1"; checker="$2"; out="$3"
here="$(cd "$(dirname "$0")" && pwd)"
rm -rf "$out" && mkdir -p "$out" && cd "$out" || exit 1
fail() { echo "$*"; exit 1; }

"$outpost" balance --levels 1-3 --levels 9-2 --report r.html > /dev/null 2>&1
[ $? -eq 2 ] || fail "--levels 9-2 is not a usage error"
"$outpost" balance --levels 1 --seeds 1 --report "$out/no/such/folder/r.html" > /dev/null 2> err.txt
[ $? -eq 1 ] && grep -q "cannot write the report" err.txt || fail "an unwritable report: $(cat err.txt)"

"$outpost" balance --seeds 2 --levels 1-3 --jobs 2 --report report.html > table.txt 2> progress.txt \
  || fail "balance failed: $(cat table.txt progress.txt)"
cat table.txt
# A header, three levels of each battlefield, each reached by both campaigns, and the time.
[ "$(grep -cE '^ +[01] +[123] +2 ' table.txt)" -eq 6 ] || fail "not six levels reached twice"
grep -qE '^4 campaigns \(skill expert\) in [0-9.]+ s, 2 at a time$' table.txt || fail "no time taken"
grep -q 'balance: 12 of 12 levels played, done' progress.txt || fail "no progress: $(cat progress.txt)"
# Self-contained: no script, nothing fetched.
grep -qiE '<script|src=|href=|@import|url\(' report.html && fail "the report reaches outside itself"

chromium=$(command -v chromium) || { echo "chromium not found: skipped"; exit 77; }
flags=(--headless --disable-gpu --disable-quic --no-first-run --disable-background-networking
       --disable-component-update --disable-sync --user-data-dir="$out/profile"
       --screenshot="$out/report.png" --window-size=1200,800)
[ "$(id -u)" -eq 0 ] && flags+=(--no-sandbox)
timeout 60 "$chromium" "${flags[@]}" "file://$out/report.html" > chromium.log 2>&1
[ -s report.png ] || fail "chromium made no screenshot: $(tail -5 chromium.log)"
echo '{"items": []}' > report.layout.json
"$checker" "$here/report.checks" "$out"
