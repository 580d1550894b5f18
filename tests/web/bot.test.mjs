// The bot plays level 1 from the splash on a phone through the page's touch devices only
// (taps on the buttons, the stick, the look drag and the fire button), as `outpost play --bot
// touch` does in the window, and wins it; a second page with the same seed prints the same
// transcript.
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { PHONE_LANDSCAPE, shot } from './game.mjs';
import { webTest } from './harness.mjs';

const here = dirname(fileURLToPath(import.meta.url));

async function botRun(run, name) {
  const from = await run.open('?bot=touch&levels=1&fast=1&seed=3&prefs=memory', { profile: PHONE_LANDSCAPE });
  const result = await run.waitForLog(/^bot: /, { from, timeoutMs: 90000 });
  await run.waitForLog('play: ended with status', { from: result.index });
  const transcript = run.lines.slice(from, result.index).filter((l) => l.startsWith('['));
  await shot(run, name);
  await run.page.close();
  return { result: result.line, status: run.lines.find((l, i) => i > result.index && l.startsWith('play: ended')), transcript };
}

webTest('bot', async (run) => {
  const first = await botRun(run, 'won.png');
  console.log(first.result);
  if (!first.result.startsWith('bot: 1 of 1 level runs won')) throw new Error(`the bot did not win: ${first.result}`);
  if (first.status !== 'play: ended with status 0') throw new Error(first.status);
  if (first.transcript.length < 10) throw new Error(`a transcript of ${first.transcript.length} lines`);
  const second = await botRun(run, 'won_again.png');
  const a = first.transcript.join('\n'), b = second.transcript.join('\n');
  if (a !== b) {
    const i = first.transcript.findIndex((l, k) => l !== second.transcript[k]);
    throw new Error(`the same seed played otherwise from line ${i}: '${first.transcript[i]}' then '${second.transcript[i]}'`);
  }
  console.log(`the same ${first.transcript.length} lines twice`);
  run.checkShots(join(here, 'bot.checks'));
}, { timeoutMs: 140000 });
