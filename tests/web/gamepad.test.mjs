// A gamepad in the phone's browser, through the Gamepad API: a test pad put into
// navigator.getGamepads before the page starts, pressed as a player presses one. On the menu
// its focus moves and its confirm button clicks; under an interstitial it closes the ad; in a
// level it looks, fires, toggles the camera and pauses, the on-screen controls hidden while it
// plays and back at the next touch; a hit taken asks the phone to vibrate, unless the player
// switched haptics off.
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { command, frames, PHONE_LANDSCAPE, shot, tapOn, whereIs } from './game.mjs';
import { PHONE, webTest } from './harness.mjs';

const here = dirname(fileURLToPath(import.meta.url));

// Runs in the page before its scripts: a standard-mapping pad of a known maker, and a record
// of what the page asks the phone to vibrate.
function injectPad() {
  const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
  const pad = { id: 'Xbox 360 Controller (XInput STANDARD GAMEPAD)', index: 0, connected: true,
    mapping: 'standard', timestamp: 1, axes: [0, 0, 0, 0], buttons };
  window.outpostTestPad = {
    button(i, down) {
      buttons[i].pressed = down;
      buttons[i].value = down ? 1 : 0;
      pad.timestamp += 1;
    },
    axis(i, v) {
      pad.axes[i] = v;
      pad.timestamp += 1;
    },
  };
  Object.defineProperty(navigator, 'getGamepads', { configurable: true, value: () => [pad, null, null, null] });
  window.outpostVibrations = [];
  Object.defineProperty(navigator, 'vibrate', { configurable: true,
    value: (ms) => { window.outpostVibrations.push(ms); return true; } });
}

// The standard mapping's numbers.
const A = 0, BACK = 8, START = 9, RT = 7, DOWN = 13, UP = 12, RIGHT_X = 2;

async function press(run, i) {
  await run.page.evaluate((b) => outpostTestPad.button(b, true), i);
  await frames(run, 3);
  await run.page.evaluate((b) => outpostTestPad.button(b, false), i);
  await frames(run, 3);
}

// What a console line prints: run between two marker lines in one go, so that nothing the
// game logs meanwhile comes between them.
let asked = 0;
async function ask(run, line) {
  const n = ++asked;
  const from = run.lines.length;
  const answer = await run.page.evaluate((l, k) => {
    const run1 = (x) => Module.ccall('outpost_console', 'string', ['string'], [x]);
    run1(`echo ask ${k}`);
    const a = run1(l);
    run1(`echo asked ${k}`);
    return a;
  }, line, n);
  if (answer) throw new Error(`${line}: ${answer}`);
  const { index } = await run.waitForLog(`asked ${n}`, { from, timeoutMs: 5000 });
  const start = run.lines.lastIndexOf(`ask ${n}`, index);
  return run.lines.slice(start + 1, index).join('\n');
}

webTest('gamepad', async (run) => {
  await run.open('', { profile: PHONE });
  await run.page.evaluateOnNewDocument(injectPad);
  await run.page.setViewport(PHONE_LANDSCAPE);
  const mark = await run.reload();
  await run.waitForLog('page: game started', { from: mark });
  await whereIs(run, 'Canvas/MainMenu/Play');
  await run.waitForLog('Interstitial Ad Loaded', { from: mark });

  await press(run, DOWN); // the pad's first press: the focus comes on Play and steps down
  await shot(run, 'menu_pad.png');
  await press(run, UP);
  await press(run, A);
  await whereIs(run, 'ad-close');
  await shot(run, 'shop_ad_pad.png');
  await press(run, A); // the pad closes the interstitial
  await whereIs(run, 'Canvas/Shop/Select');
  if ((await ask(run, 'get GuiManager currentpanel')) !== '9') throw new Error('A did not open the shop');

  // Into a level by touch; there the pad plays.
  await tapOn(run, 'Canvas/Shop/Select');
  await tapOn(run, 'Canvas/GunSelected/Continue');
  await whereIs(run, 'ad-close');
  await tapOn(run, 'ad-close');
  await tapOn(run, 'Canvas/LevelsEnvironment0/Level1');
  await whereIs(run, 'Canvas/Hud/PauseButton');
  await command(run, 'set PlayerCharacter invulnerable true');
  const yaw = Number(await ask(run, 'get LookController yawAngle'));
  await run.page.evaluate((i) => outpostTestPad.axis(i, 0.9), RIGHT_X);
  await frames(run, 20);
  await run.page.evaluate((i) => outpostTestPad.axis(i, 0), RIGHT_X);
  const turned = Number(await ask(run, 'get LookController yawAngle'));
  if (!(Math.abs(turned - yaw) > 5)) throw new Error(`the right stick did not turn the view (${yaw} to ${turned})`);
  const shots = Number(await ask(run, 'get Firearm@Gun0 shotsFired'));
  await press(run, RT);
  if (!(Number(await ask(run, 'get Firearm@Gun0 shotsFired')) > shots)) throw new Error('the trigger did not fire');
  await press(run, BACK);
  if ((await ask(run, 'get CameraControl thirdPersonActive')) !== 'true') throw new Error('Back did not toggle the camera');
  await press(run, BACK);
  await shot(run, 'level_pad.png');

  // A hit taken: the phone is asked to vibrate (haptics are on unless the player turns them off).
  await command(run, 'set PlayerCharacter invulnerable false');
  await command(run, 'call PlayerCharacter TakeDamage 5');
  await frames(run, 3);
  const felt = await run.page.evaluate(() => window.outpostVibrations.length);
  if (!(felt > 0)) throw new Error('no vibration for a hit');
  await command(run, 'settings set Haptics 0'); // the switch: nothing more is felt
  await command(run, 'call PlayerCharacter TakeDamage 5');
  await frames(run, 3);
  if ((await run.page.evaluate(() => window.outpostVibrations.length)) !== felt) throw new Error('a vibration with haptics off');
  await command(run, 'set PlayerCharacter invulnerable true');

  await press(run, START);
  await whereIs(run, 'Canvas/Pause/Resume');
  // the pause's interstitial, if one came, closes by the pad too
  const adShown = await run.page.evaluate(() =>
    !Module.ccall('outpost_where', 'string', ['string'], ['ad-close']).startsWith('error'));
  if (adShown) await press(run, A);
  await shot(run, 'pause_pad.png');
  await press(run, A); // Resume, where the focus starts
  await whereIs(run, 'Canvas/Hud/PauseButton');
  await run.tap(700, 200); // a touch: the on-screen controls come back
  await frames(run, 3);
  await shot(run, 'level_touch.png');
  run.checkShots(join(here, 'gamepad.checks'));
}, { timeoutMs: 140000 });
