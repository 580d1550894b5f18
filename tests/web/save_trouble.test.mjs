// Progress never lost in silence: when the browser refuses to store the saves (its storage
// full, as a QuotaExceededError, or a write aborted under the game), the game says so on its
// own screen, the page asks before it closes, the copy is tried again and the first that gets
// through saves it all; a browser without IndexedDB is said to keep nothing; and records of
// the page's database named outside the saves folder are never written into the game's files.
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { command, frames, PHONE_LANDSCAPE, shot, whereIs } from './game.mjs';
import { webTest } from './harness.mjs';

const here = dirname(fileURLToPath(import.meta.url));

function fail(why) {
  throw new Error(why);
}

// In the page before its scripts: IndexedDB's writes fail while window.refuseWrites says
// how, as a full storage refuses them ('quota'), or as a copy the browser aborts once all its
// writes are asked for ('abort').
function refusableWrites() {
  const put = IDBObjectStore.prototype.put;
  IDBObjectStore.prototype.put = function (...args) {
    if (window.refuseWrites === 'quota') throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
    const request = put.apply(this, args);
    // aborted once every write of the copy has been asked for, as the browser aborts it
    const transaction = this.transaction;
    if (window.refuseWrites === 'abort') setTimeout(() => { try { transaction.abort(); } catch { /* ended */ } }, 0);
    return request;
  };
}

function noIndexedDB() {
  Object.defineProperty(window, 'indexedDB', { value: undefined, configurable: true });
}

const syncs = (run) => run.page.evaluate(() => ({ ...Module.outpostPrefsSyncs }));

// Whether closing the page now makes the browser ask first (its beforeunload dialog).
async function closeAsks(run) {
  // A page the player never touched may close without asking; this one has been touched.
  await run.page.touchscreen.tap(5, 300);
  const asked = new Promise((resolve) => {
    const timer = setTimeout(() => resolve(false), 3000);
    run.page.once('dialog', async (d) => {
      clearTimeout(timer);
      await d.dismiss();
      resolve(d.type() === 'beforeunload');
    });
  });
  await run.page.close({ runBeforeUnload: true });
  return asked;
}

async function prefsGet(run, key) {
  const from = run.lines.length;
  await command(run, `prefs get ${key}`);
  return (await run.waitForLog(/^-?\d+$/, { from })).line;
}

webTest('save_trouble', async (run) => {
  await run.open('', { profile: PHONE_LANDSCAPE, init: refusableWrites });
  await run.waitForLog('page: game started');
  await whereIs(run, 'Canvas/MainMenu/Play');
  await shot(run, 'saving.png');

  // The storage is full: the write is refused, the game says so on screen (and once in its
  // log), and closing the page asks first.
  await run.page.evaluate(() => { window.refuseWrites = 'quota'; });
  const from = run.lines.length;
  await command(run, 'prefs set TotalCurrency 77');
  await run.waitFor(() => Module.outpostPrefsSyncs.failing !== '');
  await run.waitForLog(/^error: .*TotalCurrency.*The quota has been exceeded/, { from });
  await frames(run, 3);
  await shot(run, 'refused.png');
  if (!(await closeAsks(run))) fail('the page closed without asking while its saves were refused');

  // The storage has room again: a try on its own gets through, the notice goes, the page
  // closes without asking, and the write is there in a new tab.
  await run.page.evaluate(() => { window.refuseWrites = ''; });
  await run.waitFor(() => Module.outpostPrefsSyncs.failing === '' &&
    Module.outpostPrefsSyncs.started === Module.outpostPrefsSyncs.finished, { timeoutMs: 15000 });
  await frames(run, 3);
  await shot(run, 'saved_again.png');
  if (await closeAsks(run)) fail('the page asked before closing with everything saved');
  const tab = await run.open('', { profile: PHONE_LANDSCAPE, init: refusableWrites });
  await run.waitForLog('page: game started', { from: tab });
  await whereIs(run, 'Canvas/MainMenu/Play');
  if ((await prefsGet(run, 'TotalCurrency')) !== '77') fail('the write saved by the later try was not there in a new tab');

  // A write aborted under the game ends its copy with a reason: before, the copy waited for
  // an end that never came, and the world was held still behind it for good.
  await run.page.evaluate(() => { window.refuseWrites = 'abort'; });
  await command(run, 'prefs set TotalCurrency 78');
  await run.waitFor(() => Module.outpostPrefsSyncs.failing !== '' &&
    Module.outpostPrefsSyncs.started === Module.outpostPrefsSyncs.finished, { timeoutMs: 10000 });
  const clock = async () => {
    const at = run.lines.length;
    await command(run, 'time');
    return (await run.waitForLog(/^time=/, { from: at })).line;
  };
  const before = await clock();
  await frames(run, 10);
  if ((await clock()) === before) fail('the game stood still after an aborted write');
  await run.page.evaluate(() => { window.refuseWrites = ''; });
  await run.waitFor(() => Module.outpostPrefsSyncs.failing === '' &&
    Module.outpostPrefsSyncs.started === Module.outpostPrefsSyncs.finished, { timeoutMs: 15000 });

  // Records of the page's database outside the saves folder: put there by anything on the
  // same origin, never loaded into the game's files (nor removed).
  const foreign = ['/saves/../tools/window_bench.txt', '/tmp/planted', '/saves/outpost/../../data/x'];
  const benchBefore = await run.page.evaluate(() => FS.readFile('/tools/window_bench.txt', { encoding: 'utf8' }));
  await run.page.evaluate((keys) => new Promise((done, reject) => {
    const open = indexedDB.open('/saves');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const t = open.result.transaction(['FILE_DATA'], 'readwrite');
      for (const key of keys)
        t.objectStore('FILE_DATA').put({ timestamp: new Date(), mode: 33206, contents: new TextEncoder().encode('planted\n') }, key);
      t.oncomplete = () => { open.result.close(); done(); };
      t.onerror = () => reject(t.error);
    };
  }), foreign);
  const mark = await run.reload();
  await run.waitForLog('page: game started', { from: mark });
  const after = await run.page.evaluate(() => ({
    bench: FS.readFile('/tools/window_bench.txt', { encoding: 'utf8' }),
    planted: FS.analyzePath('/tmp/planted').exists || FS.analyzePath('/data/x').exists,
  }));
  if (after.bench !== benchBefore || after.planted) fail('a record outside the saves folder was written into the game\'s files');
  for (const key of foreign) await run.waitForLog(`page: the record ${JSON.stringify(key)}`, { from: mark });
  if ((await prefsGet(run, 'TotalCurrency')) !== '78') fail('the saves were not loaded beside the refused records');

  // No IndexedDB at all: the game says on screen that nothing it saves outlasts the page,
  // and the page asks before it closes once there is progress to lose.
  const bare = await run.open('', { profile: PHONE_LANDSCAPE, init: noIndexedDB });
  await run.waitForLog('page: game started', { from: bare });
  await whereIs(run, 'Canvas/MainMenu/Play');
  await command(run, 'prefs set TotalCurrency 5');
  await frames(run, 3);
  await shot(run, 'no_storage.png');
  if (!(await closeAsks(run))) fail('the page without storage closed without asking');
  if ((await syncs(run)).failing) fail('a page without storage counted a failed copy');

  run.checkShots(join(here, 'save_trouble.checks'));
}, { timeoutMs: 140000 });
