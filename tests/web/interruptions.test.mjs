// A phone's interruptions in a fight: another tab takes the screen (as a call or the home
// button would), so the page is hidden and loses the focus; the fight pauses onto its pause
// screen (no interstitial), game time and the sound stop, nothing is stepped while hidden,
// and coming back shows the pause screen. Then a lost WebGL context (WEBGL_lose_context):
// the game keeps its state and draws nothing; given back, it draws the same picture again
// and plays on.
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { ask, closeAdIfShown, frames, PHONE_LANDSCAPE, shot, stats, tapOn, toLevelOne, whereIs } from './game.mjs';
import { webTest } from './harness.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function sound(run) {
  return run.page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
}

function expect(what, ok) {
  if (!ok) throw new Error(what);
  console.log(`ok: ${what}`);
}

webTest('interruptions', async (run) => {
  const from = await run.open('?prefs=memory', { profile: PHONE_LANDSCAPE });
  await toLevelOne(run);
  await ask(run, 'set PlayerCharacter invulnerable true');
  await closeAdIfShown(run); // the level's own interstitial
  await sleep(1500);
  const adShown = () => run.page.evaluate(() =>
    !Module.ccall('outpost_where', 'string', ['string'], ['ad-close']).startsWith('error'));
  expect('no interstitial over the fight', !(await adShown()));
  expect('the taps started the sound', (await sound(run)) === 'running');
  const game = run.page;

  // another tab in front: hidden, and the focus gone
  const other = await run.browser.newPage();
  await other.bringToFront();
  await sleep(300);
  const hidden = await stats(run);
  expect('the fight paused onto the pause screen', (await ask(run, 'get GuiManager currentpanel')) === '6');
  expect('game time stands still', (await ask(run, 'time')).includes('scale=0'));
  expect('the sound stopped', (await sound(run)) === 'suspended');
  await sleep(2000);
  const still = await stats(run);
  expect('nothing was stepped while hidden', still.stepped - hidden.stepped <= 1);

  // back
  await game.bringToFront();
  run.page = game;
  await whereIs(run, 'Canvas/Pause/Resume');
  await frames(run, 10);
  const back = await stats(run);
  expect('on return the pause screen is drawn, the fight where it stood', back.drawn > still.drawn && back.time === hidden.time);
  expect('no interstitial came with the interruption', !(await adShown()));
  expect('the sound is back', (await sound(run)) === 'running');
  await other.close();
  await sleep(1000); // the pause screen's fade is over
  await shot(run, 'paused.png');

  // the GPU goes and comes back
  await game.evaluate(() => {
    window.loseContext = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
    window.loseContext.loseContext();
  });
  await run.waitForLog('page: webglcontextlost', { from });
  await sleep(500);
  const lost = await stats(run);
  await sleep(1000);
  const lostLater = await stats(run);
  expect('nothing is drawn without a context', !lost.gpu && lostLater.drawn === lost.drawn);
  await game.evaluate(() => window.loseContext.restoreContext());
  await run.waitForLog('everything it held is made again', { from });
  await frames(run, 10);
  const restored = await stats(run);
  expect('drawing again, with the same game', restored.gpu && restored.drawn > lost.drawn && restored.time === hidden.time
    && (await ask(run, 'scene')) === '2 Scene1');
  await shot(run, 'restored.png');
  const glErrors = run.lines.slice(from).filter((l) => /GL_INVALID|WebGL: |too many errors/i.test(l));
  expect(`no WebGL errors (${glErrors.length})`, glErrors.length === 0);

  // and the fight goes on
  await tapOn(run, 'Canvas/Pause/Resume');
  await sleep(1000);
  const after = await stats(run);
  expect('the fight plays on', after.time > restored.time + 0.5 && after.drawn > restored.drawn + 5);
  run.checkShots(join(here, 'interruptions.checks'));
}, { timeoutMs: 100000 });
