// The touch-layout editor on a phone held sideways, by touch: opened over a level, the fire
// button dragged by a finger to the middle of the screen and saved with the editor's own
// Save; the level's HUD then has the button there, every control with its word, and the
// editor and the level keep the layout rules. The phone's shape is a phone's (three canvas
// pixels a point), whatever the canvas's pixels.
import { spawnSync } from 'node:child_process';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { command, PHONE_LANDSCAPE, shot, tapOn, whereIs } from './game.mjs';
import { PHONE, webTest } from './harness.mjs';

const here = dirname(fileURLToPath(import.meta.url));

function layoutItem(run, path) {
  return run.page.evaluate((p) => {
    const items = JSON.parse(Module.ccall('outpost_layout', 'string', [], [])).items;
    return items.find((i) => i.path === p) ?? null;
  }, path);
}

webTest('touch_layout', async (run) => {
  await run.open('', { profile: PHONE });
  await run.page.setViewport(PHONE_LANDSCAPE);
  await run.waitForLog('page: game started');
  await whereIs(run, 'Canvas/MainMenu/Play');
  await command(run, 'ads fill off');
  await command(run, 'prefs set ActiveLevel 1');
  await command(run, 'load Scene1');
  await whereIs(run, 'Canvas/Hud/PauseButton');

  await command(run, 'touchlayout edit');
  const from = await whereIs(run, 'touch-editor/fire');
  await shot(run, 'editor_phone.png');
  const title = await layoutItem(run, 'touch-editor/title');
  if (!title || !title.text.includes('PHONE')) throw new Error(`the editor's title: ${JSON.stringify(title)}`);

  // a finger drags the fire button to the middle of the screen
  const to = [PHONE_LANDSCAPE.width * 0.5, PHONE_LANDSCAPE.height * 0.55];
  await run.drag(from, to, { steps: 12 });
  const moved = await whereIs(run, 'touch-editor/fire');
  if (Math.hypot(moved[0] - to[0], moved[1] - to[1]) > 2) throw new Error(`dragged to ${moved}, not ${to}`);
  await shot(run, 'editor_dragged.png');
  await tapOn(run, 'touch-editor/save');

  // the HUD's own button where it was put, in the canvas's pixels
  const [x, y] = await whereIs(run, 'Canvas/Hud/FireButton');
  if (Math.hypot(x - to[0], y - to[1]) > 2) throw new Error(`the HUD's fire button at ${[x, y]}, not ${to}`);
  // the controls left where they were keep their words, though their sizes were kept in
  // whole points of three pixels
  for (const word of ['Canvas/Hud/FireButton/Label', 'Canvas/Hud/JumpButton/Label']) {
    if (!(await layoutItem(run, word))) throw new Error(`the HUD lost ${word}`);
  }
  await shot(run, 'level_phone.png');
  run.checkShots(join(here, 'touch_layout.checks'));
  // the editor's own parts and the level keep the layout rules on the phone
  const checker = join(here, '..', '..', 'tools', 'layout_check.py');
  const r = spawnSync('python3', [checker, run.out], { encoding: 'utf8' });
  process.stdout.write(r.stdout ?? '');
  if (r.status !== 0) throw new Error(`the layout rules: ${r.stdout}${r.stderr}`);
}, { timeoutMs: 120000 });
