#!/usr/bin/env bash
# A kill at any moment leaves the store as it was before a game action or after it, never
# halfway: a first win keeps its unlock and its pay together, a purchase its gun and its
# price, an upgrade its coins, price and counter. The game is killed at the first, second,
# third ... sync of its store (each commit ends in one, as does the log's checkpoint at the
# end) while it plays a first level and visits the shop, until a run gets through unkilled.
# After each kill the store must open (the dead run's lock is gone) and hold one of the
# states the unkilled run passes through.
set -u
outpost="$1"
if ! command -v strace >/dev/null || ! strace -f -o /dev/null true 2>/dev/null; then
  echo "strace is missing or cannot trace here; skipped"; exit 77
fi
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

cat >"$dir/dump.txt" <<'END'
prefs has LockedGun0
prefs has UpgradeFirerateValue10
prefs get ActiveLevel
prefs get level1
prefs get TotalCurrency
prefs get LockedGun1
prefs get DamageValue1
prefs get UpgradeDamageValue1
END
# Each action is followed by a dump of the keys, so the unkilled run lists every state.
{
  echo "load MainMenu"; echo "frames 1"; cat "$dir/dump.txt"    # the per-gun keys
  echo "call GuiManager startLevel 1"; echo "frames 3"; cat "$dir/dump.txt"
  echo "call GuiManager Onlevelcomplete"; cat "$dir/dump.txt"   # first win: unlock and 400
  echo "load MainMenu"; echo "frames 1"
  echo "press Canvas/MainMenu/Play"; echo "frames 1"
  echo "press Canvas/Shop/NextGun"; echo "frames 1"
  echo "press Canvas/Shop/Buy"; cat "$dir/dump.txt"             # gun 1 for 500
  echo "frames 1"; echo "press Canvas/Shop/DamageUpgrade"; cat "$dir/dump.txt"
} >"$dir/play.txt"

# One line per state: the dump's answers joined.
states() { paste -d' ' - - - - - - - -; }
fresh_store() {
  rm -f "$dir"/p.sqlite*
  cp "$dir/base.sqlite" "$dir/p.sqlite"
}

printf 'prefs set TotalCurrency 400\n' | "$outpost" console --prefs "$dir/base.sqlite" >/dev/null || exit 1
fresh_store
allowed=$("$outpost" console --prefs "$dir/p.sqlite" "$dir/dump.txt" | states)
fresh_store
if ! run=$("$outpost" console --prefs "$dir/p.sqlite" "$dir/play.txt" 2>&1); then
  echo "the unkilled run failed:"; echo "$run"; exit 1
fi
allowed+=$'\n'$(states <<<"$run")
# 400 coins, + 400 for the first win, - 500 for gun 1, - 250 for its damage upgrade.
if [ "$(tail -n 1 <<<"$allowed")" != "true true 1 1 50 1 500 1" ] ||
   [ "$(sort -u <<<"$allowed" | grep -c .)" -ne 6 ]; then
  echo "the unkilled run did not go through its six states:"; echo "$allowed"; exit 1
fi

failed=0
seen=""
n=1
while :; do
  fresh_store
  # The braces take the shell's own "Killed" notice. A leak check cannot run under a tracer.
  { ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" strace -f -qq -o /dev/null -e trace=fdatasync -e inject=fdatasync:signal=SIGKILL:when=$n \
      "$outpost" console --prefs "$dir/p.sqlite" "$dir/play.txt" >/dev/null 2>&1; } 2>/dev/null
  status=$?
  [ "$status" -eq 0 ] && break
  if [ "$status" -ne 137 ]; then
    echo "sync $n: the run ended with status $status, not killed"; failed=1; break
  fi
  if ! after=$("$outpost" console --prefs "$dir/p.sqlite" "$dir/dump.txt" 2>&1); then
    echo "sync $n: the store cannot be opened after the kill:"; echo "$after"; failed=1
  else
    state=$(states <<<"$after")
    if ! grep -qxF "$state" <<<"$allowed"; then
      echo "sync $n: the kill left a state that is neither before nor after an action: $state"
      failed=1
    fi
    seen+="$state"$'\n'
  fi
  n=$((n + 1))
  if [ $n -gt 200 ]; then echo "the run never got through unkilled"; failed=1; break; fi
done
[ $failed -ne 0 ] && { echo "allowed states:"; echo "$allowed"; exit 1; }
# The kills must have met every action, or the test proved less than it says.
distinct=$(sort -u <<<"$seen" | grep -c .)
want=$(sort -u <<<"$allowed" | grep -c .)
if [ "$distinct" -lt "$want" ]; then
  echo "only $distinct of the $want states were met by a kill; the kill points missed actions:"
  echo "$allowed"; echo "met:"; sort -u <<<"$seen"; exit 1
fi
echo "$((n - 1)) kills, each left one of the $want states"
