// Runs the browser bundle in headless chromium with a phone's profile, for the web tests.
//
// A test is a file NAME.test.mjs that calls webTest(name, async (run) => { ... }). The run
// serves the bundle on 127.0.0.1 at a free port, starts chromium (its own profile folder, so
// IndexedDB starts empty), and ends both by their process ids however the test ends. Its
// helpers: open (a page with the phone profile), waitForLog, tap, drag, screenshot,
// checkShots (the window tests' checker), restartBrowser (as when a player closes the
// browser: the profile, and so the saved progress, is kept).
//
// The environment: OUTPOST_WEB_BUNDLE (the folder with outpost.html; default build/web),
// OUTPOST_WEB_OUT (where pictures and logs go), OUTPOST_SHOTCHECK (the picture checker),
// CHROMIUM (default: chromium on the PATH). A test without a bundle, chromium or
// puppeteer-core ends with 77, which ctest reports as skipped.
import { spawn, spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

export const SKIPPED = 77;
const here = dirname(fileURLToPath(import.meta.url));

// A phone held upright: what a 6.1-inch phone's browser reports.
export const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

export const CHROMIUM_FLAGS = ['--headless', '--no-sandbox', '--enable-unsafe-swiftshader',
  '--use-angle=swiftshader', '--no-first-run', '--no-default-browser-check',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--disable-quic', '--disable-features=Translate,MediaRouter', '--mute-audio',
  // A page in a background tab of a headless browser would otherwise be slowed down.
  '--disable-background-timer-throttling', '--disable-renderer-backgrounding'];

function skip(why) {
  console.log(`skipped: ${why}`);
  process.exit(SKIPPED);
}

function which(program) {
  const r = spawnSync('sh', ['-c', `command -v "${program}"`], { encoding: 'utf8' });
  return r.status === 0 ? r.stdout.trim() : '';
}

// Process groups this test started and has not ended yet (each started detached, so its
// group id is its process id and takes its children with it).
const started = new Set();
function endGroup(pid) {
  if (!started.delete(pid)) return;
  try {
    process.kill(-pid, 'SIGKILL');
  } catch {
    // already gone
  }
}
function endAll() {
  for (const pid of [...started]) endGroup(pid);
}
process.on('exit', endAll);
for (const signal of ['SIGTERM', 'SIGINT', 'SIGHUP']) {
  process.on(signal, () => {
    endAll();
    process.exit(1);
  });
}

// Starts `command` in a process group of its own and resolves with it once a line of its
// output (stdout or stderr) matches `ready`, with that match.
function startUntil(command, args, ready, what, timeoutMs = 30000) {
  return new Promise((resolvePromise, reject) => {
    const child = spawn(command, args, { detached: true, stdio: ['ignore', 'pipe', 'pipe'] });
    started.add(child.pid);
    let seen = '';
    const timer = setTimeout(() => fail(`${what} did not start in ${timeoutMs / 1000} s`), timeoutMs);
    function fail(why) {
      clearTimeout(timer);
      endGroup(child.pid);
      reject(new Error(`${why}: ${seen.slice(-2000)}`));
    }
    function look(chunk) {
      seen += chunk;
      const m = seen.match(ready);
      if (m) {
        clearTimeout(timer);
        resolvePromise({ child, match: m });
      }
    }
    child.stdout.setEncoding('utf8').on('data', look);
    child.stderr.setEncoding('utf8').on('data', look);
    child.on('error', (e) => fail(`${what} could not start (${e.message})`));
    child.on('exit', (code) => {
      started.delete(child.pid);
      if (!seen.match(ready)) fail(`${what} ended (${code}) before it was ready`);
    });
  });
}

// Runs in the page before its scripts: whatever object the page makes its Module gets the
// command line and a preRun step that writes the files.
function commandLine(args, files) {
  let module;
  const adopt = (m) => {
    if (m && !m.outpostTestArgs) {
      m.outpostTestArgs = true;
      m.arguments = args;
      if (!m.preRun) m.preRun = [];
      if (typeof m.preRun === 'function') m.preRun = [m.preRun];
      m.preRun.push(() => {
        for (const [path, text] of Object.entries(files)) {
          FS.mkdirTree(path.slice(0, path.lastIndexOf('/')) || '/');
          FS.writeFile(path, text);
        }
      });
    }
    return m;
  };
  Object.defineProperty(window, 'Module', { configurable: true, get: () => module,
    set: (m) => { module = adopt(m); } });
}

export class WebRun {
  constructor({ bundle, pageFile, out, chromium, puppeteer, shotcheck, server }) {
    Object.assign(this, { bundle, pageFile, out, chromium, puppeteer, shotcheck });
    this.serverScript = server ?? join(here, 'serve.mjs');
    this.profile = join(out, 'profile');
    this.lines = []; // every console line of every page, in order
    this.browser = null;
    this.page = null;
  }

  // The server prints each request it answers (`served` keeps them: "GET /outpost.wasm?v=..."),
  // so that a test can tell what reached the network.
  async startServer({ port = 0 } = {}) {
    const { child, match } = await startUntil(process.execPath,
      [this.serverScript, this.bundle, '--log', '--port', String(port)],
      /serving (http:\/\/127\.0\.0\.1:\d+\/)/, 'the web server', 10000);
    this.server = child;
    this.url = match[1];
    this.served = [];
    let rest = '';
    child.stdout.on('data', (chunk) => {
      const lines = (rest + chunk).split('\n');
      rest = lines.pop();
      for (const l of lines) if (l.startsWith('served ')) this.served.push(l.split(' ').slice(1, 3).join(' '));
    });
  }

  // Ends the server, as when the phone has no network: nothing answers at its address.
  async stopServer() {
    const gone = new Promise((r) => this.server.once('exit', r));
    endGroup(this.server.pid);
    await gone;
    this.server = null;
  }

  async startBrowser() {
    const args = [...CHROMIUM_FLAGS, `--user-data-dir=${this.profile}`, '--remote-debugging-port=0',
      'about:blank'];
    const { child, match } = await startUntil(this.chromium, args, /DevTools listening on (ws:\/\/\S+)/,
      'chromium');
    this.chromiumProcess = child;
    this.browser = await this.puppeteer.connect({ browserWSEndpoint: match[1], defaultViewport: null,
      protocolTimeout: 60000 });
  }

  // Ends chromium at once, as a closed browser or a killed tab would, and starts it again on
  // the same profile. Whatever reached IndexedDB is still there; nothing else is. With
  // `fresh` the profile goes too: a browser that has never seen the page (no cache, no
  // service worker, no saves).
  async restartBrowser({ fresh = false } = {}) {
    this.browser?.disconnect().catch(() => {});
    const pid = this.chromiumProcess.pid;
    const gone = new Promise((r) => this.chromiumProcess.once('exit', r));
    endGroup(pid);
    await gone;
    this.page = null;
    if (fresh) rmSync(this.profile, { recursive: true, force: true });
    await this.startBrowser();
  }

  // Opens the bundle's page (with `query`, e.g. '?bot=touch') in a new tab with the phone
  // profile, and resolves once the page has loaded. `args` replaces the program's command
  // line (e.g. ['console', '/tmp/script.txt']) and `files` ({path: text}) are written into
  // its file system before main, for tests that drive the game through its console. `init`
  // runs in the page before its own scripts, on every load (to stand in for a browser that
  // refuses storage, say). `before(page)` runs once the tab is there and before it goes to
  // the address (network or processor throttling, request logs).
  async open(query = '', { profile = PHONE, args, files = {}, init, before } = {}) {
    const page = await this.browser.newPage();
    await page.setViewport(profile);
    if (init) await page.evaluateOnNewDocument(init);
    if (args) this.commandLine = await page.evaluateOnNewDocument(commandLine, args, files);
    if (before) await before(page);
    const mark = this.lines.length;
    page.on('console', (msg) => this.log(msg.text()));
    page.on('pageerror', (e) => this.log(`pageerror: ${e.message}`));
    page.on('requestfailed', (r) => this.log(`requestfailed: ${r.url()} ${r.failure()?.errorText}`));
    this.openedAt = Date.now();
    await page.goto(`${this.url}${this.pageFile}${query}`, { waitUntil: 'load', timeout: 60000 });
    this.page = page;
    return mark;
  }

  // Reloads the page as a player would (with another command line and files, as open takes
  // them); resolves with where its lines start in `lines`.
  async reload({ args, files = {} } = {}) {
    if (args) {
      if (this.commandLine) await this.page.removeScriptToEvaluateOnNewDocument(this.commandLine.identifier);
      this.commandLine = await this.page.evaluateOnNewDocument(commandLine, args, files);
    }
    const mark = this.lines.length;
    this.openedAt = Date.now();
    await this.page.reload({ waitUntil: 'load', timeout: 60000 });
    return mark;
  }

  log(text) {
    this.lines.push(text);
    for (const waiter of [...this.waiters ?? []]) waiter();
  }

  // Resolves with the first console line at or after index `from` that matches `pattern`
  // (a RegExp or a substring), and the line's index; rejects after `timeoutMs`.
  waitForLog(pattern, { from = 0, timeoutMs = 60000 } = {}) {
    const matches = (line) => (pattern instanceof RegExp ? pattern.test(line) : line.includes(pattern));
    this.waiters ??= new Set();
    return new Promise((resolvePromise, reject) => {
      const check = () => {
        for (let i = from; i < this.lines.length; ++i) {
          if (matches(this.lines[i])) {
            done();
            resolvePromise({ line: this.lines[i], index: i });
            return;
          }
        }
      };
      const timer = setTimeout(() => {
        done();
        reject(new Error(`no console line ${pattern} in ${timeoutMs / 1000} s`));
      }, timeoutMs);
      const done = () => {
        clearTimeout(timer);
        this.waiters.delete(check);
      };
      this.waiters.add(check);
      check();
    });
  }

  // A finger's tap at (x, y) in the page's CSS pixels (the picture's pixels / 3).
  async tap(x, y) {
    await this.page.touchscreen.tap(x, y);
  }

  // A finger put down at `from`, moved to `to` in `steps` even moves `stepMs` apart, lifted.
  async drag(from, to, { steps = 10, stepMs = 16 } = {}) {
    const touch = await this.page.touchscreen.touchStart(from[0], from[1]);
    for (let i = 1; i <= steps; ++i) {
      await new Promise((r) => setTimeout(r, stepMs));
      await touch.move(from[0] + ((to[0] - from[0]) * i) / steps, from[1] + ((to[1] - from[1]) * i) / steps);
    }
    await touch.end();
  }

  // Saves the page as `name` (a PNG in the output folder, in device pixels: 1170 x 2532 for
  // the phone) with the empty layout beside it that the checker expects of a page.
  async screenshot(name) {
    const path = join(this.out, name);
    await this.page.screenshot({ path, type: 'png' });
    writeFileSync(`${path.replace(/\.png$/, '')}.layout.json`, '{"items": []}\n');
    return path;
  }

  // Checks the pictures in the output folder against a .checks file as the window tests do;
  // throws with the checker's report when any check fails.
  checkShots(checks) {
    if (!this.shotcheck) throw new Error('OUTPOST_SHOTCHECK names no picture checker');
    const r = spawnSync(this.shotcheck, [checks, this.out], { encoding: 'utf8' });
    process.stdout.write(r.stdout ?? '');
    if (r.status !== 0) throw new Error(`pictures fail ${checks}: ${r.stdout}${r.stderr}`);
  }

  // Evaluates `fn` in the page until it returns something truthy, and resolves with it.
  waitFor(fn, { timeoutMs = 60000, arg } = {}) {
    return this.page.waitForFunction(fn, { timeout: timeoutMs, polling: 50 }, arg).then((h) => h.jsonValue());
  }

  async close() {
    writeFileSync(join(this.out, 'console.txt'), this.lines.join('\n') + '\n');
    await this.browser?.disconnect().catch(() => {});
    if (this.chromiumProcess) endGroup(this.chromiumProcess.pid);
    if (this.server) endGroup(this.server.pid);
  }
}

// Runs one web test: skips it (77) where the bundle, chromium or puppeteer-core is missing,
// fails it (1) on any error with the page's last console lines, and always ends the browser
// and the server. `timeoutMs` bounds the whole test, below ctest's own limit. `folder` and
// `pageFile` serve another page than the bundle's.
// `server` is another server script than serve.mjs (the benchmark serves an older bundle as
// it was served).
export async function webTest(name, body, { timeoutMs = 100000, folder, pageFile = 'outpost.html', server } = {}) {
  const bundle = folder ?? resolve(process.env.OUTPOST_WEB_BUNDLE ?? join(here, '..', '..', 'build', 'web'));
  if (!existsSync(join(bundle, pageFile))) {
    skip(`no browser bundle in ${bundle} (scripts/setup.sh web builds it)`);
  }
  const chromium = process.env.CHROMIUM ?? which('chromium');
  if (!chromium) skip('chromium not found');
  let puppeteer;
  try {
    puppeteer = createRequire(join(here, 'package.json'))('puppeteer-core');
  } catch {
    skip('puppeteer-core is not installed in tests/web (scripts/setup.sh installs it)');
  }
  const out = resolve(process.env.OUTPOST_WEB_OUT ?? join(here, 'out', name));
  rmSync(out, { recursive: true, force: true });
  mkdirSync(out, { recursive: true });

  const run = new WebRun({ bundle, pageFile, out, chromium, puppeteer, shotcheck: process.env.OUTPOST_SHOTCHECK,
    server });
  let timer;
  try {
    await Promise.race([
      (async () => {
        await run.startServer();
        await run.startBrowser();
        await body(run);
      })(),
      new Promise((_, reject) => {
        timer = setTimeout(() => reject(new Error(`${name} took over ${timeoutMs / 1000} s`)), timeoutMs);
      }),
    ]);
    console.log(`${name}: passed`);
  } catch (e) {
    console.log(`${name}: FAILED: ${e.message}`);
    console.log('last console lines of the page:');
    for (const line of run.lines.slice(-30)) console.log(`  ${line}`);
    process.exitCode = 1;
  } finally {
    clearTimeout(timer);
    await run.close();
  }
  process.exit(process.exitCode ?? 0);
}
