#!/usr/bin/env bash
# Two short autoplay runs with the same seed print the same transcript, the wall time and
# the simulation speed aside; the last line is the summary in its fixed form.
set -u
outpost="$1"
run() { "$outpost" autoplay --levels 2 --env 1 --seed 7 --memory-prefs 2>&1; }
first=$(run) || { echo "first run failed:"; echo "$first"; exit 1; }
second=$(run) || { echo "second run failed:"; echo "$second"; exit 1; }
last=$(echo "$first" | tail -n 1)
pattern='^summary: won=[0-9]+ lost=[0-9]+ coins_earned=[0-9]+ coins_spent=[0-9]+ guns_owned=[0-9]+ game_time=[0-9]+\.[0-9] wall_time=[0-9]+\.[0-9]{2} sim_fps=[0-9]+$'
if ! [[ "$last" =~ $pattern ]]; then
  echo "the last line is not the summary: $last"
  exit 1
fi
won=$(echo "$last" | sed -E 's/.*won=([0-9]+).*/\1/')
lost=$(echo "$last" | sed -E 's/.*lost=([0-9]+).*/\1/')
if [ $((won + lost)) -ne 2 ]; then
  echo "two level runs were asked for: $last"
  exit 1
fi
strip() { sed -E 's/ wall_time=[0-9.]+ sim_fps=[0-9]+$//'; }
if [ "$(echo "$first" | strip)" != "$(echo "$second" | strip)" ]; then
  echo "the same seed wrote two transcripts:"
  diff <(echo "$first" | strip) <(echo "$second" | strip)
  exit 1
fi
