// Serves one folder read-only on 127.0.0.1 (at a free port, or --port N), and prints
// "serving http://127.0.0.1:PORT/" once it listens. Only files inside the folder are served.
//
//   node serve.mjs FOLDER [--port N] [--log]
//
// As a phone should get the bundle: each file compressed with brotli or gzip when the
// browser takes it (Content-Encoding, and Vary: Accept-Encoding, since the bytes depend on
// it), compressed once and kept; a file asked for with its version (?v=...: the page asks
// for every file of the bundle so) may be kept a year and never asked for again, while
// anything else (the page itself, the service worker, the manifest) is checked again each
// time and answered 304 when unchanged (ETag). With --log every request is printed as
// "served METHOD PATH STATUS BYTES ENCODING".
import { createHash } from 'node:crypto';
import { readFileSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, resolve, sep } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const args = process.argv.slice(2);
const root = resolve(args.find((a, i) => !a.startsWith('--') && args[i - 1] !== '--port') ?? '.');
const port = args.includes('--port') ? Number(args[args.indexOf('--port') + 1]) : 0;
const logRequests = args.includes('--log');

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.pack': 'application/octet-stream',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.css': 'text/css; charset=utf-8',
  '.txt': 'text/plain; charset=utf-8',
};
// Already compressed inside: squeezing them again only costs time.
const stored = new Set(['.png', '.ogg', '.glb']);

// A copy compressed beforehand beside the file (FILE.br, FILE.gz: the bundle's set-up
// writes them at the highest settings), when it is not older than the file.
function beside(file, info, suffix) {
  try {
    const s = statSync(file + suffix);
    return s.isFile() && s.mtimeMs >= info.mtimeMs ? readFileSync(file + suffix) : null;
  } catch {
    return null;
  }
}

// The file's bytes in each encoding, kept until the file changes.
const cache = new Map();
function variants(file, info) {
  const key = `${file}:${info.mtimeMs}:${info.size}`;
  let v = cache.get(file);
  if (v && v.key === key) return v;
  const raw = readFileSync(file);
  v = { key, raw, etag: `"${createHash('sha1').update(raw).digest('hex').slice(0, 20)}"` };
  if (!stored.has(extname(file)) && raw.length > 512) {
    // else made here, quickly: a first answer must not wait seconds on the best settings
    v.br = beside(file, info, '.br') ?? brotliCompressSync(raw, { params: {
      [constants.BROTLI_PARAM_QUALITY]: 5, [constants.BROTLI_PARAM_SIZE_HINT]: raw.length } });
    v.gzip = beside(file, info, '.gz') ?? gzipSync(raw, { level: 6 });
  }
  cache.set(file, v);
  return v;
}

function accepts(header, coding) {
  return (header ?? '').split(',').some((part) => {
    const [name, ...params] = part.trim().split(';');
    const q = params.find((p) => p.trim().startsWith('q='));
    return name.trim() === coding && !(q && Number(q.trim().slice(2)) === 0);
  });
}

const server = createServer((req, res) => {
  let path, versioned;
  try {
    const url = new URL(req.url, 'http://127.0.0.1');
    path = decodeURIComponent(url.pathname);
    versioned = url.searchParams.has('v');
  } catch {
    res.writeHead(400).end();
    return;
  }
  const send = (status, headers, body) => {
    res.writeHead(status, headers);
    res.end(req.method === 'HEAD' ? undefined : body);
    if (logRequests) {
      console.log(`served ${req.method} ${req.url} ${status} ${body ? body.length : 0} ${headers['Content-Encoding'] ?? '-'}`);
    }
  };
  if (req.method !== 'GET' && req.method !== 'HEAD') {
    send(405, { Allow: 'GET, HEAD' });
    return;
  }
  const file = resolve(join(root, path.endsWith('/') ? path + 'index.html' : path));
  // A ".." or an encoded one must not reach above the folder.
  if (file !== root && !file.startsWith(root + sep)) {
    send(403, {});
    return;
  }
  let info;
  try {
    info = statSync(file);
  } catch {
    info = null;
  }
  if (!info || !info.isFile()) {
    send(404, {});
    return;
  }
  const v = variants(file, info);
  const headers = {
    'Content-Type': types[extname(file)] ?? 'application/octet-stream',
    // a versioned file never changes under its address; the rest is asked about each time
    'Cache-Control': versioned ? 'public, max-age=31536000, immutable' : 'no-cache',
    ETag: v.etag,
    Vary: 'Accept-Encoding',
  };
  if (req.headers['if-none-match'] === v.etag) {
    send(304, headers);
    return;
  }
  let body = v.raw;
  if (v.br && accepts(req.headers['accept-encoding'], 'br')) {
    body = v.br;
    headers['Content-Encoding'] = 'br';
  } else if (v.gzip && accepts(req.headers['accept-encoding'], 'gzip')) {
    body = v.gzip;
    headers['Content-Encoding'] = 'gzip';
  }
  headers['Content-Length'] = body.length;
  send(200, headers, body);
});

server.listen(port, '127.0.0.1', () => {
  console.log(`serving http://127.0.0.1:${server.address().port}/`);
});
for (const signal of ['SIGTERM', 'SIGINT']) process.on(signal, () => process.exit(0));
