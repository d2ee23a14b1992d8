// A first visit on a phone over a slow line, in headless chromium from a fresh profile: the site
// served with gzip only, as a plain static host serves it, through one line of 200 KB/s with
// 40 ms of latency (scripts/serve-web.mjs --gzip --line; the browser's own throttling would miss
// the page's download worker). Checks:
//   - the title within 5 s after at most 800 KB on the wire;
//   - the whole game played through on that line: the five intro pictures, the town and the four
//     shops' screens, each byte for byte the native replay tool's capture (tests/web/screens.replay),
//     no picture on the canvas ever blank, every picture downloaded soon after the title;
//   - a picture the game asks for before it has arrived: the last picture stays on the canvas with
//     the progress bar over it, a failed download is tried again, and the picture then shows;
//   - after that first visit, with the network off: every screen again, nothing asked of the server;
//   - both times, the first key press of the title counts though the page was busy until after
//     the key was let go.
// Its figures go into FIGURES_FILE under "first_visit", beside the other web tests' figures.
//
//   node first_visit_test.js URL GOLDEN_DIR FIGURES_FILE SERVER_LOG SITE_DIR [RUNS]
//
// URL is that slow server's, SERVER_LOG its --log file, SITE_DIR the folder it serves (a picture
// download is made to fail by taking the file away for a while). RUNS (1 unless given) measures
// the title that many times, each from a fresh profile.
// Prints one line per check and "N passed, N failed" last; exits 1 when a check failed.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const [url, goldenDir, figuresFile, serverLog, siteDir, runsArg] = process.argv.slice(2);
const RUNS = Number(runsArg) || 1;
const CHROMIUM = process.env.CORVELLAN_CHROMIUM || '/usr/bin/chromium';
const TITLE_GOAL_MS = 5000;
const TITLE_GOAL_BYTES = 800 * 1000;
const PICTURES_FILE = 'corvellan-pictures.data';
const HOLD_MS = 80;
const PIXEL5 = {
  viewport: { width: 393, height: 851, deviceScaleFactor: 2.75, isMobile: true, hasTouch: true,
    isLandscape: false },
  userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 5) AppleWebKit/537.36 (KHTML, like Gecko) ' +
    'Chrome/126.0 Mobile Safari/537.36',
};

let passed = 0;
let failed = 0;
function check(name, ok, detail = '') {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? 'PASS' : 'FAIL'} ${name}${!ok && detail ? ': ' + detail : ''}`);
}
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function waitFor(what, probe, timeoutMs = 15000, everyMs = 40) {
  const until = Date.now() + timeoutMs;
  for (;;) {
    const value = await probe();
    if (value) return value;
    if (Date.now() > until) throw new Error(`timed out waiting for ${what}`);
    await sleep(everyMs);
  }
}

// Installed before the page's scripts: every picture put on the canvas, when, and whether it was
// blank (one colour over a grid of samples); and the game's waits for pictures, as the page shows
// them. And a busy page on demand: with __audit.busyAfterKey set, the next key press is followed
// by that many milliseconds of work before anything else the page does, the game's turn too, as
// a loaded phone taking in the pictures in one go does: the key's release arrives meanwhile.
function instrument() {
  const audit = { puts: [], blank: [], waits: [], busyAfterKey: 0 };
  Object.defineProperty(window, '__audit', { value: audit });
  window.addEventListener('keydown', () => {
    const ms = audit.busyAfterKey;
    if (!ms) return;
    audit.busyAfterKey = 0;
    setTimeout(() => {
      for (const until = performance.now() + ms; performance.now() < until;) { /* busy */ }
    }, 0);
  }, true);
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (image, ...rest) {
    const at = performance.now();
    audit.puts.push(at);
    const { data, width, height } = image;
    const [, , , dirtyY = 0, , dirtyHeight = height] = rest;
    const pixels = new Uint32Array(data.buffer, data.byteOffset, width * height);
    const colours = new Set();
    for (let y = Math.max(0, dirtyY); y < Math.min(height, dirtyY + dirtyHeight); y += 7) {
      for (let x = 0; x < width; x += 13) colours.add(pixels[y * width + x]);
    }
    if (colours.size <= 1 && dirtyHeight >= height / 2) audit.blank.push(at);
    return put.call(this, image, ...rest);
  };
  const watch = setInterval(() => {
    const later = window.Module && window.Module.corvellanLaterFiles;
    if (!later) return;
    clearInterval(watch);
    const showWait = later.showWait.bind(later);
    later.showWait = (name) => {
      const now = performance.now();
      if (name) audit.waits.push({ name, from: now, puts: audit.puts.length });
      else if (audit.waits.length) Object.assign(audit.waits[audit.waits.length - 1], { until: now, putsAfter: audit.puts.length });
      showWait(name);
    };
  }, 0);
}

async function peek(session, expression) {
  const result = await session.send('Runtime.evaluate', {
    expression, returnByValue: true, awaitPromise: true, userGesture: false,
  });
  if (result.exceptionDetails) throw new Error(result.exceptionDetails.exception?.description || expression);
  return result.result.value;
}
const readState = (session) => peek(session, 'corvellanState()');
const readCapture = (session) => peek(session, 'corvellanCapture()');
const golden = (name) => 'data:image/png;base64,' +
  fs.readFileSync(path.join(goldenDir, name + '.png')).toString('base64');

function serverAnswers() {
  if (!fs.existsSync(serverLog)) return [];
  return fs.readFileSync(serverLog, 'utf8').split('\n').filter(Boolean).map((line) => {
    const [at, status, bytes, ...rest] = line.split(' ');
    return { at: Number(at), status: Number(status), bytes: Number(bytes), path: rest.join(' ') };
  });
}

async function openPage(context, problems, label) {
  const page = await context.newPage();
  await page.setUserAgent(PIXEL5.userAgent);
  await page.setViewport(PIXEL5.viewport);
  page.on('pageerror', (error) => problems.push(`${label}: page error: ${error.message}`));
  page.on('console', (message) => {
    if (['error', 'warn', 'warning'].includes(message.type())) {
      problems.push(`${label}: console ${message.type()}: ${message.text()}`);
    }
  });
  await page.evaluateOnNewDocument(instrument);
  return { page, session: await page.createCDPSession() };
}

async function press(page, key, holdMs = HOLD_MS) {
  await page.keyboard.down(key);
  await sleep(holdMs);
  await page.keyboard.up(key);
  await sleep(holdMs);
}

async function shows(session, name, timeoutMs = 20000) {
  const wanted = golden(name);
  return waitFor(`the ${name} picture`, async () => (await readCapture(session)) === wanted,
    timeoutMs).catch(() => false);
}

// The title: when it reached the canvas (the page's clock, from the navigation's start) and what
// the visit had cost on the wire by then, by the page's count and by the server's.
async function titleFigures(session, logMark) {
  const seen = await peek(session, `(() => {
    const titleAt = __audit.puts[0];
    const nav = performance.getEntriesByType('navigation')[0];
    let bytes = nav.transferSize;
    for (const r of performance.getEntriesByType('resource')) if (r.startTime < titleAt) bytes += r.transferSize;
    for (const m of performance.getEntriesByName('corvellan-worker-download')) {
      if (m.startTime < titleAt) bytes += m.detail.transferSize;
    }
    const picture = performance.getEntriesByType('resource').find((r) => r.name.endsWith('/title.png'));
    return { titleAt, wallAt: performance.timeOrigin + titleAt, bytes,
      pictureAt: picture ? picture.responseEnd : null };
  })()`);
  const server = serverAnswers().slice(logMark).filter((a) => a.at <= seen.wallAt);
  return { title_ms: Math.round(seen.titleAt), bytes: seen.bytes,
    page_title_picture_ms: seen.pictureAt === null ? null : Math.round(seen.pictureAt),
    server_bytes: server.reduce((sum, a) => sum + a.bytes, 0),
    files: server.map((a) => `${a.path} ${a.bytes}`) };
}

// ---- Walking, steered by the game's state. Left raises town_x, down lowers town_y; a cell is
// 50 pixels and a step 10, so a stretch aims at one position and may end a step past it.
const keyHold = (page, key) => [() => page.keyboard.down(key), () => page.keyboard.up(key)];
async function walkUntil(session, [hold, release], done, timeoutMs = 10000) {
  await hold();
  try {
    return await waitFor('a walk to end', async () => {
      const state = await readState(session);
      return state && done(state) ? state : null;
    }, timeoutMs, 5);
  } finally {
    await release();
  }
}
async function alignX(page, session, target) {
  for (let tries = 0; tries < 4; tries++) {
    const { town_x: x } = await readState(session);
    if (Math.abs(x - target) <= 10) return;
    if (x < target) await walkUntil(session, keyHold(page, 'ArrowLeft'), (st) => st.town_x >= target);
    else await walkUntil(session, keyHold(page, 'ArrowRight'), (st) => st.town_x <= target);
    await sleep(60);
  }
  throw new Error(`cannot reach town_x ${target}`);
}
async function enter(page, session, key, screen) {
  return walkUntil(session, keyHold(page, key), (st) => st.screen === screen, 6000).catch(() => null);
}
async function leave(page, session) {
  await press(page, 'Space');
  await waitFor('the town', async () => (await readState(session))?.screen === 'town', 5000);
}

// The whole game from the title on, as screens.replay walks it. The first Enter comes as soon as
// the title shows, as from a player who does not wait, while the page is busy for longer than the
// key is held (the pictures come in at that moment). Returns which screens showed their picture.
async function playThrough(page, session, label) {
  const shown = {};
  // A game kept from an earlier play-through is offered over the title: N starts a new one.
  if ((await readState(session))?.screen === 'question') await press(page, 'n');
  await peek(session, '__audit.busyAfterKey = 4 * ' + HOLD_MS);
  await press(page, 'Enter');
  const intro = [['controls', 'Space'], ['instructions', 'Enter'], ['pointers', 'Space'],
    ['crown', 'Enter'], ['town', null]];
  for (const [name, next] of intro) {
    shown[name] = await shows(session, name);
    if (!shown[name]) return shown;
    if (next) await press(page, next);
  }
  shown.buy = !!(await enter(page, session, 'ArrowUp', 'buy')) && await shows(session, 'buy');
  await leave(page, session);
  shown.hoe = !!(await enter(page, session, 'ArrowDown', 'hoe'));
  await leave(page, session);
  await alignX(page, session, -470);
  await walkUntil(session, keyHold(page, 'ArrowDown'), (st) => st.town_y <= -740);
  await alignX(page, session, -720);
  shown.fight = !!(await enter(page, session, 'ArrowUp', 'fight')) && await shows(session, 'fight');
  await leave(page, session);
  await alignX(page, session, -20);
  shown.crack = !!(await enter(page, session, 'ArrowUp', 'crack')) && await shows(session, 'crack');
  await leave(page, session);
  await alignX(page, session, -180);
  await walkUntil(session, keyHold(page, 'ArrowUp'), (st) => st.town_y >= 30);
  await alignX(page, session, -20);
  shown.upgrade = !!(await enter(page, session, 'ArrowUp', 'upgrade')) && await shows(session, 'upgrade');
  await leave(page, session);
  console.log(`  ${label}: ${Object.entries(shown).map(([k, v]) => `${k} ${v ? 'ok' : 'MISSING'}`).join(', ')}`);
  return shown;
}
const allShown = (shown) => ['controls', 'instructions', 'pointers', 'crown', 'town', 'buy', 'hoe',
  'fight', 'crack', 'upgrade'].every((name) => shown[name]);

const figures = { line: '200 KB/s, 40 ms, gzip', runs: [] };

// The title from a fresh profile, and, the first time, the game played through on the same line
// and then again with the network off.
async function firstVisit(browser, problems, run) {
  const context = await browser.createBrowserContext();
  try {
    const { page, session } = await openPage(context, problems, `visit ${run + 1}`);
    const mark = serverAnswers().length;
    await page.goto(url, { waitUntil: 'domcontentloaded' });
    const title = await shows(session, 'title', 40000);
    const timing = await titleFigures(session, mark);
    figures.runs.push({ title_ms: timing.title_ms, bytes: timing.bytes, server_bytes: timing.server_bytes,
      page_title_picture_ms: timing.page_title_picture_ms });
    console.log(`  visit ${run + 1}: the page's title picture at ${timing.page_title_picture_ms} ms, ` +
      `the game's title at ${timing.title_ms} ms after ${timing.bytes} bytes ` +
      `(server: ${timing.server_bytes}: ${timing.files.join(', ')})`);
    check(`visit ${run + 1}: the title within ${TITLE_GOAL_MS} ms (${timing.title_ms} ms) after at most ` +
      `${TITLE_GOAL_BYTES} bytes (${Math.max(timing.bytes, timing.server_bytes)})`,
    title && timing.title_ms <= TITLE_GOAL_MS && timing.bytes <= TITLE_GOAL_BYTES &&
      timing.server_bytes <= TITLE_GOAL_BYTES, JSON.stringify(timing));
    if (run > 0) return;

    const shown = await playThrough(page, session, 'slow line');
    check('on the slow line every screen shows its picture, byte for byte the native one', allShown(shown),
      JSON.stringify(shown));
    const pictures = await waitFor('every picture', () => peek(session, `(() => {
      const later = Module.corvellanLaterFiles;
      return later.pending.size === 0 && later.written === later.entries.length;
    })()`), 60000, 200).catch(() => false);
    const audit = await peek(session, `({ blank: __audit.blank.length, puts: __audit.puts.length,
      waits: __audit.waits.map((w) => ({ name: w.name, ms: Math.round((w.until || performance.now()) - w.from),
        drawn: (w.putsAfter ?? __audit.puts.length) - w.puts })) })`);
    figures.waits_for_pictures = audit.waits;
    check('every picture arrives, none is ever blank on the canvas, and nothing is drawn while the ' +
      'game waits for a picture', pictures && audit.blank === 0 && audit.waits.every((w) => w.drawn === 0),
    JSON.stringify(audit));

    // ---- The offline copy, once made: the same game with the network off.
    await waitFor('the offline copy', () => peek(session, `navigator.serviceWorker.getRegistration()
      .then((r) => !!r && !!r.active && r.active.state === 'activated')`), 120000, 250);
    await page.setOfflineMode(true);
    const offlineMark = serverAnswers().length;
    await page.reload({ waitUntil: 'domcontentloaded' });
    const again = await shows(session, 'title', 20000);
    const offline = again ? await playThrough(page, session, 'offline') : {};
    const asked = serverAnswers().slice(offlineMark).filter((a) => a.path !== '/sw.js');
    const laterFiles = await peek(session, `(({ started, written, received, problem, waitingFor }) =>
      ({ started, written, received, problem, waitingFor }))(Module.corvellanLaterFiles)`);
    check('offline after the first visit every screen shows its picture, and nothing is asked of the ' +
      'server', again && allShown(offline) && asked.length === 0,
    JSON.stringify({ offline, asked: asked.map((a) => a.path), laterFiles }));
    await page.setOfflineMode(false);
    await page.close();
  } finally {
    await context.close();
  }
}

// The pictures' file away when the title shows: the game, asked to go on, waits with the title in
// sight and the bar over it, saying what failed; with the file back, the next picture shows.
async function withheldPictures(browser, problems) {
  const context = await browser.createBrowserContext();
  const file = path.join(siteDir, PICTURES_FILE);
  const aside = file + '.aside';
  fs.renameSync(file, aside);
  try {
    const { page, session } = await openPage(context, [], 'withheld pictures');
    await page.goto(url, { waitUntil: 'domcontentloaded' });
    const title = await shows(session, 'title', 40000);
    await press(page, 'Enter');
    const waiting = await waitFor('the bar over the title', () => peek(session, `(() => {
      const wait = document.getElementById('picture-wait');
      const line = document.getElementById('picture-line').textContent;
      return !wait.hidden && wait.getBoundingClientRect().height > 0 && line.includes('${PICTURES_FILE}') && line;
    })()`), 15000).catch(() => null);
    const kept = (await readCapture(session)) === golden('title');
    const shot = path.join(path.dirname(figuresFile), 'web-shots', 'picture-wait.png');
    fs.mkdirSync(path.dirname(shot), { recursive: true });
    await page.screenshot({ path: shot });
    fs.renameSync(aside, file);
    const controls = await shows(session, 'controls', 30000);
    const hidden = await peek(session, 'document.getElementById("picture-wait").hidden');
    check('a picture not yet there: the title stays with the bar over it and the reason, the download ' +
      'is tried again, and the picture then shows', title && !!waiting && kept && controls && hidden,
    JSON.stringify({ title, waiting, kept, controls, hidden }));
    await page.close();
  } finally {
    if (fs.existsSync(aside)) fs.renameSync(aside, file);
    await context.close();
  }
}

(async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'corvellan-first-visit-'));
  const browser = await puppeteer.launch({
    executablePath: CHROMIUM,
    headless: 'new',
    args: ['--no-sandbox', '--disable-background-networking', '--disable-component-update',
      '--no-first-run', `--user-data-dir=${profile}`],
  });
  const problems = [];
  try {
    const runs = [];
    for (let run = 0; run < RUNS; run++) runs.push((b, p) => firstVisit(b, p, run));
    runs.push(withheldPictures);
    for (const run of runs) {
      try {
        await run(browser, problems);
      } catch (error) {
        check(`${run.name || 'a first visit'} ran to its end`, false, error.stack);
      }
    }
    check('no page errors, console errors or warnings', problems.length === 0, problems.join('\n  '));
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  const titles = figures.runs.map((r) => r.title_ms).sort((a, b) => a - b);
  figures.title_ms_median = titles[Math.floor((titles.length - 1) / 2)];
  if (figuresFile) {
    let all = {};
    try {
      all = JSON.parse(fs.readFileSync(figuresFile, 'utf8'));
    } catch { /* none yet */ }
    all.first_visit = figures;
    fs.writeFileSync(figuresFile, JSON.stringify(all, null, 2) + '\n');
  }
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed === 0 ? 0 : 1);
})();
