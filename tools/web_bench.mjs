// Figures of the browser bundle beside the native build, in one run (not a test), as a phone
// meets them: headless chromium with a phone's profile held sideways (844x390 CSS px, three
// device pixels to one), DevTools' network and processor throttling.
//   - bytes of each file the page fetches: raw, gzip, brotli, and on the wire as served;
//   - time from opening the page to main and to the menu, unthrottled, over 4G (9 Mbit/s,
//     150 ms) and over a slow link (1.6 Mbit/s, 300 ms), first visit (an empty profile) and
//     second (the same profile again), and the game's wasm memory at the menu;
//   - a fight through touch (the bot, in real time) at CPU 1x, 4x and 6x: frames per second,
//     the share of frame intervals over 33 ms, the game's pace against real time and the
//     render scale and the wasm memory, with the adaptive scale and with the scale fixed at
//     full resolution;
//   - the same bot fight natively under Xvfb at 844x390 and 2532x1170;
//   - with --extra, the older figures: the window bench at 1280x720 and headless autoplay.
//
//   node tools/web_bench.mjs [--bundle DIR] [--server FILE] [--native BIN] [--data DIR]
//       [--only sizes,load,fight,native,extra,holds] [--seconds S] [--label NAME] [--out FILE]
// (after scripts/setup.sh; defaults: build/web, tests/web/serve.mjs, build/default/outpost).
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

import { PHONE_LANDSCAPE, whereIs } from '../tests/web/game.mjs';
import { PHONE, webTest } from '../tests/web/harness.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..');

function options(argv) {
  const o = { bundle: join(root, 'build', 'web'), native: join(root, 'build', 'default', 'outpost'),
    only: 'sizes,load,fight,native', seconds: 15, label: '' };
  for (let i = 0; i < argv.length; i += 2) {
    const key = argv[i].replace(/^--/, '');
    if (!['bundle', 'server', 'native', 'data', 'only', 'seconds', 'label', 'out'].includes(key) || argv[i + 1] === undefined) {
      console.error(`web_bench: unknown option ${argv[i]}`);
      process.exit(2);
    }
    o[key] = argv[i + 1];
  }
  o.bundle = resolve(o.bundle);
  o.parts = new Set(o.only.split(','));
  o.seconds = Number(o.seconds);
  return o;
}
const opt = options(process.argv.slice(2));

const LINKS = {
  unthrottled: null,
  '4G': { latency: 150, downloadThroughput: (9e6 / 8), uploadThroughput: (3e6 / 8) },
  slow: { latency: 300, downloadThroughput: (1.6e6 / 8), uploadThroughput: (0.75e6 / 8) },
};

const out = [];
function load() {
  return readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ');
}
function table(title, head, rows) {
  out.push('', `### ${title}${opt.label ? ` (${opt.label})` : ''}`, '', `load average when done: ${load()}`, '',
    `| ${head.join(' | ')} |`,
    `|${head.map(() => '---').join('|')}|`, ...rows.map((r) => `| ${r.join(' | ')} |`));
  console.log(out.slice(-rows.length - 6).join('\n'));
}

const kb = (n) => (n / 1024).toFixed(1);

// Records every response of a tab: its bytes on the wire and whether the service worker or
// a cache answered it.
async function watchNetwork(page, link) {
  const cdp = await page.target().createCDPSession();
  await cdp.send('Network.enable');
  if (link) await cdp.send('Network.emulateNetworkConditions', { offline: false, ...link });
  const byId = new Map();
  cdp.on('Network.responseReceived', (e) => {
    byId.set(e.requestId, { url: e.response.url, fromCache: e.response.fromDiskCache || e.response.fromServiceWorker
      || e.response.fromPrefetchCache, status: e.response.status, encoding: e.response.headers['content-encoding']
      ?? e.response.headers['Content-Encoding'] ?? '' });
  });
  cdp.on('Network.loadingFinished', (e) => {
    const r = byId.get(e.requestId);
    if (r) r.wire = e.encodedDataLength;
  });
  return { cdp, responses: () => [...byId.values()] };
}

// Whatever the page's hooks can tell of the running game: the frames stepped and drawn, the
// draws left out to keep pace, and the render scale. Older bundles have only the console's
// `time`, which gives the frames stepped.
async function gameStats(run) {
  const stats = await run.page.evaluate(() => (window.Module && Module.calledRun && Module._outpost_stats
    ? JSON.parse(Module.ccall('outpost_stats', 'string', [], [])) : null));
  if (stats) return stats;
  const from = run.lines.length;
  await run.page.evaluate(() => Module.ccall('outpost_console', 'string', ['string'], ['time']));
  const { line } = await run.waitForLog(/^time=/, { from, timeoutMs: 10000 });
  return { stepped: Number(line.match(/frame=(\d+)/)[1]) };
}

// The game's own WebAssembly memory (not the navigation library's module), in MiB.
async function wasmMemory(run) {
  const bytes = await run.page.evaluate(() => (window.Module && Module.HEAP8 ? Module.HEAP8.buffer.byteLength : 0));
  return (bytes / 1048576).toFixed(0);
}

function menuShown(run, timeoutMs) {
  return run.waitFor(() => window.Module && Module.calledRun && Module.ccall
    && !Module.ccall('outpost_where', 'string', ['string'], ['Canvas/MainMenu/Play']).startsWith('error'),
  { timeoutMs });
}

async function visit(run, link, query, profile = PHONE_LANDSCAPE) {
  let net;
  const t0 = Date.now();
  await run.open(query, { profile, before: async (page) => { net = await watchNetwork(page, link); } });
  await run.waitFor(() => window.Module && Module.calledRun, { timeoutMs: 240000 });
  const main = Date.now() - t0;
  await menuShown(run, 240000);
  const menu = Date.now() - t0;
  return { main, menu, net, memory: await wasmMemory(run) };
}

// Waits until the page says every package has arrived (bundles that have packages), so that
// what a visit fetches in the background is counted too.
async function packagesIn(run, timeoutMs) {
  const has = await run.page.evaluate(() => typeof window.outpostPackages === 'object');
  if (!has) return;
  await run.waitFor(() => Object.values(window.outpostPackages).every((p) => p === 'here'), { timeoutMs });
}

async function sizesAndLoads(run) {
  const rows = [];
  if (opt.parts.has('load') || opt.parts.has('sizes')) {
    const fetched = new Map();
    for (const [name, link] of Object.entries(LINKS)) {
      if (!opt.parts.has('load') && name !== 'unthrottled') continue;
      await run.restartBrowser({ fresh: true });
      const from = run.lines.length;
      const first = await visit(run, link, '?prefs=memory');
      await packagesIn(run, 240000);
      // a bundle with a service worker: the first visit ends once it keeps the build
      if (readFileSync(join(opt.bundle, 'outpost.html'), 'utf8').includes('serviceWorker')) {
        await run.waitForLog('is kept on this device', { from, timeoutMs: 120000 });
      }
      await new Promise((r) => setTimeout(r, 500));
      const firstWire = first.net.responses().filter((r) => !r.fromCache).reduce((s, r) => s + (r.wire ?? 0), 0);
      if (name === 'unthrottled') for (const r of first.net.responses()) fetched.set(new URL(r.url).pathname, r);
      await run.page.close();
      // a second visit, as a player who comes back later: the same profile, a new tab
      await run.restartBrowser();
      const second = await visit(run, link, '?prefs=memory');
      await packagesIn(run, 240000);
      const secondWire = second.net.responses().filter((r) => !r.fromCache).reduce((s, r) => s + (r.wire ?? 0), 0);
      const bundleAgain = second.net.responses().filter((r) => !r.fromCache && !/\.html$|\/$|sw\.js/.test(new URL(r.url).pathname)).length;
      await run.page.close();
      rows.push([name, first.main, first.menu, kb(firstWire), second.main, second.menu, kb(secondWire), bundleAgain,
        first.memory]);
      console.log(`load ${name}: ${rows.at(-1).join(' ')}`);
    }
    if (opt.parts.has('sizes')) {
      const sizeRows = [];
      let tot = [0, 0, 0, 0];
      for (const [path, r] of [...fetched.entries()].sort()) {
        const file = join(opt.bundle, decodeURIComponent(path));
        if (!existsSync(file) || !statSync(file).isFile()) continue;
        const bytes = readFileSync(file);
        const gz = gzipSync(bytes, { level: 9 }).length;
        const br = brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
        const row = [bytes.length, gz, br, r.wire ?? 0];
        tot = tot.map((t, i) => t + row[i]);
        sizeRows.push([basename(file), ...row.map(kb), r.encoding || 'none']);
      }
      sizeRows.push(['**total**', ...tot.map(kb), '']);
      table('Bytes of each file the page fetches (KiB)', ['file', 'raw', 'gzip -9', 'brotli 11', 'on the wire as served', 'sent as'], sizeRows);
    }
    if (opt.parts.has('load')) {
      table('Time from opening the page (ms), phone on its side, one run each',
        ['link', 'first visit: main', 'first: menu', 'first: KiB fetched', 'second visit: main', 'second: menu',
          'second: KiB fetched', 'second: bundle files from the network', 'wasm memory at the menu MiB'], rows);
    }
  }
}

function intervals(times) {
  const d = [];
  for (let i = 1; i < times.length; ++i) d.push(times[i] - times[i - 1]);
  return d;
}
function quantile(v, q) {
  const s = [...v].sort((a, b) => a - b);
  return s.length ? s[Math.min(s.length - 1, Math.floor(q * s.length))] : 0;
}

// The bot fights level 1 through touch in real time; `seconds` of the fight are measured once
// the HUD is up and the first wave is out.
async function fight(run, cpu, query) {
  await run.restartBrowser({ fresh: true });
  await run.open(`?bot=touch&seed=1&prefs=memory${query}`, { profile: PHONE_LANDSCAPE });
  await whereIs(run, 'Canvas/Hud/PauseButton', { timeoutMs: 120000 });
  const cdp = await run.page.target().createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: cpu });
  await new Promise((r) => setTimeout(r, 4000));
  const before = await gameStats(run);
  const memory0 = await wasmMemory(run);
  const wall0 = Date.now();
  const times = await run.page.evaluate((ms) => new Promise((done) => {
    const t = [];
    const start = performance.now();
    const tick = (now) => {
      t.push(now);
      if (now - start < ms) requestAnimationFrame(tick); else done(t);
    };
    requestAnimationFrame(tick);
  }), opt.seconds * 1000);
  const after = await gameStats(run);
  const wall = (Date.now() - wall0) / 1000;
  const memory1 = await wasmMemory(run);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  const canvas = await run.page.evaluate(() => {
    const c = document.getElementById('canvas');
    return `${c.width}x${c.height}`;
  });
  await run.page.close();
  const d = intervals(times);
  const span = (times.at(-1) - times[0]) / 1000;
  const pace = before && after ? (after.stepped - before.stepped) / 60 / wall : NaN;
  const scale = after?.scale !== undefined ? `${after.scale.toFixed(2)} (min ${after.scale_min?.toFixed(2)}, max ${after.scale_max?.toFixed(2)})` : '1 (fixed)';
  const dropped = after?.dropped !== undefined && before?.dropped !== undefined ? after.dropped - before.dropped : '-';
  const share = (ms) => `${(100 * d.filter((x) => x > ms).length / d.length).toFixed(1)}%`;
  return [`${cpu}x`, ((times.length - 1) / span).toFixed(1), share(33.4), share(34.5),
    quantile(d, 0.5).toFixed(1), quantile(d, 0.95).toFixed(1), pace.toFixed(3), dropped, scale, canvas,
    `${memory0} / ${memory1}`];
}

// Frames a second the page draws over `ms`, and the share of its intervals over 33.4 ms.
async function framesOver(run, ms) {
  const times = await run.page.evaluate((span) => new Promise((done) => {
    const t = [];
    const start = performance.now();
    const tick = (now) => {
      t.push(now);
      if (now - start < span) requestAnimationFrame(tick); else done(t);
    };
    requestAnimationFrame(tick);
  }), ms);
  const d = intervals(times);
  return [((times.length - 1) / ((times.at(-1) - times[0]) / 1000)).toFixed(1),
    `${(100 * d.filter((x) => x > 33.4).length / d.length).toFixed(1)}%`];
}

// The phone held sideways and upright, as a player first meets the game: a first visit over
// 4G with the CPU slowed 4x, to the menu (upright, the card asking to turn the phone over it),
// then the frame rate there.
async function holds(run) {
  const rows = [];
  for (const [hold, profile] of [['sideways 844x390', PHONE_LANDSCAPE], ['upright 390x844', PHONE]]) {
    await run.restartBrowser({ fresh: true });
    let net;
    const t0 = Date.now();
    await run.open('?prefs=memory', { profile, before: async (page) => {
      net = await watchNetwork(page, LINKS['4G']);
      await net.cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    } });
    await run.waitFor(() => window.Module && Module.calledRun, { timeoutMs: 240000 });
    const main = Date.now() - t0;
    await menuShown(run, 240000);
    const menu = Date.now() - t0;
    await new Promise((r) => setTimeout(r, 2000));
    const [fps, over] = await framesOver(run, opt.seconds * 1000);
    const wire = net.responses().reduce((n, r) => n + (r.wire ?? 0), 0);
    const canvas = await run.page.evaluate(() => {
      const c = document.getElementById('canvas');
      return `${c.width}x${c.height}`;
    });
    await run.page.close();
    rows.push([hold, main, menu, kb(wire), fps, over, canvas]);
    console.log(`hold ${rows.at(-1).join(' ')}`);
  }
  table(`Both holds, first visit over 4G, CPU 4x, the menu for ${opt.seconds} s`,
    ['hold', 'main ms', 'menu ms', 'KiB on the wire', 'menu frames/s', 'frames over 33.4 ms', 'canvas px'], rows);
}

async function fights(run) {
  const modes = await (async () => {
    // a bundle with a render scale takes ?scale=1 for the full resolution
    const page = readFileSync(join(opt.bundle, 'outpost.html'), 'utf8');
    return page.includes('scale:') ? [['adaptive', ''], ['fixed 1 (full resolution)', '&scale=1']] : [['full resolution (no scaling)', '']];
  })();
  for (const [mode, query] of modes) {
    const rows = [];
    for (const cpu of [1, 4, 6]) {
      rows.push(await fight(run, cpu, query));
      console.log(`fight ${mode} ${rows.at(-1).join(' ')}`);
    }
    table(`Fight through touch, ${opt.seconds} s of level 1, render scale ${mode}`,
      ['CPU', 'frames/s', 'frames over 33.4 ms', 'over 34.5 ms (beyond 30 fps and its jitter)', 'median interval ms', 'p95 ms', 'game pace (game s / real s)',
        'draws dropped', 'render scale at the end', 'canvas px', 'game\'s wasm memory MiB (fight start / end)'], rows);
  }
}

function runNative(args) {
  const cwd = mkdtempSync(join(tmpdir(), 'web-bench-'));
  const data = opt.data ? ['--data', resolve(opt.data)] : [];
  const [sub, ...rest] = args;
  const r = spawnSync('xvfb-run', ['-a', '-s', '-screen 0 2600x1200x24', opt.native, sub, ...data, ...rest],
    { cwd, encoding: 'utf8', env: { ...process.env, SDL_AUDIODRIVER: 'dummy' }, timeout: 900000 });
  return `${r.stdout}${r.stderr}`;
}

function figure(text, pattern, what) {
  const m = text.match(pattern);
  if (!m) throw new Error(`no figure for ${what} in: ${text.slice(-800)}`);
  return m[1];
}

async function natives() {
  const script = join(mkdtempSync(join(tmpdir(), 'web-bench-')), 'fight.txt');
  writeFileSync(script, 'bot touch 1 300\n');
  const help = runNative(['play', '--help']);
  const scales = help.includes('--render-scale') ? ['1', '0.5'] : [null];
  const rows = [];
  for (const size of ['844x390', '2532x1170']) {
    for (const scale of scales) {
      const text = runNative(['play', '--memory-prefs', '--size', size, '--fps', '--script', script,
        ...(scale ? ['--render-scale', scale] : [])]);
      const fps = figure(text, /frames drawn in [\d.]+ s: ([\d.]+) frames per second/, 'native fps');
      const ms = figure(text, /([\d.]+) ms a frame to draw/, 'native draw ms');
      const over = text.match(/([\d.]+)% of frames over 33 ms/);
      const p95 = text.match(/95th percentile ([\d.]+) ms/);
      rows.push([size, scale ?? '1 (no scaling)', fps, ms, over ? `${over[1]}%` : '-', p95 ? p95[1] : '-']);
      console.log(`native ${rows.at(-1).join(' ')}`);
    }
  }
  table('The same bot fight natively (xvfb, Mesa), every frame drawn as fast as it goes (splash, menu and level 1)',
    ['window', 'render scale', 'frames/s', 'ms a frame to draw', 'frames over 33 ms', 'p95 frame ms'], rows);
}

async function extra(run) {
  const DESKTOP = { width: 1280, height: 720, deviceScaleFactor: 1, isMobile: false, hasTouch: false };
  const from = await run.open('?script=window_bench&fps=1&prefs=memory', { profile: DESKTOP });
  const web = figure((await run.waitForLog(/frames in .* frames per second/, { from, timeoutMs: 300000 })).line,
    /([\d.]+) frames per second/, 'the browser window bench');
  await run.page.close();
  const nat = figure(runNative(['play', '--memory-prefs', '--size', '1280x720', '--script',
    join(root, 'tools', 'window_bench.txt')]), /frames in [\d.]+ s: ([\d.]+) frames per second/, 'the native window bench');
  const args = ['autoplay', '--levels', '10', '--seed', '1', '--memory-prefs'];
  const f2 = await run.open('', { profile: DESKTOP, args });
  const webAuto = figure((await run.waitForLog(/^summary: /, { from: f2, timeoutMs: 300000 })).line, /sim_fps=(\d+)/, 'browser autoplay');
  await run.page.close();
  const r = spawnSync(opt.native, [...args, ...(opt.data ? ['--data', resolve(opt.data)] : [])], { encoding: 'utf8' });
  table('Older figures', ['figure', 'browser', 'native'], [
    ['window_bench frames per second, 1280x720', web, nat],
    ['headless bot, 10 levels, seed 1 (simulated frames/s)', webAuto, figure(r.stdout, /sim_fps=(\d+)/, 'native autoplay')],
  ]);
}

webTest('web_bench', async (run) => {
  await sizesAndLoads(run);
  if (opt.parts.has('holds')) await holds(run);
  if (opt.parts.has('fight')) await fights(run);
  if (opt.parts.has('native')) await natives();
  if (opt.parts.has('extra')) await extra(run);
  if (opt.out) writeFileSync(opt.out, `${out.join('\n')}\n`);
}, { timeoutMs: 3600000, folder: opt.bundle, server: opt.server ? resolve(opt.server) : undefined });
