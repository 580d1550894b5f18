#!/usr/bin/env bash
# The bot's skill on the command line: expert is the default, and a novice plays another
# game than the expert, the same one again for the same seed. Its aim assist is off unless
# asked for, and with it the novice plays yet another game.
set -u
outpost="$1"
run() { "$outpost" autoplay --levels 2 --env 0 --seed 3 --memory-prefs "$@" 2>&1 | grep -v '^summary'; }
default=$(run) || { echo "the default run failed"; exit 1; }
expert=$(run --skill expert)
novice=$(run --skill novice)
again=$(run --skill novice)
unassisted=$(run --skill novice --assist off)
assisted=$(run --skill novice --assist high)
fail=0
[ "$novice" == "$unassisted" ] || { echo "--assist off is not the default"; fail=1; }
[ "$assisted" != "$novice" ] || { echo "the assist changed nothing of the novice's game"; fail=1; }
[ "$default" == "$expert" ] || { echo "--skill expert is not the default:"; diff <(echo "$default") <(echo "$expert"); fail=1; }
[ "$novice" == "$again" ] || { echo "a novice played two games for one seed:"; diff <(echo "$novice") <(echo "$again"); fail=1; }
[ "$novice" != "$expert" ] || { echo "a novice played the expert's game"; fail=1; }
exit $fail
