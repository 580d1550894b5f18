// The browser bundle's own files, around what emscripten links (run by the web build, see
// app/CMakeLists.txt):
//
//   node tools/web_bundle.mjs stage --data DATA --out BUNDLE
//     data/packages.json's first package copied into BUNDLE/stage/data (emscripten packs it
//     into outpost.data, which main waits for), and each later package written as
//     BUNDLE/NAME.pack, which the page fetches while the game runs: "OPK1", the length of a
//     JSON index (4 bytes, little-endian), the index {"files": [{"path", "size"}]}, the
//     files' bytes one after another.
//   node tools/web_bundle.mjs finish --out BUNDLE --page PAGE_DIR
//     the bundle's version (a hash of every file the page fetches) written into the page,
//     which then asks for each file as FILE?v=VERSION; the service worker (PAGE_DIR/sw.js
//     with the version and the files to keep), the web app manifest and its icons; and a
//     brotli and a gzip copy beside each file worth compressing, for the server.
import { createHash } from 'node:crypto';
import { copyFileSync, existsSync, mkdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { brotliCompressSync, constants, deflateSync, gzipSync } from 'node:zlib';

function option(name) {
  const i = process.argv.indexOf(`--${name}`);
  if (i < 0 || !process.argv[i + 1]) {
    console.error(`web_bundle: --${name} is needed`);
    process.exit(2);
  }
  return process.argv[i + 1];
}

function stage() {
  const data = option('data');
  const out = option('out');
  const list = JSON.parse(readFileSync(join(data, 'packages.json'), 'utf8'));
  const first = join(out, 'stage', 'data');
  rmSync(first, { recursive: true, force: true });
  for (const [name, p] of Object.entries(list.packages)) {
    if (name === list.first) {
      for (const f of p.files) {
        mkdirSync(dirname(join(first, f)), { recursive: true });
        copyFileSync(join(data, f), join(first, f));
      }
      continue;
    }
    const bodies = p.files.map((f) => readFileSync(join(data, f)));
    const index = Buffer.from(JSON.stringify({ files: p.files.map((f, i) => ({ path: f, size: bodies[i].length })) }));
    const head = Buffer.alloc(8);
    head.write('OPK1', 0, 'ascii');
    head.writeUInt32LE(index.length, 4);
    writeFileSync(join(out, `${name}.pack`), Buffer.concat([head, index, ...bodies]));
  }
  const later = Object.keys(list.packages).filter((n) => n !== list.first);
  writeFileSync(join(out, 'stage', 'later.json'), `${JSON.stringify(later)}\n`);
  writeFileSync(join(out, 'stage', 'stamp'), `${new Date().toISOString()}\n`);
}

// --- icons: drawn here, a sight's ring and dot on the game's dark ground ---------------------

const CRC = new Uint32Array(256).map((_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(buf) {
  let c = 0xffffffff;
  for (const b of buf) c = CRC[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, body) {
  const len = Buffer.alloc(4);
  len.writeUInt32BE(body.length);
  const tb = Buffer.concat([Buffer.from(type, 'ascii'), body]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(tb));
  return Buffer.concat([len, tb, crc]);
}
function png(size, pixel) {
  const rows = [];
  for (let y = 0; y < size; ++y) {
    const row = Buffer.alloc(1 + size * 4);
    for (let x = 0; x < size; ++x) row.set(pixel((x + 0.5) / size, (y + 0.5) / size), 1 + x * 4);
    rows.push(row);
  }
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(size, 0);
  ihdr.writeUInt32BE(size, 4);
  ihdr.set([8, 6, 0, 0, 0], 8);
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', ihdr),
    chunk('IDAT', deflateSync(Buffer.concat(rows), { level: 9 })), chunk('IEND', Buffer.alloc(0))]);
}
const GROUND = [16, 20, 26];
const SAND = [214, 190, 140];
const RED = [204, 64, 52];
// `inset`: the share of the picture the sight keeps to (a maskable icon's safe zone).
function icon(size, { maskable = false } = {}) {
  const inset = maskable ? 0.62 : 0.86;
  return png(size, (u, v) => {
    const x = (u - 0.5) / (inset / 2), y = (v - 0.5) / (inset / 2);
    const r = Math.hypot(x, y);
    // a rounded square unless the platform masks it itself
    const corner = Math.max(Math.abs(u - 0.5), Math.abs(v - 0.5));
    const round = Math.hypot(Math.max(0, Math.abs(u - 0.5) - 0.32), Math.max(0, Math.abs(v - 0.5) - 0.32));
    if (!maskable && (corner > 0.5 || round > 0.18)) return [0, 0, 0, 0];
    let c = GROUND;
    if (r > 0.62 && r < 0.78) c = SAND;
    if ((Math.abs(x) < 0.06 && r > 0.28 && r < 0.95) || (Math.abs(y) < 0.06 && r > 0.28 && r < 0.95)) c = SAND;
    if (r < 0.14) c = RED;
    return [...c, 255];
  });
}

function finish() {
  const out = option('out');
  const pageDir = option('page');
  const later = JSON.parse(readFileSync(join(out, 'stage', 'later.json'), 'utf8'));
  const packs = later.map((n) => `${n}.pack`);
  const fetched = ['outpost.js', 'outpost.wasm', 'outpost.data', 'recast-navigation.wasm.js',
    'recast-navigation.wasm.wasm', ...packs];
  const hash = createHash('sha256');
  for (const f of fetched) hash.update(f).update(readFileSync(join(out, f)));
  hash.update(readFileSync(join(pageDir, 'sw.js')));
  const version = hash.digest('hex').slice(0, 12);

  const icons = [
    { file: 'icon-48.png', size: 48 }, { file: 'icon-192.png', size: 192 }, { file: 'icon-512.png', size: 512 },
    { file: 'icon-maskable-512.png', size: 512, maskable: true }, { file: 'apple-touch-icon.png', size: 180, maskable: true },
  ];
  for (const i of icons) {
    // drawn once: they do not change with the build
    if (!existsSync(join(out, i.file))) writeFileSync(join(out, i.file), icon(i.size, i));
  }
  const manifest = {
    name: 'Outpost', short_name: 'Outpost', id: './outpost.html', start_url: './outpost.html', scope: './',
    display: 'fullscreen', orientation: 'landscape', background_color: '#10141a', theme_color: '#10141a',
    icons: icons.filter((i) => i.file.startsWith('icon-')).map((i) => ({ src: i.file, sizes: `${i.size}x${i.size}`,
      type: 'image/png', purpose: i.maskable ? 'maskable' : 'any' })),
  };
  writeFileSync(join(out, 'manifest.webmanifest'), `${JSON.stringify(manifest, null, 1)}\n`);

  const pagePath = join(out, 'outpost.html');
  let page = readFileSync(pagePath, 'utf8');
  if (!page.includes('__OUTPOST_VERSION__')) throw new Error('the page has no __OUTPOST_VERSION__ to fill in');
  page = page.replaceAll('__OUTPOST_VERSION__', version).replace('__OUTPOST_PACKAGES__', JSON.stringify(later))
    .replace(/src="outpost\.js"/, `src="outpost.js?v=${version}"`);
  writeFileSync(pagePath, page);

  // What the service worker keeps: the page, its manifest and icons under their own names,
  // every file it fetches under its versioned address.
  const keep = ['outpost.html', 'manifest.webmanifest', ...icons.map((i) => i.file),
    ...fetched.map((f) => `${f}?v=${version}`)];
  const worker = readFileSync(join(pageDir, 'sw.js'), 'utf8')
    .replace('__OUTPOST_VERSION__', version).replace('__OUTPOST_FILES__', JSON.stringify(keep));
  writeFileSync(join(out, 'sw.js'), worker);

  for (const f of [...fetched, 'outpost.html', 'sw.js', 'manifest.webmanifest']) {
    const path = join(out, f);
    const raw = readFileSync(path);
    const br = brotliCompressSync(raw, { params: { [constants.BROTLI_PARAM_QUALITY]: 11,
      [constants.BROTLI_PARAM_SIZE_HINT]: raw.length } });
    if (br.length < raw.length * 0.95) {
      writeFileSync(`${path}.br`, br);
      writeFileSync(`${path}.gz`, gzipSync(raw, { level: 9 }));
    } else {
      rmSync(`${path}.br`, { force: true });
      rmSync(`${path}.gz`, { force: true });
    }
  }
  const bytes = (f) => statSync(join(out, f)).size;
  console.log(`web_bundle: version ${version}; ${fetched.map((f) => `${f} ${bytes(f)}`).join(', ')}`);
}

const command = process.argv[2];
if (command === 'stage') stage();
else if (command === 'finish') finish();
else {
  console.error('usage: web_bundle.mjs stage --data DATA --out BUNDLE | finish --out BUNDLE --page PAGE_DIR');
  process.exit(2);
}
