// A small static server for the web build, on 127.0.0.1 only, as an ordinary web server sends
// files: brotli (or gzip, for a browser without it) for everything but what is compressed
// already, the WebAssembly type that browsers need to compile the module while it downloads,
// and validators (ETag and Last-Modified) with
// "Cache-Control: no-cache", so that the browser asks again each time and an unchanged file
// costs a "304 Not Modified" without its body.
//   node scripts/serve-web.mjs DIR [PORT] [--log FILE] [--gzip] [--line BYTES_PER_S [MS]]
// (PORT 0 or none: any free port.) Prints "http://127.0.0.1:PORT/" once it listens. With --log,
// appends one line to FILE for each answer: "MILLISECONDS STATUS BYTES PATH", BYTES as sent on the
// wire with the headers, so that tests can tell what a visit really transferred. --gzip answers
// with gzip even a browser that takes brotli, as a plain static host does. --line sends every
// answer through one slow line of that many bytes a second, each answer starting MS (40 unless
// given) after its request: a phone's line for all the browser's downloads, the workers' too,
// which the browser's own throttling does not slow.
import { appendFileSync, createReadStream, readdirSync, statSync } from 'node:fs';
import { readFile } from 'node:fs/promises';
import { createServer } from 'node:http';
import { Readable, Transform } from 'node:stream';
import { extname, join, normalize, sep } from 'node:path';
import { promisify } from 'node:util';
import { brotliCompress, constants, createGzip } from 'node:zlib';

const args = process.argv.slice(2);
let logFile = null;
const logAt = args.indexOf('--log');
if (logAt >= 0) [, logFile] = args.splice(logAt, 2);
const gzipOnlyAt = args.indexOf('--gzip');
const gzipOnly = gzipOnlyAt >= 0;
if (gzipOnly) args.splice(gzipOnlyAt, 1);
let line = null;  // { bytesPerSecond, latencyMs }
const lineAt = args.indexOf('--line');
if (lineAt >= 0) {
  const latency = /^\d+$/.test(args[lineAt + 2] || '') ? Number(args[lineAt + 2]) : null;
  const [, rate] = args.splice(lineAt, latency === null ? 2 : 3);
  line = { bytesPerSecond: Number(rate), latencyMs: latency === null ? 40 : latency };
}
const [root, port = '0'] = args;
if (!root || (logAt >= 0 && !logFile) || (line && !(line.bytesPerSecond > 0))) {
  console.error('usage: node serve-web.mjs DIR [PORT] [--log FILE] [--gzip] [--line BYTES_PER_S [MS]]');
  process.exit(2);
}

// The slow line: every body's bytes queue for one shared line, in pieces of a few kilobytes, so
// that downloads running side by side share it as they would share a phone's.
const LINE_PIECE = 4096;
let lineFreeAt = 0;
function lineDelay(bytes) {
  const now = performance.now();
  lineFreeAt = Math.max(lineFreeAt, now) + (1000 * bytes) / line.bytesPerSecond;
  return lineFreeAt - now;
}
function slowLine() {
  return new Transform({
    transform(chunk, encoding, done) {
      const pieces = [];
      for (let at = 0; at < chunk.length; at += LINE_PIECE) pieces.push(chunk.subarray(at, at + LINE_PIECE));
      const next = () => {
        const piece = pieces.shift();
        if (!piece) {
          done();
          return;
        }
        setTimeout(() => {
          this.push(piece);
          next();
        }, lineDelay(piece.length));
      };
      next();
    },
  });
}
// The answer's body through the line when there is one.
function send(response, body) {
  if (!line) {
    if (body instanceof Readable) body.pipe(response);
    else response.end(body);
    return;
  }
  const paced = slowLine();
  paced.pipe(response);
  if (body instanceof Readable) body.pipe(paced);
  else paced.end(body);
}

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.ogg': 'audio/ogg',
  '.txt': 'text/plain; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
};
const ALREADY_COMPRESSED = new Set(['.png', '.ogg']);

// Brotli takes a second or two for the large files: each is compressed once, those of the site's
// folder before the server listens, and kept while the file stays the same.
const brotli = promisify(brotliCompress);
const brotliBodies = new Map();
function brotliBody(file, stat) {
  const key = `${stat.size}-${stat.mtimeMs}`;
  let entry = brotliBodies.get(file);
  if (!entry || entry.key !== key) {
    entry = {
      key,
      body: readFile(file).then((data) => brotli(data, { params: {
        [constants.BROTLI_PARAM_QUALITY]: 9,
        [constants.BROTLI_PARAM_LGWIN]: 24,
        [constants.BROTLI_PARAM_SIZE_HINT]: data.length,
      } })),
    };
    brotliBodies.set(file, entry);
    entry.body.catch(() => brotliBodies.delete(file));
  }
  return entry.body;
}
const compressedAtStart = [];
for (const name of gzipOnly ? [] : readdirSync(root)) {
  const file = normalize(join(root, name));
  try {
    const stat = statSync(file);
    if (stat.isFile() && !ALREADY_COMPRESSED.has(extname(file))) {
      compressedAtStart.push(brotliBody(file, stat).catch(() => {}));
    }
  } catch { /* gone */ }
}

// If-None-Match wins over If-Modified-Since, as HTTP says.
function notModified(request, etag, modified) {
  const match = request.headers['if-none-match'];
  if (match !== undefined) {
    const plain = (tag) => tag.trim().replace(/^W\//, '');
    return match.trim() === '*' || match.split(',').some((tag) => plain(tag) === plain(etag));
  }
  const since = Date.parse(request.headers['if-modified-since'] || '');
  return !Number.isNaN(since) && modified.getTime() <= since;
}

function logAnswer(request, response) {
  if (!logFile) return;
  const socket = request.socket;
  const before = socket.bytesWritten;
  response.on('finish', () => {
    const bytes = socket.bytesWritten - before;
    appendFileSync(logFile, `${Date.now()} ${response.statusCode} ${bytes} ${request.url}\n`);
  });
}

const server = createServer(async (request, response) => {
  logAnswer(request, response);
  if (line) await new Promise((resolve) => setTimeout(resolve, line.latencyMs));
  let path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
  if (path.endsWith('/')) path += 'index.html';
  const file = normalize(join(root, path));
  let stat;
  try {
    if (!file.startsWith(normalize(root) + sep)) throw new Error('outside');
    stat = statSync(file);
    if (!stat.isFile()) throw new Error('not a file');
  } catch {
    response.writeHead(404, { 'Content-Type': 'text/plain' });
    response.end('not found\n');
    return;
  }
  const type = extname(file);
  const accepted = request.headers['accept-encoding'] || '';
  const br = !gzipOnly && !ALREADY_COMPRESSED.has(type) && /\bbr\b/.test(accepted);
  const gzip = !br && !ALREADY_COMPRESSED.has(type) && /\bgzip\b/.test(accepted);
  // Weak: the compressed and the plain bodies of one file share it.
  const etag = `W/"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}"`;
  const modified = new Date(Math.floor(stat.mtimeMs / 1000) * 1000);
  const headers = {
    'Content-Type': TYPES[type] || 'application/octet-stream',
    'Cache-Control': 'no-cache',
    'ETag': etag,
    'Last-Modified': modified.toUTCString(),
  };
  if (!ALREADY_COMPRESSED.has(type)) headers['Vary'] = 'Accept-Encoding';
  if (notModified(request, etag, modified)) {
    response.writeHead(304, headers);
    response.end();
    return;
  }
  if (br) {
    let body = null;
    try {
      body = await brotliBody(file, stat);
    } catch { /* sent plain below */ }
    if (body) {
      headers['Content-Encoding'] = 'br';
      headers['Content-Length'] = body.length;
      response.writeHead(200, headers);
      if (request.method === 'HEAD') response.end();
      else send(response, body);
      return;
    }
  }
  if (gzip) {
    headers['Content-Encoding'] = 'gzip';
  } else {
    headers['Content-Length'] = stat.size;
  }
  response.writeHead(200, headers);
  if (request.method === 'HEAD') {
    response.end();
    return;
  }
  const stream = createReadStream(file);
  send(response, gzip ? stream.pipe(createGzip({ level: 6 })) : stream);
});
// Listens once the site's files are compressed, as a host that keeps them compressed would answer.
await Promise.all(compressedAtStart);
server.listen(Number(port), '127.0.0.1', () => {
  console.log(`http://127.0.0.1:${server.address().port}/`);
});
for (const signal of ['SIGINT', 'SIGTERM']) process.on(signal, () => server.close(() => process.exit(0)));
