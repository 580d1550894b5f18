// Figures of the browser bundle beside the native build, in one run (not a test): the frame
// rate of tools/window_bench.txt in headless chromium (SwiftShader) and in the native window
// under Xvfb (Mesa), both at 1280x720; the bot's frames per second through touch with
// `--fast` in each, drawing as it goes; the headless bot's simulated frames per second
// (autoplay, 10 levels); the time from opening the page to the menu on a phone; the sizes.
//   node tools/web_bench.mjs   (after scripts/setup.sh; build/default and build/web)
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

import { whereIs } from '../tests/web/game.mjs';
import { PHONE, webTest } from '../tests/web/harness.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const native = join(root, 'build', 'default', 'outpost');
const DESKTOP = { width: 1280, height: 720, deviceScaleFactor: 1, isMobile: false, hasTouch: false };
const perSecond = /([\d.]+) frames per second/;

function runNative(args) {
  const cwd = mkdtempSync(join(tmpdir(), 'web-bench-'));
  const r = spawnSync('xvfb-run', ['-a', '-s', '-screen 0 1280x720x24', native, ...args],
    { cwd, encoding: 'utf8', env: { ...process.env, SDL_AUDIODRIVER: 'dummy' } });
  return `${r.stdout}${r.stderr}`;
}

function figure(text, pattern, what) {
  const m = text.match(pattern);
  if (!m) throw new Error(`no figure for ${what} in: ${text.slice(-500)}`);
  return Number(m[1]);
}

webTest('web_bench', async (run) => {
  const rows = [];
  for (const f of ['outpost.wasm', 'outpost.data', 'outpost.js']) {
    const bytes = readFileSync(join(root, 'build', 'web', f));
    rows.push([`${f} bytes (gzip)`, `${statSync(join(root, 'build', 'web', f)).size} (${gzipSync(bytes).length})`, '']);
  }

  const t0 = Date.now();
  await run.open('?prefs=memory', { profile: PHONE });
  await whereIs(run, 'Canvas/MainMenu/Play', { timeoutMs: 60000 });
  rows.push(['page load to the menu, phone (ms)', Date.now() - t0, '']);
  await run.page.close();

  let from = await run.open('?script=window_bench&fps=1&prefs=memory', { profile: DESKTOP });
  const web = figure((await run.waitForLog(/frames in .* frames per second/, { from, timeoutMs: 300000 })).line,
    perSecond, 'the browser window bench');
  await run.page.close();
  const nat = figure(runNative(['play', '--memory-prefs', '--size', '1280x720', '--script',
    join(root, 'tools', 'window_bench.txt')]), /frames in [\d.]+ s: ([\d.]+) frames per second/, 'the native window bench');
  rows.push(['window_bench frames per second, 1280x720', web, nat]);

  from = await run.open('?bot=touch&levels=1&fast=1&seed=1&prefs=memory', { profile: DESKTOP });
  const webBot = figure((await run.waitForLog(/^bot: /, { from, timeoutMs: 300000 })).line, perSecond, 'the browser bot');
  await run.page.close();
  const natBot = figure(runNative(['play', '--memory-prefs', '--size', '1280x720', '--bot', 'touch', '--levels', '1',
    '--fast']), /bot: .*?([\d.]+) frames per second/, 'the native bot');
  rows.push(['bot through touch, level 1, drawn at 1280x720 (frames/s)', webBot, natBot]);

  const args = ['autoplay', '--levels', '10', '--seed', '1', '--memory-prefs'];
  from = await run.open('', { profile: DESKTOP, args });
  const webAuto = figure((await run.waitForLog(/^summary: /, { from, timeoutMs: 300000 })).line, /sim_fps=(\d+)/, 'browser autoplay');
  await run.page.close();
  const r = spawnSync(native, args, { encoding: 'utf8' });
  rows.push(['headless bot, 10 levels, seed 1 (simulated frames/s)', webAuto, figure(r.stdout, /sim_fps=(\d+)/, 'native autoplay')]);

  console.log('figure | browser (headless chromium, SwiftShader) | native (Xvfb, Mesa)');
  for (const [what, a, b] of rows) console.log(`${what} | ${a} | ${b}`);
}, { timeoutMs: 900000 });
