// Measures, not tests: how long the bundle's page takes from the start of its load to the
// game's main menu in headless chromium with the phone profile, over a few fresh browsers
// (and, within it, to the start of main: the download, the compile, the saves' load), and the
// bundle's sizes raw and gzipped. Prints one line per run and the medians.
//
//   node tests/web/load_time.mjs [RUNS]      (default 5; the bundle in build/web)
import { readFileSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';

import { webTest } from './harness.mjs';

const runs = Number(process.argv[2] ?? 5);

// Resolves once the game has laid out the menu's Play button (the page's outpost_where hook).
function menuShown(run) {
  return run.waitFor(() => {
    if (!window.Module || !Module.calledRun || !Module.ccall) return false;
    return !Module.ccall('outpost_where', 'string', ['string'], ['Canvas/MainMenu/Play']).startsWith('error');
  }, { timeoutMs: 90000 });
}

webTest('load_time', async (run) => {
  for (const file of ['outpost.wasm', 'outpost.data', 'outpost.js', 'outpost.html']) {
    const path = join(run.bundle, file);
    const gz = gzipSync(readFileSync(path), { level: 9 }).length;
    console.log(`${file}: ${statSync(path).size} bytes, ${gz} gzipped`);
  }
  const menu = [];
  const main = [];
  for (let i = 0; i < runs; ++i) {
    if (i > 0) await run.restartBrowser();
    const start = Date.now();
    await run.open();
    await run.waitFor(() => window.Module && Module.calledRun);
    main.push(Date.now() - start);
    await menuShown(run);
    menu.push(Date.now() - start);
    console.log(`run ${i + 1}: main ${main.at(-1)} ms, the menu ${menu.at(-1)} ms after the load began`);
  }
  const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
  console.log(`median of ${runs}: main ${median(main)} ms, the menu ${median(menu)} ms`);
}, { timeoutMs: 600000 });
