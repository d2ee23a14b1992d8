// A small static server for the web build, on 127.0.0.1 only, as an ordinary web server sends
// files: gzip for everything but what is compressed already, and the WebAssembly type that
// browsers need to compile the module while it downloads.
//   node scripts/serve-web.mjs DIR [PORT]   (PORT 0 or none: any free port)
// Prints "http://127.0.0.1:PORT/" once it listens.
import { createReadStream, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, normalize, sep } from 'node:path';
import { createGzip } from 'node:zlib';

const [root, port = '0'] = process.argv.slice(2);
if (!root) {
  console.error('usage: node serve-web.mjs DIR [PORT]');
  process.exit(2);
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
};
const ALREADY_COMPRESSED = new Set(['.png', '.ogg']);

const server = createServer((request, response) => {
  let path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
  if (path.endsWith('/')) path += 'index.html';
  const file = normalize(join(root, path));
  let size;
  try {
    if (!file.startsWith(normalize(root) + sep)) throw new Error('outside');
    const stat = statSync(file);
    if (!stat.isFile()) throw new Error('not a file');
    size = stat.size;
  } catch {
    response.writeHead(404, { 'Content-Type': 'text/plain' });
    response.end('not found\n');
    return;
  }
  const type = extname(file);
  const headers = { 'Content-Type': TYPES[type] || 'application/octet-stream', 'Cache-Control': 'no-cache' };
  const gzip = !ALREADY_COMPRESSED.has(type) && /\bgzip\b/.test(request.headers['accept-encoding'] || '');
  if (gzip) {
    headers['Content-Encoding'] = 'gzip';
    headers['Vary'] = 'Accept-Encoding';
  } else {
    headers['Content-Length'] = size;
  }
  response.writeHead(200, headers);
  if (request.method === 'HEAD') {
    response.end();
    return;
  }
  const stream = createReadStream(file);
  (gzip ? stream.pipe(createGzip({ level: 6 })) : stream).pipe(response);
});
server.listen(Number(port), '127.0.0.1', () => {
  console.log(`http://127.0.0.1:${server.address().port}/`);
});
for (const signal of ['SIGINT', 'SIGTERM']) process.on(signal, () => server.close(() => process.exit(0)));
