// The web build in headless chromium, as a player would use it: the title (byte for byte the
// native replay tool's capture), the intro, walking, a hoe's screen, a visit to the crack market,
// Escape (asked and agreed to) and the end card, the music's AudioContext, the page's console; a Pixel 5 in portrait
// and in landscape with the on-screen pad, every touch target measured; the progress bar on a
// 1.6 Mbit/s line; the offline copy (a second visit, "Play again" and a start with the network
// off); the app's installability. Also measures what the closing figures need: bytes and time to
// the title cold and warm, frame intervals while walking, the browser's CPU while the title
// waits, and the touch targets' sizes. Screenshots of each device go beside the figures file.
//
//   node web_test.js URL GOLDEN_DIR FIGURES_FILE SERVER_LOG SITE_DIR   (run by scripts/test-web.sh)
//
// SERVER_LOG is the log of scripts/serve-web.mjs --log: what really went over the network.
// SITE_DIR is the served copy of the site, which the last run changes into a new build.
//
// Prints one line per check and "N passed, N failed" last; exits 1 when a check failed.
'use strict';

const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const os = require('os');
const puppeteer = require('puppeteer-core');

const [url, goldenDir, figuresFile, serverLog, siteDir] = process.argv.slice(2);
const shotsDir = path.join(path.dirname(figuresFile || '.'), 'web-shots');
const CHROMIUM = process.env.CORVELLAN_CHROMIUM || '/usr/bin/chromium';
const HOLD_MS = 80;  // a key held over at least one 20-ms frame, as a person presses it
const TITLE_BUDGET_BYTES = 3 * 1000 * 1000;
const WARM_BUDGET_BYTES = 100 * 1000;
const SLOW_LINE = { offline: false, latency: 40, downloadThroughput: 1.6e6 / 8,
  uploadThroughput: 0.75e6 / 8 };
const PIXEL5_UA = 'Mozilla/5.0 (Linux; Android 14; Pixel 5) AppleWebKit/537.36 (KHTML, like Gecko) ' +
  'Chrome/126.0 Mobile Safari/537.36';
const DEVICES = {
  desktop: { viewport: { width: 1280, height: 800, deviceScaleFactor: 1 } },
  portrait: { viewport: { width: 393, height: 851, deviceScaleFactor: 2.75, isMobile: true,
    hasTouch: true, isLandscape: false }, userAgent: PIXEL5_UA },
  landscape: { viewport: { width: 851, height: 393, deviceScaleFactor: 2.75, isMobile: true,
    hasTouch: true, isLandscape: true }, userAgent: PIXEL5_UA },
};
const TARGET_SIDE = 44;
const TARGET_GAP = 8;

let passed = 0;
let failed = 0;
const figures = {};

function check(name, ok, detail = '') {
  if (ok) {
    passed++;
    console.log(`PASS ${name}`);
  } else {
    failed++;
    console.log(`FAIL ${name}${detail ? ': ' + detail : ''}`);
  }
}
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Installed before the page's own scripts: notes when pictures reach the canvas, what the page
// does with AudioContexts and when it fetches, without changing any of it.
function instrument() {
  const audit = { puts: [], contexts: [], sourcesStarted: 0, fetches: [] };
  Object.defineProperty(window, '__audit', { value: audit });
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    audit.puts.push(performance.now());
    return put.apply(this, args);
  };
  for (const name of ['AudioContext', 'webkitAudioContext']) {
    const Original = window[name];
    if (!Original) continue;
    window[name] = class extends Original {
      constructor(...args) {
        super(...args);
        audit.contexts.push({ context: this, createdAt: performance.now(), stateAtCreation: this.state });
      }
    };
  }
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...args) {
    audit.sourcesStarted++;
    return start.apply(this, args);
  };
  // The progress bar, sampled from the first moment on.
  audit.progress = [];
  const sample = () => {
    const bar = document.getElementById('load-progress');
    const shown = !!bar && bar.getBoundingClientRect().width > 0 && !bar.closest('[hidden]');
    audit.progress.push([performance.now(), shown, bar ? bar.value : -1, bar ? bar.max : -1]);
    if (audit.puts.length === 0) setTimeout(sample, 20);
  };
  setTimeout(sample, 0);
  const originalFetch = window.fetch;
  window.fetch = function (resource, ...rest) {
    audit.fetches.push({ url: String(resource), at: performance.now() });
    return originalFetch.call(this, resource, ...rest);
  };
}

// Reads the page without a user gesture (puppeteer's evaluate would count as one, and the
// browser would then let sound start without the player).
async function peek(session, expression) {
  const result = await session.send('Runtime.evaluate', {
    expression, returnByValue: true, awaitPromise: true, userGesture: false,
  });
  if (result.exceptionDetails) throw new Error(result.exceptionDetails.exception?.description || expression);
  return result.result.value;
}
const readState = (session) => peek(session, 'corvellanState()');
const readCapture = (session) => peek(session, 'corvellanCapture()');

async function waitFor(what, probe, timeoutMs = 15000, everyMs = 40) {
  const until = Date.now() + timeoutMs;
  for (;;) {
    const value = await probe();
    if (value) return value;
    if (Date.now() > until) throw new Error(`timed out waiting for ${what}`);
    await sleep(everyMs);
  }
}

async function press(page, key, holdMs = HOLD_MS) {
  await page.keyboard.down(key);
  await sleep(holdMs);
  await page.keyboard.up(key);
  await sleep(holdMs);
}

function goldenUrl(name) {
  return 'data:image/png;base64,' + fs.readFileSync(path.join(goldenDir, name + '.png')).toString('base64');
}

// All processes of the browser, for their CPU time.
function processTree(rootPid) {
  const children = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const parent = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push(Number(entry));
    } catch { /* gone */ }
  }
  const all = [];
  const queue = [rootPid];
  while (queue.length) {
    const pid = queue.shift();
    all.push(pid);
    queue.push(...(children.get(pid) || []));
  }
  return all;
}
function cpuSeconds(pids) {
  const tick = 100;  // USER_HZ on Linux
  let total = 0;
  for (const pid of pids) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      total += (Number(fields[11]) + Number(fields[12])) / tick;
    } catch { /* gone */ }
  }
  return total;
}

// The CPU time of the browser's threads called `name`, in all its processes: chromium polls for
// gamepads on a thread of its own, 250 times a second, for as long as a visible page listens for
// them (as SDL's joystick support does), whether or not one is connected.
function threadCpuSeconds(pids, name) {
  const tick = 100;
  let total = 0;
  for (const pid of pids) {
    let tasks = [];
    try { tasks = fs.readdirSync(`/proc/${pid}/task`); } catch { continue; }
    for (const task of tasks) {
      try {
        if (fs.readFileSync(`/proc/${pid}/task/${task}/comm`, 'utf8').trim() !== name) continue;
        const stat = fs.readFileSync(`/proc/${pid}/task/${task}/stat`, 'utf8');
        const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
        total += (Number(fields[11]) + Number(fields[12])) / tick;
      } catch { /* gone */ }
    }
  }
  return total;
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted.length ? sorted[Math.floor((sorted.length - 1) / 2)] : NaN;
}
function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted.length ? sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))] : NaN;
}

// Watches a page for errors and warnings; the page must stay silent.
function listen(page, label, problems) {
  page.on('pageerror', (error) => problems.push(`${label}: page error: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warn' || message.type() === 'warning') {
      problems.push(`${label}: console ${message.type()}: ${message.text()}`);
    }
  });
  page.on('requestfailed', (request) => {
    problems.push(`${label}: request failed: ${request.url()} ${request.failure()?.errorText}`);
  });
}

const keyHold = (page, name) => [() => page.keyboard.down(name), () => page.keyboard.up(name)];

// Holds a key (or a pad button) until the game's state satisfies `done`; releases it then.
async function walkUntil(session, hold, release, done, timeoutMs = 8000) {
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

// ---- What went over the network, from the server's log.
function serverAnswers() {
  if (!serverLog || !fs.existsSync(serverLog)) return [];
  return fs.readFileSync(serverLog, 'utf8').split('\n').filter(Boolean).map((line) => {
    const [at, status, bytes, ...rest] = line.split(' ');
    return { at: Number(at), status: Number(status), bytes: Number(bytes), path: rest.join(' ') };
  });
}
const logMark = () => serverAnswers().length;
function sentSince(mark, until = Infinity) {
  const answers = serverAnswers().slice(mark).filter((answer) => answer.at <= until);
  return { bytes: answers.reduce((sum, answer) => sum + answer.bytes, 0), count: answers.length,
    files: answers.map((answer) => `${answer.status} ${answer.bytes} ${answer.path}`) };
}

function saveShot(page, name) {
  fs.mkdirSync(shotsDir, { recursive: true });
  return page.screenshot({ path: path.join(shotsDir, name + '.png') });
}

async function openPage(context, device, label, problems) {
  const page = await context.newPage();
  if (device.userAgent) await page.setUserAgent(device.userAgent);
  await page.setViewport(device.viewport);
  listen(page, label, problems);
  await page.evaluateOnNewDocument(instrument);
  const session = await page.createCDPSession();
  return { page, session };
}

async function waitForTitle(session, what = 'the title', timeoutMs = 30000) {
  const title = goldenUrl('title');
  return waitFor(what, async () => (await readCapture(session)) === title, timeoutMs);
}
async function waitForScreen(session, screen, timeoutMs = 5000) {
  return waitFor(`the ${screen} screen`, async () => {
    const state = await readState(session);
    return state && state.screen === screen ? state : null;
  }, timeoutMs);
}
async function titleFigures(session) {
  return peek(session, `(() => {
    const titleAt = __audit.puts[0];
    const nav = performance.getEntriesByType('navigation')[0];
    let bytes = nav.transferSize;
    for (const r of performance.getEntriesByType('resource')) {
      if (r.startTime < titleAt) bytes += r.transferSize;
    }
    // The program and its data come through the page's download worker.
    for (const m of performance.getEntriesByName('corvellan-worker-download')) {
      if (m.startTime < titleAt) bytes += m.detail.transferSize;
    }
    return { titleAt: Math.round(titleAt), bytes };
  })()`);
}

// Where everything is: the picture inside the canvas (4:3, centred), every button a finger can
// reach outside the cards that cover the picture, and the page's own text of the figures.
const LAYOUT = `(() => {
  const box = (r) => ({ left: r.left, top: r.top, right: r.right, bottom: r.bottom,
    width: r.width, height: r.height });
  const canvas = document.getElementById('canvas').getBoundingClientRect();
  const scale = Math.min(canvas.width / 800, canvas.height / 600);
  const left = canvas.left + (canvas.width - 800 * scale) / 2;
  const top = canvas.top + (canvas.height - 600 * scale) / 2;
  const picture = box({ left, top, right: left + 800 * scale, bottom: top + 600 * scale,
    width: 800 * scale, height: 600 * scale });
  const targets = [...document.querySelectorAll('button')]
    .filter((b) => b.offsetParent !== null && !b.closest('.card'))
    .map((b) => ({ name: b.getAttribute('aria-label') || b.textContent.trim(),
      ...box(b.getBoundingClientRect()) }));
  const status = document.getElementById('status-line');
  const info = document.getElementById('info').getBoundingClientRect();
  const stage = document.getElementById('stage').getBoundingClientRect();
  const footer = document.querySelector('footer');
  const licence = [...document.querySelectorAll('a[href="licence.html"]')]
    .find((a) => a.offsetParent !== null);
  const licenceBox = licence ? licence.getBoundingClientRect() : null;
  return { width: innerWidth, height: innerHeight, picture, targets,
    canvas: box(canvas),
    fillsStage: Math.abs(canvas.width - stage.width) <= 1 || Math.abs(canvas.height - stage.height) <= 1,
    infoShown: info.width > 1 && info.height > 1 && info.bottom <= innerHeight,
    statusFontPx: parseFloat(getComputedStyle(status).fontSize),
    hintsShown: !!document.querySelector('footer .keys-only').offsetParent,
    padShown: document.body.classList.contains('touch'),
    rotateHintShown: document.getElementById('rotate-hint').getBoundingClientRect().height > 0,
    licenceFits: !!licenceBox && licenceBox.right <= innerWidth && licenceBox.bottom <= innerHeight &&
      licenceBox.left >= 0 && (!footer.offsetParent || footer.scrollWidth <= footer.clientWidth + 1),
    licenceOpensApart: !!licence && licence.target === '_blank' };
})()`;

// Each target at least 44 x 44, 8 px from the screen's edges and from each other, none on the
// picture. Returns the problems, and the smallest figures for the closing note.
function measureTargets(layout) {
  const problems = [];
  const { targets, picture, width, height } = layout;
  const eps = 0.01;
  let minSide = Infinity;
  let minEdge = Infinity;
  let minGap = Infinity;
  for (const t of targets) {
    minSide = Math.min(minSide, t.width, t.height);
    if (t.width < TARGET_SIDE - eps || t.height < TARGET_SIDE - eps) {
      problems.push(`${t.name} is ${t.width.toFixed(1)} x ${t.height.toFixed(1)}`);
    }
    const edge = Math.min(t.left, t.top, width - t.right, height - t.bottom);
    minEdge = Math.min(minEdge, edge);
    if (edge < TARGET_GAP - eps) problems.push(`${t.name} is ${edge.toFixed(1)} px from the edge`);
    const overlapX = Math.min(t.right, picture.right) - Math.max(t.left, picture.left);
    const overlapY = Math.min(t.bottom, picture.bottom) - Math.max(t.top, picture.top);
    if (overlapX > 0.5 && overlapY > 0.5) problems.push(`${t.name} lies on the picture`);
  }
  for (let i = 0; i < targets.length; i++) {
    for (let j = i + 1; j < targets.length; j++) {
      const a = targets[i];
      const b = targets[j];
      const gap = Math.max(b.left - a.right, a.left - b.right, b.top - a.bottom, a.top - b.bottom);
      minGap = Math.min(minGap, gap);
      if (gap < TARGET_GAP - eps) problems.push(`${a.name} and ${b.name} are ${gap.toFixed(1)} px apart`);
    }
  }
  const round = (v) => (Number.isFinite(v) ? Math.round(v * 10) / 10 : null);
  return { problems, figures: { count: targets.length, smallest_side_px: round(minSide),
    nearest_edge_px: round(minEdge), nearest_neighbour_px: round(minGap) } };
}

// The page's text of the figures against the game's state, and of her panel while it is open.
async function figuresMatch(session) {
  return peek(session, `(() => {
    const state = corvellanState();
    const text = (id) => document.getElementById(id).textContent;
    const wanted = { name: state.pimp_name, money: String(state.money),
      hoes: String(state.hoe_count), rocks: String(state.crack_rocks),
      status: 'STATUS: ' + state.status_message };
    const shown = { name: text('fact-name'), money: text('fact-money'), hoes: text('fact-hoes'),
      rocks: text('fact-rocks'), status: text('status-line') };
    const panel = document.getElementById('hoe-panel');
    if (state.screen === 'hoe') {
      const hoe = state.hoes[state.hoe_screen - 1];
      wanted.hoe = ['Hoe Name: ' + hoe.name, 'Rate ($3 - $30): ' + hoe.rate,
        'Loyalty (30% - 90%): ' + hoe.loyalty_percent, 'Current STD: ' + hoe.std_name,
        'STD Resist (50-100): ' + hoe.std_resist, 'Total Income: ' + hoe.total_income,
        'Min Time Out: ' + hoe.min_time_out, 'Max Time Out: ' + hoe.max_time_out].sort().join('|');
      shown.hoe = panel.hidden ? '' : [...panel.children].filter((line) => !line.className)
        .map((line) => line.textContent).sort().join('|');
    }
    return { same: JSON.stringify(wanted) === JSON.stringify(shown), wanted, shown };
  })()`);
}

async function desktopRun(browser, problems) {
  const context = browser.defaultBrowserContext();
  const { page, session } = await openPage(context, DEVICES.desktop, 'desktop', problems);

  // ---- The title, cold: nothing of the site is in the browser yet.
  const started = Date.now();
  await page.goto(url, { waitUntil: 'domcontentloaded' });
  const title = goldenUrl('title');
  const shown = await waitForTitle(session);
  check('title shows, and its capture equals the native replay capture byte for byte', shown);
  figures.title_wall_ms = Date.now() - started;
  const timing = await titleFigures(session);
  figures.title_ms = timing.titleAt;
  figures.title_bytes = timing.bytes;
  figures.cold_full_speed = { title_ms: timing.titleAt, bytes: timing.bytes };
  check(`title after ${timing.bytes} bytes transferred (at most ${TITLE_BUDGET_BYTES})`,
    timing.bytes > 0 && timing.bytes <= TITLE_BUDGET_BYTES);
  check('no cover over the title: the loader is gone and nothing lies on the picture',
    await peek(session, `document.getElementById('loader').hidden &&
      [...document.querySelectorAll('.card')].every((card) => card.hidden)`));
  await saveShot(page, 'desktop-title');
  await waitFor('the music fetch', () => peek(session, '__audit.fetches.some((f) => f.url.includes("music"))'), 5000);
  const musicFetchAt = await peek(session, '__audit.fetches.find((f) => f.url.includes("music")).at');
  check('the music is fetched after the title', musicFetchAt > timing.titleAt,
    `fetch at ${musicFetchAt} ms, title at ${timing.titleAt} ms`);

  // ---- The browser's CPU while the title waits for its key, once the offline copy is made.
  await waitFor('the service worker', () => peek(session, `navigator.serviceWorker.getRegistration()
    .then((r) => !!r && !!r.active && r.active.state === 'activated')`), 60000, 200);
  // The first seconds after the offline copy is made are the browser's own settling (its caches
  // written, its threads winding down); a player waiting at the title waits longer than that.
  await sleep(3000);
  const pids = processTree(browser.process().pid);
  const cpuBefore = cpuSeconds(pids);
  const padsBefore = threadCpuSeconds(pids, 'Gamepad polling');
  const wallBefore = Date.now();
  await sleep(5000);
  const waited = (Date.now() - wallBefore) / 1000;
  figures.intro_cpu_percent = Math.round(((cpuSeconds(pids) - cpuBefore) / waited) * 1000) / 10;
  // Of that, the browser's own gamepad polling.
  figures.intro_cpu_gamepad_polling_percent = Math.round(
    ((threadCpuSeconds(pids, 'Gamepad polling') - padsBefore) / waited) * 1000) / 10;

  // ---- No sound before a key press; the first Enter both goes on from the title and starts
  // the music.
  const silentBefore = await peek(session,
    '__audit.contexts.every((c) => c.context.state !== "running")');
  check('no AudioContext runs before a key press', silentBefore);
  await press(page, 'Enter');
  const wentOn = await waitFor('the second intro picture', async () =>
    (await readCapture(session)) !== title, 2000).catch(() => false);
  check('the first Enter goes on from the title', wentOn);
  let audioRuns = false;
  try {
    audioRuns = await waitFor('the music to play', () => peek(session, `(() => {
      const c = __audit.contexts[0];
      return !!c && c.context.state === 'running' && __audit.sourcesStarted > 0 &&
        c.context.currentTime > 0.2;
    })()`), 15000, 100);
  } catch (error) {
    audioRuns = false;
  }
  check('the same key press starts the music', audioRuns);

  // ---- Another tab in front: the music rests and comes back; the game's clock keeps real time.
  const other = await context.newPage();
  await other.bringToFront();
  const hidden = await waitFor('the page to hide', () => peek(session,
    'document.hidden && __audit.contexts[0].context.state === "suspended"'), 3000).catch(() => false);
  const hiddenAt = await readState(session);
  const hiddenWall = Date.now();
  await sleep(1000);
  await page.bringToFront();
  await other.close();
  const back = await waitFor('the music again', () => peek(session,
    '!document.hidden && __audit.contexts[0].context.state === "running"'), 3000).catch(() => false);
  const shownAt = await readState(session);
  const gameMs = shownAt.t_ms - hiddenAt.t_ms;
  check('the music pauses while the tab is hidden and plays again when it shows; the game\'s clock ' +
    'keeps real time', hidden && back && gameMs >= (Date.now() - hiddenWall) - 300,
  JSON.stringify({ hidden, back, gameMs }));

  // ---- The rest of the intro, into the town.
  for (const key of ['Space', 'Enter', 'Space', 'Enter']) await press(page, key);
  const town = await waitForScreen(session, 'town');
  check('the intro keys lead to the town', town.screen === 'town');
  await sleep(200);
  check('the town equals the native replay capture byte for byte',
    (await readCapture(session)) === goldenUrl('town'));
  await saveShot(page, 'desktop-town');
  const townFigures = await figuresMatch(session);
  check('the page\'s figures and status line are the game\'s', townFigures.same,
    JSON.stringify(townFigures));
  const layout = await peek(session, LAYOUT);
  const measured = measureTargets(layout);
  figures.touch_targets_desktop = measured.figures;
  check('desktop: keyboard hints, no pad, the buttons clear of the picture and of each other',
    layout.hintsShown && !layout.padShown && layout.licenceFits && measured.problems.length === 0,
    JSON.stringify({ problems: measured.problems, hints: layout.hintsShown, pad: layout.padShown }));

  // ---- Walking changes the view; frame intervals while walking to and fro along the street
  // under the shops. The player starts under the door of BUY HOES: a little left and a little
  // down brings him onto the sidewalk beside the street, clear of every door.
  const before = await readCapture(session);
  await press(page, 'ArrowLeft', 300);
  const afterWalk = await readState(session);
  check('walking changes the view', afterWalk.town_x !== town.town_x &&
    (await readCapture(session)) !== before, `town_x ${town.town_x} -> ${afterWalk.town_x}`);
  await press(page, 'ArrowDown', 300);
  const putsBefore = await peek(session, '__audit.puts.length');
  for (const key of ['ArrowLeft', 'ArrowRight', 'ArrowLeft', 'ArrowRight']) {
    await press(page, key, 1500);
  }
  const intervals = await peek(session, `(() => {
    const puts = __audit.puts.slice(${putsBefore});
    const out = [];
    for (let i = 1; i < puts.length; i++) out.push(puts[i] - puts[i - 1]);
    return out;
  })()`);
  const walking = intervals.filter((ms) => ms < 100);  // the pauses between holds are not frames
  figures.walk_intervals = {
    frames: walking.length,
    median_ms: Math.round(median(walking) * 100) / 100,
    p95_ms: Math.round(percentile(walking, 0.95) * 100) / 100,
    max_ms: Math.round(Math.max(...walking) * 100) / 100,
  };
  check(`frames while walking come every 20 ms (median ${figures.walk_intervals.median_ms} ms)`,
    walking.length > 100 && figures.walk_intervals.median_ms >= 18 &&
    figures.walk_intervals.median_ms <= 23);

  // ---- The crack market: down the alley through the middle of the town to the quay, left to
  // the market's door and up into it, steering by the game's own state; then sell one rock.
  // Cells are 50 x 70 pixels and a step 10, so each stretch ends within the few positions
  // (town_x or town_y) where the way is open; a stretch that overshoots is walked back.
  const alignX = async (low, high) => {
    const target = Math.round((low + high) / 20) * 10;
    for (let tries = 0; tries < 4; tries++) {
      const { town_x: x } = await readState(session);
      if (x >= low && x <= high) return;
      if (x < target) await walkUntil(session, ...keyHold(page, 'ArrowLeft'), (st) => st.town_x >= target);
      else await walkUntil(session, ...keyHold(page, 'ArrowRight'), (st) => st.town_x <= target);
      await sleep(60);
    }
    throw new Error(`cannot line up between town_x ${low} and ${high}`);
  };
  await alignX(-210, -160);  // the alley between the crack market and the park
  await walkUntil(session, ...keyHold(page, 'ArrowDown'), (st) => st.town_y <= -740);  // to the quay
  await alignX(-50, 40);  // under the crack market's door
  const beforeSale = await readState(session);
  await walkUntil(session, ...keyHold(page, 'ArrowUp'), (state) => state.screen === 'crack', 4000);
  await sleep(200);
  // Alt+Enter is the page's, let go in either order, and Enter held on after Alt and repeating:
  // the market, which sells for Enter, sells nothing.
  for (const altFirst of [true, false]) {
    await page.keyboard.down('Alt');
    await page.keyboard.down('Enter');
    await sleep(100);
    if (altFirst) {
      await page.keyboard.up('Alt');
      for (let repeat = 0; repeat < 10; repeat++) {
        await page.keyboard.down('Enter');  // a key held on repeats
        await sleep(40);
      }
      await page.keyboard.up('Enter');
    } else {
      await page.keyboard.up('Enter');
      await sleep(100);
      await page.keyboard.up('Alt');
    }
    await sleep(400);
  }
  const afterShortcut = await readState(session);
  check('Alt+Enter in the crack market, let go in either order, sells nothing',
    afterShortcut.screen === 'crack' && afterShortcut.crack_rocks === beforeSale.crack_rocks &&
    afterShortcut.money === beforeSale.money, JSON.stringify({ screen: afterShortcut.screen,
      rocks: afterShortcut.crack_rocks, money: afterShortcut.money }));
  await waitFor('the window again', () => peek(session, '!document.fullscreenElement'), 3000)
    .catch(() => false);
  await press(page, 'Enter');
  const afterSale = await waitForScreen(session, 'town', 3000);
  check('a crack sale: money +2000, one rock fewer, the status text',
    afterSale.money === beforeSale.money + 2000 &&
    afterSale.crack_rocks === beforeSale.crack_rocks - 1 &&
    afterSale.status_message === '1 crack rock sold for 2000',
    JSON.stringify({ before: [beforeSale.money, beforeSale.crack_rocks],
      after: [afterSale.money, afterSale.crack_rocks, afterSale.status_message] }));
  await sleep(100);
  check('the page\'s status line follows the sale', (await figuresMatch(session)).same);

  // ---- F12 downloads the screen as a PNG and says so on the page for about two seconds;
  // Alt+Enter puts the whole page in full screen. The game sees neither.
  const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'corvellan-downloads-'));
  await session.send('Page.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  await sleep(300);  // the player's last walking picture turns to standing within ten frames
  const onScreen = await readCapture(session);
  await press(page, 'F12');
  const saved = await waitFor('the downloaded picture', () => {
    const files = fs.readdirSync(downloads).filter((f) => /^corvellan-\d{8}-\d{6}\.png$/.test(f));
    return files.length ? path.join(downloads, files[0]) : null;
  }, 5000).catch(() => null);
  check('F12 downloads the screen as the capture\'s PNG', saved !== null &&
    'data:image/png;base64,' + fs.readFileSync(saved).toString('base64') === onScreen);
  fs.rmSync(downloads, { recursive: true, force: true });
  const noticeShown = await peek(session, `(() => {
    const notice = document.getElementById('notice');
    return notice.textContent === 'Screenshot saved' && notice.getBoundingClientRect().height > 0;
  })()`);
  await sleep(2300);
  const noticeGone = await peek(session, 'document.getElementById("notice").textContent === ""');
  check('"Screenshot saved" shows on the page, and goes after about two seconds',
    noticeShown && noticeGone);
  const beforeFull = await readState(session);
  await page.keyboard.down('Alt');
  await press(page, 'Enter');
  await page.keyboard.up('Alt');
  const full = await waitFor('full screen', () => peek(session,
    'document.fullscreenElement === document.documentElement'), 3000).catch(() => false);
  const leaveLabel = await peek(session, 'document.getElementById("fullscreen").textContent');
  await page.keyboard.down('Alt');
  await press(page, 'Enter');
  await page.keyboard.up('Alt');
  const windowed = await waitFor('the window again', () => peek(session,
    '!document.fullscreenElement'), 3000).catch(() => false);
  const afterFull = await readState(session);
  check('Alt+Enter switches full screen on and off, unseen by the game; the button then leaves it',
    full && windowed && leaveLabel === 'Leave full screen' && afterFull.screen === 'town' &&
    afterFull.status_message === beforeFull.status_message, `button: ${leaveLabel}`);

  // ---- Installable: a manifest, its icons and a service worker that controls the page.
  const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
  check('chromium reports no installability errors', installabilityErrors.length === 0,
    JSON.stringify(installabilityErrors));
  const manifest = await peek(session, `fetch('manifest.webmanifest').then((r) => r.json())`);
  const icons = await peek(session, `Promise.all(${JSON.stringify(['icon-192.png', 'icon-512.png'])}
    .map((src) => new Promise((resolve) => { const img = new Image(); img.onload = () =>
      resolve(img.naturalWidth + 'x' + img.naturalHeight); img.onerror = () => resolve('none');
      img.src = src; })))`);
  check('the manifest: full screen, landscape, the icons at 192 and 512 px', manifest.display ===
    'fullscreen' && manifest.orientation === 'landscape' && icons.join() === '192x192,512x512',
    JSON.stringify({ display: manifest.display, icons }));
  // The version a player can see: the page's footer, the manifest and the offline copy's name
  // all name the project's.
  const version = fs.readFileSync(path.join(__dirname, '../../CMakeLists.txt'), 'utf8')
    .match(/project\(corvellan VERSION (\d+\.\d+\.\d+)/)[1];
  const footerText = await peek(session, `[...document.querySelectorAll('footer span')]
    .filter((span) => span.offsetParent !== null).map((span) => span.textContent).join(' ')`);
  const cacheNames = await peek(session, 'caches.keys()');
  check(`the footer, the manifest and the offline copy name version ${version}`,
    footerText.replace(/\s+/g, ' ').includes(`Corvellan ${version}`) &&
    manifest.version === version && cacheNames.length === 1 &&
    cacheNames[0].startsWith(`corvellan-${version}-`),
    JSON.stringify({ footerText, manifest: manifest.version, cacheNames }));

  // ---- Escape asks first, Escape again ends the game; "Play again" starts it again from the offline copy.
  await press(page, 'Escape');
  const asked = await waitFor('the end question', async () => {
    const state = await readState(session);
    return state && state.screen === 'question';
  }, 3000).catch(() => false);
  check('Escape in the town asks before it ends the game', asked);
  await press(page, 'Escape');
  let ended = await waitFor('the end card', () => peek(session,
    '!document.getElementById("end").hidden'), 1500).catch(() => false);
  if (!ended) {
    await press(page, 'Enter');  // the game asked first
    ended = await waitFor('the end card', () => peek(session,
      '!document.getElementById("end").hidden'), 5000).catch(() => false);
  }
  check('Escape ends the game and the end card with "Play again" appears', ended);
  const againMark = logMark();
  const againAt = Date.now();
  await Promise.all([page.waitForNavigation({ waitUntil: 'domcontentloaded' }), page.click('#again')]);
  const again = await waitForTitle(session, 'the title again');
  const againTiming = await titleFigures(session);
  await sleep(1500);  // and the music
  const againSent = sentSince(againMark);
  figures.play_again = { title_ms: againTiming.titleAt, wall_ms: Date.now() - againAt - 1500,
    bytes: againSent.bytes, files: againSent.files };
  check(`"Play again" reaches the title after ${againSent.bytes} bytes over the network (under ${WARM_BUDGET_BYTES})`,
    again && againSent.bytes < WARM_BUDGET_BYTES, againSent.files.join(', '));
  await page.close();
}

// The game kept in the page's storage, in a browser of its own: an action is kept at once;
// hidden behind a second tab, the page keeps where he walked; the second tab plays without
// keeping and says so; the page's renderer crashed, the next visit offers the game again with
// the same money, and Enter continues it.
async function keptGameRun(browser, problems) {
  const context = await browser.createBrowserContext();
  // The second tab's notice and the crash are what this run makes happen.
  const expected = [];
  try {
    const { page, session } = await openPage(context, DEVICES.desktop, 'kept game', expected);
    await page.goto(url, { waitUntil: 'domcontentloaded' });
    await waitForTitle(session, 'the title (kept game)');
    for (const key of ['Enter', 'Space', 'Enter', 'Space', 'Enter']) await press(page, key);
    await waitForScreen(session, 'town');
    // Lorissa: one step left out of the corner, then down into her place; Enter sends her out.
    await press(page, 'ArrowLeft', 60);
    await walkUntil(session, ...keyHold(page, 'ArrowDown'), (state) => state.screen === 'hoe', 4000);
    await sleep(150);
    await press(page, 'Enter');
    const sent = await waitForScreen(session, 'town', 3000);
    const sentAt = Date.now();
    const kept = () => peek(session, 'localStorage.getItem("corvellan.game") || ""');
    const afterAction = await kept();
    check('an action is kept in the page\'s storage at once',
      afterAction.includes('\nhoe1.is_out=1\n') &&
      afterAction.includes('\nstatus_message=' + sent.status_message + '\n'), afterAction.slice(0, 300));

    // She is out: up walks back through her place. Walking is kept at most every ten seconds;
    // hidden, the page keeps it at once.
    await press(page, 'ArrowUp', 200);
    const walked = await readState(session);
    const second = await openPage(context, DEVICES.desktop, 'second tab', expected);
    await second.page.bringToFront();
    await waitFor('the first tab to hide', () => peek(session, 'document.hidden'), 3000);
    const hiddenKept = await kept();
    check('hidden behind another tab, the page has kept where he walked',
      walked.town_y !== sent.town_y && hiddenKept.includes(`\ntown_y=${walked.town_y}\n`),
      `walked to ${walked.town_y} from ${sent.town_y}; kept ${(hiddenKept.match(/town_y=.*/) || [''])[0]}`);

    await second.page.goto(url, { waitUntil: 'domcontentloaded' });
    await waitForTitle(second.session, 'the title in the second tab');
    const secondState = await waitFor('the second tab\'s notice', async () => {
      const state = await readState(second.session);
      return state && state.notice ? state : null;
    }, 5000).catch(() => null);
    check('a second tab says the game is open in another tab, and asks nothing',
      !!secondState && secondState.notice ===
        'The game is open in another tab: this one will not be kept' &&
        secondState.screen === 'intro', JSON.stringify(secondState && [secondState.notice, secondState.screen]));
    await second.page.close();

    // Closed without a word: the renderer crashes, no handler runs.
    await page.bringToFront();
    const before = await readState(session);
    await session.send('Page.crash').catch(() => {});
    await page.close().catch(() => {});
    const next = await openPage(context, DEVICES.desktop, 'after the crash', expected);
    await next.page.goto(url, { waitUntil: 'domcontentloaded' });
    await waitForTitle(next.session, 'the title after the crash');
    const offered = await waitForScreen(next.session, 'question').catch(() => null);
    await press(next.page, 'Enter');
    const continued = await waitForScreen(next.session, 'town', 3000).catch(() => null);
    // Her three minutes run on while the page is away; on a slow machine they may be over.
    const herOutingOver = Date.now() - sentAt > 170 * 1000;
    const sameGame = !!continued && (
      (continued.money === before.money && continued.status_message === before.status_message) ||
      (herOutingOver && continued.money > before.money && / is back! /.test(continued.status_message)));
    check('after a crash the next visit offers the game, and Enter continues it with the same ' +
      'money, status line and place', !!offered && !!continued && continued.continued && sameGame &&
      continued.town_x === before.town_x && continued.town_y === before.town_y,
    JSON.stringify({ before: [before.money, before.status_message, before.town_x, before.town_y],
      after: continued && [continued.money, continued.status_message, continued.town_x, continued.town_y],
      seconds: Math.round((Date.now() - sentAt) / 1000) }));
    await next.page.close();
  } finally {
    await context.close();
  }
  // Anything else that went wrong on these pages counts.
  for (const problem of expected) {
    if (!/will not be kept|crash/i.test(problem)) problems.push(problem);
  }
}

// A second visit in the same browser, then the same with the network off.
async function secondVisitRun(browser, problems) {
  const context = browser.defaultBrowserContext();
  const { page, session } = await openPage(context, DEVICES.desktop, 'second visit', problems);
  const mark = logMark();
  await page.goto(url, { waitUntil: 'domcontentloaded' });
  await waitForTitle(session, 'the title on a second visit');
  const timing = await titleFigures(session);
  await sleep(1500);
  const sent = sentSince(mark);
  figures.warm_full_speed = { title_ms: timing.titleAt, bytes: sent.bytes, files: sent.files };
  check(`a second visit reaches the title after ${sent.bytes} bytes over the network (under ${WARM_BUDGET_BYTES})`,
    sent.bytes < WARM_BUDGET_BYTES, sent.files.join(', '));

  await page.setOfflineMode(true);
  const offlineMark = logMark();
  await page.reload({ waitUntil: 'domcontentloaded' });
  const title = await waitForTitle(session, 'the title offline').catch(() => false);
  // The first run's game, kept when it ended, is offered over the title: N starts a new one.
  const offered = await waitForScreen(session, 'question').catch(() => null);
  check('the game kept when the first run ended is offered over the title, with its two answers',
    !!offered && offered.targets.map((t) => t.key).join() === 'RETURN,N',
    JSON.stringify(offered && offered.targets));
  await press(page, 'n');
  for (const key of ['Enter', 'Space', 'Enter', 'Space', 'Enter']) await press(page, key);
  const town = await waitForScreen(session, 'town').catch(() => null);
  // The browser's own check for a new sw.js is outside the page's emulated network; everything
  // the page itself asks for must come from the offline copy.
  const reached = sentSince(offlineMark);
  const fromPage = reached.files.filter((line) => !line.endsWith(' /sw.js'));
  check('with the network off, a reload reaches the title and the intro keys the town',
    title && !!town && fromPage.length === 0, fromPage.join(', '));

  // ---- Hoe 1's screen: one step left out of the corner, then down into her place.
  await press(page, 'ArrowLeft', 60);
  const hoeState = await walkUntil(session, ...keyHold(page, 'ArrowDown'),
    (state) => state.screen === 'hoe', 4000);
  await sleep(150);
  const hoeFigures = await figuresMatch(session);
  check('with her screen open, the page shows her panel as the game does', hoeState.hoe_screen === 1 &&
    hoeFigures.same, JSON.stringify(hoeFigures));
  await saveShot(page, 'desktop-hoe');
  await press(page, 'Space');
  await waitForScreen(session, 'town');
  check('her panel goes when her screen closes',
    await peek(session, 'document.getElementById("hoe-panel").hidden'));

  await page.setOfflineMode(false);
  await page.close();
}

// A new build on the server: the next visit installs it whole and deletes the old copy.
async function newBuildRun(browser, problems) {
  const context = browser.defaultBrowserContext();
  const { page, session } = await openPage(context, DEVICES.desktop, 'new build', problems);
  await page.goto(url, { waitUntil: 'domcontentloaded' });
  await waitForTitle(session, 'the title before the new build');
  const caches = () => peek(session, 'caches.keys()');
  const [before] = await caches();
  const marker = `A new build, ${Date.now()}.`;
  fs.appendFileSync(path.join(siteDir, 'LICENSE.txt'), marker + '\n');
  execFileSync('cmake', [`-DSITE_DIR=${siteDir}`, `-DWEB_DIR=${path.join(__dirname, '../../web')}`,
    '-P', path.join(__dirname, '../../cmake/web_site.cmake')]);
  await page.reload({ waitUntil: 'domcontentloaded' });
  await waitForTitle(session, 'the title with the new build');
  const replaced = await waitFor('the new copy', async () => {
    const names = await caches();
    return names.length === 1 && names[0] !== before ? names : null;
  }, 30000, 250).catch(() => null);
  const licence = await peek(session,
    `caches.open(${JSON.stringify(replaced ? replaced[0] : '')}).then((c) => c.match('LICENSE.txt')).then((r) => r ? r.text() : '')`);
  check('a new build replaces the offline copy whole, and the old one is deleted',
    !!replaced && licence.trimEnd().endsWith(marker), JSON.stringify({ before, after: replaced }));
  await page.close();
}

// A first visit on a 1.6 Mbit/s line: the progress bar at once, its value rising; then the
// second visit on the same line.
async function slowRun(browser, problems) {
  const context = await browser.createBrowserContext();
  try {
    // The licence first, on the same site: chromium starts the page's process for it, which on a
    // busy machine takes longer than the page itself; no file of the game is fetched. (A text
    // file names no icon, so the browser's ask for /favicon.ico, which the site has not, is not
    // listened to.)
    const page = await context.newPage();
    await page.setViewport(DEVICES.desktop.viewport);
    await page.goto(url + 'LICENSE.txt', { waitUntil: 'networkidle0' });
    listen(page, 'slow line', problems);
    await page.evaluateOnNewDocument(instrument);
    const session = await page.createCDPSession();
    await session.send('Network.enable');
    await session.send('Network.emulateNetworkConditions', SLOW_LINE);
    await page.goto(url, { waitUntil: 'domcontentloaded' });
    await waitForTitle(session, 'the title on a slow line', 60000);
    const timing = await titleFigures(session);
    const seen = await peek(session, `(() => {
      const paint = performance.getEntriesByType('paint').find((p) => p.name === 'first-contentful-paint');
      const shown = __audit.progress.filter(([at, visible]) => visible);
      return { paintAt: paint ? paint.startTime : null, firstShownAt: shown.length ? shown[0][0] : null,
        values: shown.map(([at, visible, value, max]) => [Math.round(at), value / max]) };
    })()`);
    const values = seen.values.map(([, fraction]) => fraction);
    const distinct = [...new Set(values)];
    const rising = values.every((v, i) => i === 0 || v >= values[i - 1]) && distinct.length >= 5 &&
      distinct[distinct.length - 1] > 0.9;
    figures.slow_progress = { first_paint_ms: seen.paintAt && Math.round(seen.paintAt),
      bar_shown_ms: seen.firstShownAt && Math.round(seen.firstShownAt), samples: values.length,
      distinct_values: distinct.length };
    check(`on a 1.6 Mbit/s line the progress bar shows within 300 ms (${figures.slow_progress.bar_shown_ms} ms)`,
      seen.firstShownAt !== null && seen.firstShownAt <= 300 && seen.paintAt <= 300,
      JSON.stringify(figures.slow_progress));
    check('the progress bar\'s value rises before the title shows', rising,
      JSON.stringify(seen.values.filter((_, i) => i % 10 === 0)));
    figures.cold_slow = { title_ms: timing.titleAt, bytes: timing.bytes };
    await waitFor('the service worker on the slow line', () => peek(session,
      `navigator.serviceWorker.getRegistration().then((r) => !!r && !!r.active && r.active.state === 'activated')`),
    90000, 250);
    const warmMark = logMark();
    await page.reload({ waitUntil: 'domcontentloaded' });
    await waitForTitle(session, 'the title again on the slow line');
    const warm = await titleFigures(session);
    figures.warm_slow = { title_ms: warm.titleAt, bytes: sentSince(warmMark, Date.now()).bytes };
    await page.close();
  } finally {
    await context.close();
  }
}

// A download that fails: the page says which file and why, and "Try again" brings the title.
// The data is taken off the server for a while (the page downloads it in a worker, whose
// requests a page's interception does not see).
async function failedDownloadRun(browser, problems) {
  const context = await browser.createBrowserContext();
  const data = path.join(siteDir, 'corvellan.data');
  const aside = data + '.aside';
  fs.renameSync(data, aside);
  try {
    const { page, session } = await openPage(context, DEVICES.desktop, 'failed download', []);
    await page.goto(url, { waitUntil: 'domcontentloaded' });
    const said = await waitFor('the error', () => peek(session, `(() => {
      const error = document.getElementById('load-error');
      return !error.hidden && !document.getElementById('retry').hidden && error.textContent;
    })()`), 15000).catch(() => null);
    check('a failed download says which file failed and offers to try again',
      !!said && said.includes('corvellan.data') && said.includes('404'), String(said));
    fs.renameSync(aside, data);
    await page.click('#retry');
    const title = await waitForTitle(session, 'the title after trying again').catch(() => false);
    check('"Try again" downloads what failed and reaches the title', title);
    await page.close();
  } finally {
    if (fs.existsSync(aside)) fs.renameSync(aside, data);
    await context.close();
  }
}

// A touch-screen laptop: the keyboard's hints from the start, the pad after the first touch,
// and both then, every target clear of the picture and of each other.
async function touchLaptopRun(browser, problems) {
  const context = await browser.createBrowserContext();
  try {
    const { page, session } = await openPage(context, DEVICES.desktop, 'touch laptop', problems);
    await page.goto(url, { waitUntil: 'domcontentloaded' });
    await waitForTitle(session, 'the title on a touch-screen laptop');
    const before = await peek(session, LAYOUT);
    await peek(session, `document.getElementById('stage').dispatchEvent(new PointerEvent('pointerdown',
      { pointerType: 'touch', bubbles: true }))`);
    await press(page, 'Enter');
    const after = await peek(session, LAYOUT);
    const measured = measureTargets(after);
    figures.touch_targets_laptop = measured.figures;
    check('a touch-screen laptop keeps the keyboard\'s hints and shows the pad after a touch',
      before.hintsShown && !before.padShown && after.hintsShown && after.padShown &&
      measured.problems.length === 0, JSON.stringify({ before: [before.hintsShown, before.padShown],
        after: [after.hintsShown, after.padShown], problems: measured.problems }));
    await saveShot(page, 'laptop-touched');
    await page.close();
  } finally {
    await context.close();
  }
}

// A Pixel 5 in portrait or landscape: the layout, every touch target, the figures as page text,
// the intro, a hoe's screen and Escape all by the pad; the hoe sent out by a tap on the prompt
// the game wrote on the picture.
async function phoneRun(browser, problems, orientation) {
  const context = await browser.createBrowserContext();
  try {
    const { page, session } = await openPage(context, DEVICES[orientation], orientation, problems);
    await page.goto(url, { waitUntil: 'domcontentloaded' });
    await waitForTitle(session, `the title in ${orientation}`);
    await saveShot(page, `${orientation}-title`);

    const layout = await peek(session, LAYOUT);
    const measured = measureTargets(layout);
    figures[`touch_targets_${orientation}`] = measured.figures;
    // The title reads Enter; the pad offers it, with the music and full screen.
    check(`${orientation}: the pad shows, every touch target is at least ${TARGET_SIDE} px, ` +
      `${TARGET_GAP} px from the edges and the others, off the picture`,
    layout.padShown && layout.targets.length >= 3 && measured.problems.length === 0,
    measured.problems.join('; ') || `${layout.targets.length} targets`);
    if (orientation === 'landscape') {
      check('landscape: the picture as large as its box between the halves of the pad, the ' +
        'figures in a line under it, the licence a link apart', layout.fillsStage &&
        layout.infoShown && layout.statusFontPx >= 14 && layout.licenceFits && layout.licenceOpensApart,
      JSON.stringify({ canvas: layout.canvas, info: layout.infoShown, px: layout.statusFontPx }));
    } else {
      check('portrait: the figures show under the picture at 16 px or more, the licence a link ' +
        'apart, and turning the phone is suggested', layout.infoShown && layout.statusFontPx >= 16 &&
        layout.licenceFits && layout.licenceOpensApart && layout.rotateHintShown &&
        layout.picture.width >= layout.width - 1,
      JSON.stringify({ info: layout.infoShown, px: layout.statusFontPx, licence: layout.licenceFits,
        hint: layout.rotateHintShown }));
    }

    // The pad offers the keys the screen reads: a key is waited for until the screen reads it.
    const centre = (selector) => waitFor(selector, async () => {
      const element = await page.$(selector);
      const box = element && await element.boundingBox();
      return box && [box.x + box.width / 2, box.y + box.height / 2];
    }, 5000).catch(async (error) => {
      const offered = await peek(session, `[...document.querySelectorAll('.pad button')]
        .filter((b) => b.offsetParent).map((b) => b.dataset.key || b.id).join()`);
      const now = await readState(session);
      throw new Error(`${error.message} (the pad offers ${offered}; the game reads ` +
        `${now && now.keys} on ${now && now.screen})`);
    });
    const touchDown = async (selector) => {
      const [x, y] = await centre(selector);
      await page.touchscreen.touchStart(x, y);
    };
    const touchUp = () => page.touchscreen.touchEnd();
    const touchHold = async (selector, holdMs = HOLD_MS) => {
      await touchDown(selector);
      await sleep(holdMs);
      await touchUp();
      await sleep(HOLD_MS);
    };
    const padKey = (code) => `.pad [data-key="${code}"]`;
    await touchHold(padKey('Enter'));
    const wentOn = (await readCapture(session)) !== goldenUrl('title');
    check(`${orientation}: the first tap on the pad's Enter goes on from the title`, wentOn);
    for (const code of ['Space', 'Enter', 'Space', 'Enter']) await touchHold(padKey(code));
    const town = await waitForScreen(session, 'town', 10000).catch(() => null);
    check(`${orientation}: taps on the pad pass the intro`, !!town,
      JSON.stringify((await readState(session)) || {}).slice(0, 120));
    if (!town) return;
    await sleep(200);
    await saveShot(page, `${orientation}-town`);
    const townFigures = await figuresMatch(session);
    check(`${orientation}: the page's figures and status line are the game's`, townFigures.same,
      JSON.stringify(townFigures));

    // Out of the corner, then down into hoe 1's place by the pad's arrows.
    await touchHold(padKey('ArrowLeft'), 30);
    const walked = await readState(session);
    check(`${orientation}: the pad's arrow walks the player`, walked.town_x > town.town_x,
      `town_x ${town.town_x} -> ${walked.town_x}`);
    const hoe = await walkUntil(session, () => touchDown(padKey('ArrowDown')), touchUp,
      (state) => state.screen === 'hoe', 4000).catch(() => null);
    await sleep(150);
    const hoeFigures = await figuresMatch(session);
    check(`${orientation}: her screen by the pad, and her panel on the page`, !!hoe && hoeFigures.same,
      JSON.stringify(hoeFigures));
    if (orientation === 'portrait') {
      check('portrait: her panel is in sight', await peek(session, `(() => {
        const r = document.getElementById('hoe-panel').getBoundingClientRect();
        const screen = document.getElementById('screen').getBoundingClientRect();
        return r.height > 0 && r.top >= screen.top - 0.5 && r.top < screen.bottom &&
          r.top < innerHeight;
      })()`));
    }
    await saveShot(page, `${orientation}-hoe`);
    // A first tap on the prompt the game wrote, "Press ENTER to go out" at (100, 580) of the
    // picture, a little above its line as a thumb lands: she goes out.
    const box = await (await page.$('#canvas')).boundingBox();
    const scale = box.width / 800;
    await page.touchscreen.tap(box.x + 135 * scale, box.y + (580 - 6) * scale);
    const sent = await waitForScreen(session, 'town', 3000).catch(() => null);
    check(`${orientation}: a tap on her screen's written "Press ENTER to go out" sends her out`,
      !!sent && sent.hoes[0].is_out, JSON.stringify(sent && sent.status_message));

    // The pad's Escape is the game's Escape key: the question's answers take the pad's place, the
    // picture stays where it is, and Yes ends the game.
    await sleep(300);
    const before = JSON.stringify((await peek(session, LAYOUT)).canvas);
    await touchHold(padKey('Escape'), 60);
    await waitForScreen(session, 'question', 3000).catch(() => null);
    await sleep(400);
    const after = JSON.stringify((await peek(session, LAYOUT)).canvas);
    const answers = await peek(session, `[...document.querySelectorAll('.pad button.answer')]
      .filter((b) => !b.hidden).map((b) => b.textContent).join()`);
    let ended = await peek(session, '!document.getElementById("end").hidden');
    if (!ended) {
      await touchHold(padKey('Enter'));  // the game asked first
      ended = await waitFor('the end card', () => peek(session,
        '!document.getElementById("end").hidden'), 5000).catch(() => false);
    }
    check(`${orientation}: the pad's Esc asks the game's question, its answers take the pad's ` +
      'place, the picture stays where it is, and Yes ends the game', before === after &&
      answers === 'Yes,No' && ended, JSON.stringify({ before, after, answers, ended }));
    if (orientation === 'portrait' && ended) {
      // The end card's "Play again" is the pad's one key now.
      const label = await peek(session, `document.querySelector('.pad [data-key="Enter"]').textContent`);
      const again = page.waitForNavigation({ waitUntil: 'domcontentloaded' });
      await touchHold(padKey('Enter'));
      await again;
      const title = await waitForTitle(session, 'the title after "Play again"').catch(() => false);
      check('portrait: the pad\'s key on the end card is "Play again", and a tap on it starts again',
        label === 'Play again' && title, label);
    }
    await page.close();
  } finally {
    await context.close();
  }
}

(async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'corvellan-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: CHROMIUM,
    headless: 'new',
    args: ['--no-sandbox', '--disable-background-networking', '--disable-component-update',
      '--no-first-run', `--user-data-dir=${profile}`],
  });
  const problems = [];
  const runs = [
    desktopRun, secondVisitRun, keptGameRun, slowRun, failedDownloadRun, touchLaptopRun,
    (b, p) => phoneRun(b, p, 'portrait'), (b, p) => phoneRun(b, p, 'landscape'), newBuildRun,
  ];
  const names = ['desktopRun', 'secondVisitRun', 'keptGameRun', 'slowRun', 'failedDownloadRun',
    'touchLaptopRun',
    'portraitRun',
    'landscapeRun', 'newBuildRun'];
  try {
    for (let i = 0; i < runs.length; i++) {
      try {
        await runs[i](browser, problems);
      } catch (error) {
        check(`${names[i]} ran to its end`, false, error.message);
      }
    }
    check('no page errors, console errors or warnings, or failed requests', problems.length === 0,
      problems.join('\n  '));
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  if (figuresFile) fs.writeFileSync(figuresFile, JSON.stringify(figures, null, 2) + '\n');
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed === 0 ? 0 : 1);
})();
