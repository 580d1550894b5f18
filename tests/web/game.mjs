// Helpers for tests of the game's page, over the harness's run: they reach the game through
// the hooks the browser build exports (outpost_where, outpost_console, outpost_layout), so a
// test taps where a player would see a button and checks its pictures as a window test does.
import { writeFileSync } from 'node:fs';

import { PHONE } from './harness.mjs';

// The phone on its side, as the page asks for: the game's own screen shape.
export const PHONE_LANDSCAPE = { ...PHONE, width: PHONE.height, height: PHONE.width };

function call(run, fn, arg) {
  return run.page.evaluate((f, a) => (window.Module && Module.calledRun
    ? Module.ccall(f, 'string', ['string'], [a]) : 'error: the game has not started'), fn, arg);
}

// Where the game has NAME (an interface object, or ad-close) now, in the page's CSS pixels,
// once it is on screen.
export async function whereIs(run, name, { timeoutMs = 30000 } = {}) {
  const until = Date.now() + timeoutMs;
  let answer;
  for (;;) {
    answer = await call(run, 'outpost_where', name);
    if (!answer.startsWith('error')) break;
    if (Date.now() > until) {
      await run.screenshot('failed.png').catch(() => {});
      throw new Error(`${name} never came on screen (see failed.png): ${answer}`);
    }
    await new Promise((r) => setTimeout(r, 100));
  }
  const [fx, fy] = answer.split(' ').map(Number);
  const box = await run.page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { x: r.x, y: r.y, w: r.width, h: r.height };
  });
  return [box.x + fx * box.w, box.y + fy * box.h];
}

// A finger's tap on NAME where the game draws it, then a few frames for the game to act.
export async function tapOn(run, name) {
  const [x, y] = await whereIs(run, name);
  await run.tap(x, y);
  await frames(run, 3);
}

// Resolves after the page has shown n more frames.
export function frames(run, n) {
  return run.page.evaluate((count) => new Promise((resolve) => {
    let left = count;
    const next = () => (--left <= 0 ? resolve() : requestAnimationFrame(next));
    requestAnimationFrame(next);
  }), n);
}

// One console line run in the game between frames, as a window script would; throws when
// the command fails.
export async function command(run, line) {
  const answer = await call(run, 'outpost_console', line);
  if (answer) throw new Error(`${line}: ${answer}`);
}

// The page's picture as `name`, with the layout of the game's interface beside it in the
// picture's pixels, so that the checks can name the interface's objects.
export async function shot(run, name) {
  await frames(run, 2);
  const path = await run.screenshot(name);
  const layout = await run.page.evaluate(() => Module.ccall('outpost_layout', 'string', [], []));
  writeFileSync(`${path.replace(/\.png$/, '')}.layout.json`, layout);
  return path;
}

// What the running game says of itself (outpost_stats): steps, frames drawn, the clock, the
// render scale, whether it has a GPU context.
export function stats(run) {
  return run.page.evaluate(() => JSON.parse(Module.ccall('outpost_stats', 'string', [], [])));
}

// One console line's printed answer (`get GuiManager currentpanel` -> "6").
export async function ask(run, line) {
  const from = run.lines.length;
  await command(run, `echo ask>`);
  await command(run, line);
  await command(run, `echo <ask`);
  const end = (await run.waitForLog('<ask', { from })).index;
  const start = run.lines.indexOf('ask>', from);
  return run.lines.slice(start + 1, end).join('\n');
}

// Closes an interstitial when one comes within a few seconds (the simulated network fills
// them as it likes).
export async function closeAdIfShown(run, { waitMs = 4000 } = {}) {
  const until = Date.now() + waitMs;
  while (Date.now() < until) {
    const shown = await run.page.evaluate(() =>
      !Module.ccall('outpost_where', 'string', ['string'], ['ad-close']).startsWith('error'));
    if (shown) {
      await tapOn(run, 'ad-close');
      return;
    }
    await new Promise((r) => setTimeout(r, 100));
  }
}

// From the menu to level 1 of the first battlefield by taps, as a player goes.
export async function toLevelOne(run) {
  await whereIs(run, 'Canvas/MainMenu/Play', { timeoutMs: 30000 });
  await tapOn(run, 'Canvas/MainMenu/Play');
  await closeAdIfShown(run);
  await tapOn(run, 'Canvas/Shop/Select');
  await tapOn(run, 'Canvas/GunSelected/Continue');
  await closeAdIfShown(run);
  await tapOn(run, 'Canvas/LevelsEnvironment0/Level1');
  await whereIs(run, 'Canvas/Hud/PauseButton', { timeoutMs: 30000 });
}
