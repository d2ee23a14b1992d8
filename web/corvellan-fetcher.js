// Downloads the game's program and data for the page (corvellan-page.js) on a thread of their
// own: taking in ten megabytes and compiling the program cost the page's thread nothing, so the
// page answers the player all through the download, however slow the phone.
// Asked { file, size }, it answers with { file, received } as the bytes arrive (ten times a
// second at most), then { file, done: true } with the program compiled (module) or the data
// (buffer), or { file, error } with a sentence for the player. Asked { file, size, stream: true },
// it hands the bytes over as they arrive, { file, chunk }, then { file, done: true }. Any other
// file it fetches into the browser's cache, for the page to take from there. Every finished
// download is also told as { resource, transferSize }.
'use strict';

const PROGRESS_EVERY_MS = 100;

async function download(file) {
  let response;
  try {
    response = await fetch(file);
  } catch {
    throw new Error(`${file} could not be downloaded: the network did not answer.`);
  }
  if (!response.ok) {
    throw new Error(`${file} could not be downloaded: the server answered ${response.status}.`);
  }
  return response;
}

function progressReporter(file) {
  let received = 0;
  let reportedAt = 0;
  return (bytes) => {
    received += bytes;
    const now = performance.now();
    if (now - reportedAt < PROGRESS_EVERY_MS) return;
    reportedAt = now;
    self.postMessage({ file, received });
  };
}

async function fetchData(file, size) {
  const response = await download(file);
  const data = new Uint8Array(size);
  const count = progressReporter(file);
  let received = 0;
  const reader = response.body.getReader();
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    if (received + value.length > size) {
      throw new Error(`${file} is larger than this page expects: reload the page.`);
    }
    data.set(value, received);
    received += value.length;
    count(value.length);
  }
  if (received !== size) throw new Error(`${file} arrived incomplete.`);
  self.postMessage({ file, received });
  self.postMessage({ file, done: true, buffer: data.buffer }, [data.buffer]);
}

async function streamData(file, size) {
  const response = await download(file);
  const reader = response.body.getReader();
  let received = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    received += value.length;
    if (received > size) throw new Error(`${file} is larger than this page expects: reload the page.`);
    const whole = value.byteOffset === 0 && value.byteLength === value.buffer.byteLength;
    const chunk = whole ? value : value.slice();
    self.postMessage({ file, chunk }, [chunk.buffer]);
  }
  if (received !== size) throw new Error(`${file} arrived incomplete.`);
  self.postMessage({ file, done: true });
}

async function fetchProgram(file) {
  const response = await download(file);
  const count = progressReporter(file);
  const counted = response.body.pipeThrough(new TransformStream({
    transform(chunk, controller) {
      count(chunk.length);
      controller.enqueue(chunk);
    },
  }));
  const wasm = new Response(counted, { headers: { 'Content-Type': 'application/wasm' } });
  let module;
  try {
    module = WebAssembly.compileStreaming
      ? await WebAssembly.compileStreaming(wasm)
      : await WebAssembly.compile(await wasm.arrayBuffer());
  } catch (error) {
    if (error instanceof WebAssembly.CompileError) {
      throw new Error('This browser could not start the game: ' + error.message);
    }
    throw error;
  }
  self.postMessage({ file, done: true, module });
}

// What each download cost on the wire, told to the page, which keeps it in its performance
// timeline with its own downloads (the worker's are not in the page's).
new PerformanceObserver((list) => {
  for (const entry of list.getEntries()) {
    self.postMessage({ resource: entry.name, transferSize: entry.transferSize });
  }
}).observe({ type: 'resource' });

self.addEventListener('message', ({ data: { file, size, stream } }) => {
  let work;
  if (stream) work = streamData(file, size);
  else if (file.endsWith('.wasm')) work = fetchProgram(file);
  else if (file.endsWith('.data')) work = fetchData(file, size);
  else work = download(file).then((response) => response.arrayBuffer()).then(() => {});
  work.catch((error) => self.postMessage({ file, error: error.message }));
});
