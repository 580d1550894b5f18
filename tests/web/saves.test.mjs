// Saved progress in the browser: a purchase made in the shop is still there after a reload of
// the page and after the browser is killed the moment the page says the write is kept; a
// second tab on the same progress is refused; a damaged store is refused with the native
// build's words and left as it was. The game is driven through its console (`outpost
// console SCRIPT`), as the store tests drive the native one.
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { webTest } from './harness.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const native = process.env.OUTPOST_NATIVE ?? resolve(here, '..', '..', 'build', 'default', 'outpost');
const store = '/saves/outpost/prefs.sqlite';
const script = '/tmp/script.txt';

const buyGun1 = ['prefs set TotalCurrency 600', 'load MainMenu', 'frames 1', 'press Canvas/MainMenu/Play',
  'frames 1', 'press Canvas/Shop/NextGun', 'frames 1', 'press Canvas/Shop/Buy'];
const dump = ['prefs get LockedGun1', 'prefs get TotalCurrency', 'prefs has WebTestEnd'];

function fail(why) {
  throw new Error(why);
}

// Runs `lines` in the page's console and resolves with what it printed up to the dump's end
// (or the line `until`), once every write it made has reached IndexedDB. `fresh` opens a new
// tab (else the current one is reloaded).
async function consoleRun(run, lines, { fresh = true, until = /^false$|^error: .* in use / } = {}) {
  const options = { args: ['console', script], files: { [script]: `${lines.join('\n')}\n` } };
  const from = fresh ? await run.open('', options) : await run.reload(options);
  const end = await run.waitForLog(until, { from });
  await run.waitFor(() => Module.outpostPrefsSyncs.started === Module.outpostPrefsSyncs.finished);
  return run.lines.slice(from, end.index + 1);
}

function expectLines(got, want, what) {
  const tail = got.slice(-want.length);
  if (JSON.stringify(tail) !== JSON.stringify(want)) fail(`${what}: printed ${JSON.stringify(got)}, not ${JSON.stringify(want)}`);
}

// What the native game says of the same bytes as its store, with the browser's path.
function nativeRefusal(bytes) {
  const dir = mkdtempSync(join(tmpdir(), 'web-saves-'));
  try {
    const file = join(dir, 'prefs.sqlite');
    writeFileSync(file, bytes);
    const r = spawnSync(native, ['console', '--prefs', file], { input: 'prefs get TotalCurrency\n', encoding: 'utf8' });
    if (r.status !== 1) fail(`the native game did not refuse the damaged store: ${r.status} ${r.stderr}`);
    return r.stderr.trim().replaceAll(file, store);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// A whole native store holding a purchase, to be damaged.
function nativeStore() {
  const dir = mkdtempSync(join(tmpdir(), 'web-saves-'));
  try {
    const file = join(dir, 'prefs.sqlite');
    const r = spawnSync(native, ['console', '--prefs', file], { input: `${buyGun1.join('\n')}\n`, encoding: 'utf8' });
    if (r.status !== 0) fail(`the native game could not make a store: ${r.stderr}`);
    return readFileSync(file);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

async function readStore(run) {
  return Buffer.from(await run.page.evaluate((path) => Array.from(FS.readFile(path)), store));
}

webTest('saves', async (run) => {
  // A purchase, then a reload: gun 1 is owned and paid for.
  expectLines(await consoleRun(run, [...buyGun1, ...dump]), ['1', '100', 'false'], 'the purchase');
  expectLines(await consoleRun(run, dump, { fresh: false }), ['1', '100', 'false'], 'after a reload');

  // A second tab on the same progress (the first is still open) is refused as a second copy
  // of the game is.
  const refused = await consoleRun(run, dump);
  expectLines(refused, [`error: prefs file '${store}' is in use by another running copy of the game`], 'a second tab');

  // A write, and the browser killed as soon as the page has it kept: still there.
  await run.restartBrowser();
  expectLines(await consoleRun(run, ['prefs set TotalCurrency 77', ...dump]), ['1', '77', 'false'], 'a write');
  await run.restartBrowser();
  expectLines(await consoleRun(run, dump), ['1', '77', 'false'], 'after the browser was killed');

  // Damaged stores, put in the browser's storage in the game's place.
  const whole = nativeStore();
  const damaged = [
    ['not a store', Buffer.from('these are not the pages of a database, only words '.repeat(100))],
    ['cut short', whole.subarray(0, whole.length - 1000)],
  ];
  for (const [what, bytes] of damaged) {
    await run.page.evaluate(
      (path, data) => new Promise((done, reject) => {
        for (const extra of ['-wal', '-shm']) {
          if (FS.analyzePath(path + extra).exists) FS.unlink(path + extra);
        }
        FS.writeFile(path, new Uint8Array(data));
        FS.syncfs(false, (err) => (err ? reject(err) : done()));
      }), store, Array.from(bytes));
    await run.restartBrowser();
    const refusal = nativeRefusal(bytes).split('\n');
    const out = await consoleRun(run, dump, { until: refusal.at(-1) });
    expectLines(out, refusal, `a store ${what}`);
    if (!(await readStore(run)).equals(bytes)) fail(`the store ${what} was changed by its refusal`);
    if ((await run.page.evaluate(() => Module.outpostPrefsSyncs.started)) !== 0) fail(`the refused store ${what} was copied back`);
  }
  const lost = run.lines.filter((l) => /could not save|was not copied/.test(l));
  if (lost.length) fail(`writes were reported lost: ${lost.join('; ')}`);
}, { timeoutMs: 130000 });
