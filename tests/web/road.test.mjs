// A player's road on a phone, by taps where a player taps: the page upright shows the card
// that asks for the phone to be turned; turned on its side, the splash's menu, the shop and its interstitial,
// the battlefield's level select, level 1 with foes walking in under the HUD, the pause with
// its interstitial, and the way back into the fight. As in the window's road, the player is
// made invulnerable, so that the foes walking in do not end the road.
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { command, PHONE_LANDSCAPE, shot, tapOn, whereIs } from './game.mjs';
import { PHONE, webTest } from './harness.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function closeAd(run) {
  const shown = await run.page.evaluate(() =>
    !Module.ccall('outpost_where', 'string', ['string'], ['ad-close']).startsWith('error'));
  if (shown) await tapOn(run, 'ad-close');
}

webTest('road', async (run) => {
  await run.open('', { profile: PHONE });
  await run.waitForLog('page: game started');
  await whereIs(run, 'Canvas/MainMenu/Play');
  await shot(run, 'menu_portrait.png');

  // The player turns the phone: the canvas, the picture and the layout follow.
  await run.page.setViewport(PHONE_LANDSCAPE);
  await sleep(300);
  await shot(run, 'menu.png');
  // the shop's interstitial is shown once the simulated network has one ready
  await run.waitForLog('Interstitial Ad Loaded');
  await tapOn(run, 'Canvas/MainMenu/Play');
  await whereIs(run, 'ad-close');
  await shot(run, 'shop_ad.png');
  await tapOn(run, 'ad-close');
  await whereIs(run, 'Canvas/Shop/Select');
  await shot(run, 'shop.png');
  await tapOn(run, 'Canvas/Shop/Select');
  await tapOn(run, 'Canvas/GunSelected/Continue');
  await whereIs(run, 'ad-close');
  await shot(run, 'levels_ad.png');
  await tapOn(run, 'ad-close');
  await whereIs(run, 'Canvas/LevelsEnvironment0/Level1');
  await shot(run, 'levels.png');
  await tapOn(run, 'Canvas/LevelsEnvironment0/Level1');

  await whereIs(run, 'Canvas/Hud/PauseButton');
  await command(run, 'set PlayerCharacter invulnerable true');
  // the first wave is out and walking in
  await sleep(6000);
  // The page's game runs on wall time: an interstitial of its own may have come meanwhile,
  // and would take the next taps first, as it does a player's.
  await closeAd(run);
  await shot(run, 'fight.png');
  await tapOn(run, 'Canvas/Hud/PauseButton');
  await whereIs(run, 'Canvas/Pause/Resume');
  await whereIs(run, 'ad-close');
  await shot(run, 'pause_ad.png');
  await tapOn(run, 'ad-close');
  await whereIs(run, 'Canvas/Pause/Resume');
  await shot(run, 'pause.png');
  await tapOn(run, 'Canvas/Pause/Resume');

  // back in the fight; the level's completion is the bot's to reach (bot.test.mjs): here the
  // page draws a level too slowly in software for its waves to be waited out in seconds
  await whereIs(run, 'Canvas/Hud/PauseButton');
  run.checkShots(join(here, 'road.checks'));
}, { timeoutMs: 140000 });
