// What the game refuses at its start is said on the page, with what the player can do, not
// left as a black page: an address the game does not take (checked by the page against the
// game's own limits), and a store it will not use (another program's file, damaged records,
// IndexedDB failing to open, another tab's). Nothing advises clearing the site's data: that
// would delete the very progress a refused store keeps.
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { PHONE_LANDSCAPE } from './game.mjs';
import { webTest } from './harness.mjs';

const store = '/saves/outpost/prefs.sqlite';

function fail(why) {
  throw new Error(why);
}

// The page's status panel once it says something other than that it is loading.
async function said(run) {
  await run.waitFor(() => {
    const s = document.getElementById('status');
    return s.classList.contains('failed') || s.classList.contains('gone');
  }, { timeoutMs: 30000 });
  return run.page.evaluate(() => ({
    shown: !document.getElementById('status').classList.contains('gone'),
    message: document.getElementById('message').textContent,
    advice: document.getElementById('advice').textContent,
    links: [...document.querySelectorAll('#advice a')].map((a) => a.getAttribute('href')),
  }));
}

function expectSaid(got, message, advice, what) {
  if (!got.shown) fail(`${what}: the page showed nothing`);
  if (!got.message.includes(message)) fail(`${what}: said ${JSON.stringify(got.message)}, not ${JSON.stringify(message)}`);
  if (!advice.test(got.advice)) fail(`${what}: advised ${JSON.stringify(got.advice)}`);
  if (/clear|delete|remove/i.test(got.message + got.advice)) fail(`${what}: advised clearing: ${got.advice}`);
}

// A file of another program: an SQLite database of its own tables.
function anotherProgramsFile() {
  const dir = mkdtempSync(join(tmpdir(), 'web-refusals-'));
  try {
    const file = join(dir, 'other.sqlite');
    const r = spawnSync('python3', ['-c', `import sqlite3; c = sqlite3.connect(${JSON.stringify(file)}); c.execute("create table notes (title text, body text)"); c.execute("insert into notes values ('a', 'b')"); c.commit()`]);
    if (r.status !== 0) fail(`python3 could not make an SQLite file: ${r.stderr}`);
    return readFileSync(file);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// Puts `bytes` in the browser's storage as the game's store, from a page that runs it.
async function putStore(run, bytes) {
  await run.page.evaluate((path, data) => new Promise((done, reject) => {
    for (const extra of ['-wal', '-shm']) {
      if (FS.analyzePath(path + extra).exists) FS.unlink(path + extra);
    }
    FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
    FS.writeFile(path, new Uint8Array(data));
    FS.syncfs(false, (err) => (err ? reject(err) : done()));
  }), store, Array.from(bytes));
}

// In the page before its scripts: the saves' database does not open, as a browser that
// cannot reach its storage fails it.
function failingOpen() {
  const open = IDBFactory.prototype.open;
  IDBFactory.prototype.open = function (name, ...rest) {
    if (name !== '/saves') return open.call(this, name, ...rest);
    const request = { error: new DOMException('The database could not be opened.', 'UnknownError') };
    setTimeout(() => request.onerror?.({ preventDefault() {} }), 0);
    return request;
  };
}

async function removeStore(run) {
  await run.page.evaluate((path) => new Promise((done, reject) => {
    for (const f of [path, `${path}-wal`, `${path}-shm`]) if (FS.analyzePath(f).exists) FS.unlink(f);
    FS.syncfs(false, (err) => (err ? reject(err) : done()));
  }), store);
}

webTest('refusals', async (run) => {
  // Addresses the page would hand on and the game refuse: now the page refuses them itself.
  const addresses = [
    ['?levels=0', 'levels=0'],
    ['?bot=touch&levels=1234567890123456789', 'levels=1234567890123456789'],
    ['?bot=touch&bot=keys', 'bot more than once'],
    ['?levels=3', 'levels without bot'],
    ['?bot=keys&fast=1&fast=1', 'fast more than once'],
    ['?fast=1', 'fast without bot'],
    ['?seed=18446744073709551616', 'seed=18446744073709551616'],
  ];
  for (const [query, words] of addresses) {
    await run.open(query, { profile: PHONE_LANDSCAPE });
    const got = await said(run);
    expectSaid(got, words, /^Open the game without these settings\.$/, query);
    if (!got.links.includes('/outpost.html')) fail(`${query}: no way to the plain page: ${got.links}`);
    await run.page.close();
  }
  // The largest seed is a seed.
  let tab = await run.open('?seed=18446744073709551615', { profile: PHONE_LANDSCAPE });
  await run.waitForLog('page: game started', { from: tab });
  if ((await said(run)).shown) fail('the largest seed was refused');
  await run.page.close();
  tab = await run.open('?prefs=memory', { profile: PHONE_LANDSCAPE });
  await run.waitForLog('page: game started', { from: tab });

  // Stores the game refuses: left as they are, said so, with a way to play meanwhile.
  const stores = [
    ['another program\'s file', anotherProgramsFile(), 'has a different schema'],
    ['damaged records', Buffer.from('these are not the pages of a database, only words '.repeat(100)), 'is not an SQLite database'],
  ];
  for (const [what, bytes, reason] of stores) {
    await putStore(run, bytes);
    await run.restartBrowser();
    await run.open('', { profile: PHONE_LANDSCAPE });
    const got = await said(run);
    expectSaid(got, `The game did not start: prefs file '${store}' ${reason}`,
      /^Your saved progress is left as it is; reload the page to try again, or play without saving meanwhile\.$/, what);
    if (!got.links.includes('/outpost.html?prefs=memory')) fail(`${what}: no way to play without saving: ${got.links}`);
    await run.screenshot(`${what.replace(/\W+/g, '_')}.png`);
    // the way offered plays, with the stored file left alone
    const from = run.lines.length;
    await run.page.goto(`${run.url}outpost.html?prefs=memory`, { waitUntil: 'load' });
    await run.waitForLog('page: game started', { from });
    const kept = await run.page.evaluate((path) => Array.from(FS.readFile(path)), store);
    if (!Buffer.from(kept).equals(bytes)) fail(`${what}: the refused store was changed`);
  }
  // A game without saves leaves the store to the others: its tab stays open meanwhile.

  // IndexedDB failing to open.
  await run.open('', { profile: PHONE_LANDSCAPE, init: failingOpen });
  expectSaid(await said(run), "cannot be read from the browser's storage (The database could not be opened.)",
    /^Your saved progress is left as it is/, 'IndexedDB failing to open');
  await run.screenshot('indexeddb_failing.png');

  // A second tab while the first has the store.
  await run.restartBrowser();
  tab = await run.open('?prefs=memory', { profile: PHONE_LANDSCAPE });
  await run.waitForLog('page: game started', { from: tab });
  await removeStore(run);
  await run.page.close();
  tab = await run.open('', { profile: PHONE_LANDSCAPE });
  await run.waitForLog('page: game started', { from: tab });
  await run.open('', { profile: PHONE_LANDSCAPE });
  expectSaid(await said(run), 'is in use by another running copy of the game',
    /^The game is open in another tab or window: close it there, then reload this page\.$/, 'a second tab');
  await run.screenshot('second_tab.png');
}, { timeoutMs: 140000 });
