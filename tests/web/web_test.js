// The web build in headless chromium, as a player would use it: the title (byte for byte the
// native replay tool's capture), the intro, walking, a visit to the crack market, Escape (asked
// and agreed to) and the end card, the music's AudioContext, the page's console, and a phone in
// landscape with the on-screen pad. Also measures what the closing figures need: bytes and time to the title,
// frame intervals while walking, and the browser's CPU while an intro picture waits.
//
//   node web_test.js URL GOLDEN_DIR FIGURES_FILE   (run by scripts/test-web.sh)
//
// Prints one line per check and "N passed, N failed" last; exits 1 when a check failed.
'use strict';

const fs = require('fs');
const path = require('path');
const os = require('os');
const puppeteer = require('puppeteer-core');

const [url, goldenDir, figuresFile] = process.argv.slice(2);
const CHROMIUM = process.env.CORVELLAN_CHROMIUM || '/usr/bin/chromium';
const HOLD_MS = 80;  // a key held over at least one 20-ms frame, as a person presses it
const TITLE_BUDGET_BYTES = 3 * 1000 * 1000;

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

async function desktopRun(browser, problems) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1024, height: 768 });
  listen(page, 'desktop', problems);
  await page.evaluateOnNewDocument(instrument);
  const session = await page.createCDPSession();

  // ---- The title.
  const started = Date.now();
  await page.goto(url, { waitUntil: 'domcontentloaded' });
  const title = goldenUrl('title');
  const shown = await waitFor('the title', async () => (await readCapture(session)) === title, 30000);
  check('title shows, and its capture equals the native replay capture byte for byte', shown);
  figures.title_wall_ms = Date.now() - started;
  const timing = await peek(session, `(() => {
    const titleAt = __audit.puts[0];
    const nav = performance.getEntriesByType('navigation')[0];
    let bytes = nav.transferSize;
    const files = [['(page)', nav.transferSize, 0]];
    for (const r of performance.getEntriesByType('resource')) {
      if (r.startTime < titleAt) { bytes += r.transferSize; files.push([r.name.split('/').pop(), r.transferSize, r.startTime]); }
    }
    const musicFetch = __audit.fetches.find((f) => f.url.includes('music'));
    return { titleAt, bytes, files, musicFetchAt: musicFetch ? musicFetch.at : null };
  })()`);
  figures.title_ms = Math.round(timing.titleAt);
  figures.title_bytes = timing.bytes;
  figures.title_files = timing.files;
  check(`title after ${timing.bytes} bytes transferred (at most ${TITLE_BUDGET_BYTES})`,
    timing.bytes > 0 && timing.bytes <= TITLE_BUDGET_BYTES);
  await waitFor('the music fetch', () => peek(session, '__audit.fetches.length > 0'), 5000);
  const musicFetchAt = await peek(session, '__audit.fetches.find((f) => f.url.includes("music")).at');
  check('the music is fetched after the title', musicFetchAt > timing.titleAt,
    `fetch at ${musicFetchAt} ms, title at ${timing.titleAt} ms`);

  // ---- The browser's CPU while the title waits for its key.
  await sleep(500);
  const pids = processTree(browser.process().pid);
  const cpuBefore = cpuSeconds(pids);
  const wallBefore = Date.now();
  await sleep(3000);
  figures.intro_cpu_percent = Math.round(
    ((cpuSeconds(pids) - cpuBefore) / ((Date.now() - wallBefore) / 1000)) * 1000) / 10;

  // ---- No sound before a key press; then the context runs and the music plays.
  const silentBefore = await peek(session,
    '__audit.contexts.every((c) => c.context.state !== "running")');
  check('no AudioContext runs before a key press', silentBefore);
  await press(page, 'Enter');  // lifts the cover; the game must not see it
  await sleep(300);
  const stillTitle = (await readState(session)).screen === 'intro' &&
    (await readCapture(session)) === title;
  check('the key that lifts the cover does not reach the game', stillTitle);
  let audioRuns = false;
  try {
    audioRuns = await waitFor('the music to play', () => peek(session, `(() => {
      const c = __audit.contexts[0];
      return !!c && c.stateAtCreation !== undefined && c.context.state === 'running' &&
        __audit.sourcesStarted > 0 && c.context.currentTime > 0.2;
    })()`), 15000, 100);
  } catch (error) {
    audioRuns = false;
  }
  check('after the key press the AudioContext runs and the music plays', audioRuns);

  // ---- The intro, into the town.
  for (const key of ['Enter', 'Space', 'Enter', 'Space', 'Enter']) await press(page, key);
  const town = await waitFor('the town', async () => {
    const state = await readState(session);
    return state && state.screen === 'town' ? state : null;
  }, 5000);
  check('the five intro keys lead to the town', town.screen === 'town');
  await sleep(200);
  check('the town equals the native replay capture byte for byte',
    (await readCapture(session)) === goldenUrl('town'));

  // ---- Walking changes the view; frame intervals while walking to and fro along the sidewalk
  // under the shops. The player starts in the town's top right corner: one step left, a little
  // down and back up brings him onto that sidewalk.
  const before = await readCapture(session);
  await press(page, 'ArrowLeft', 300);
  const afterWalk = await readState(session);
  check('walking changes the view', afterWalk.town_x !== town.town_x &&
    (await readCapture(session)) !== before, `town_x ${town.town_x} -> ${afterWalk.town_x}`);
  await press(page, 'ArrowDown', 300);
  await press(page, 'ArrowUp', 600);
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
  const key = (name) => [() => page.keyboard.down(name), () => page.keyboard.up(name)];
  const alignX = async (low, high) => {
    const target = Math.round((low + high) / 20) * 10;
    for (let tries = 0; tries < 4; tries++) {
      const { town_x: x } = await readState(session);
      if (x >= low && x <= high) return;
      if (x < target) await walkUntil(session, ...key('ArrowLeft'), (st) => st.town_x >= target);
      else await walkUntil(session, ...key('ArrowRight'), (st) => st.town_x <= target);
      await sleep(60);
    }
    throw new Error(`cannot line up between town_x ${low} and ${high}`);
  };
  await alignX(-210, -160);  // the alley between the crack market and the park
  await walkUntil(session, ...key('ArrowDown'), (st) => st.town_y <= -740);  // to the quay
  await alignX(-50, 40);  // under the crack market's door
  const beforeSale = await readState(session);
  await walkUntil(session, ...key('ArrowUp'), (state) => state.screen === 'crack', 4000);
  await sleep(200);
  await press(page, 'Enter');
  const afterSale = await waitFor('the town after the sale', async () => {
    const state = await readState(session);
    return state && state.screen === 'town' ? state : null;
  }, 3000);
  check('a crack sale: money +2000, one rock fewer, the status text',
    afterSale.money === beforeSale.money + 2000 &&
    afterSale.crack_rocks === beforeSale.crack_rocks - 1 &&
    afterSale.status_message === '1 crack rock sold for 2000',
    JSON.stringify({ before: [beforeSale.money, beforeSale.crack_rocks],
      after: [afterSale.money, afterSale.crack_rocks, afterSale.status_message] }));

  // ---- F12 downloads the screen as a PNG; Alt+Enter asks the browser for full screen. The
  // game sees neither.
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
  const beforeFull = await readState(session);
  await page.keyboard.down('Alt');
  await press(page, 'Enter');
  await page.keyboard.up('Alt');
  const full = await waitFor('full screen', () => peek(session,
    'document.fullscreenElement && document.fullscreenElement.id'), 3000).catch(() => null);
  await page.keyboard.down('Alt');
  await press(page, 'Enter');
  await page.keyboard.up('Alt');
  const windowed = await waitFor('the window again', () => peek(session,
    '!document.fullscreenElement'), 3000).catch(() => false);
  const afterFull = await readState(session);
  check('Alt+Enter switches full screen on and off, unseen by the game',
    full === 'play' && windowed && afterFull.screen === 'town' &&
    afterFull.status_message === beforeFull.status_message, `full screen element: ${full}`);

  // ---- Escape asks first, Escape again ends the game; the end card offers another.
  await press(page, 'Escape');
  const asked = await waitFor('the end question', async () => {
    const state = await readState(session);
    return state && state.screen === 'question';
  }, 3000).catch(() => false);
  check('Escape in the town asks before it ends the game', asked);
  await press(page, 'Escape');
  const ended = await waitFor('the end card', () => peek(session,
    '!document.getElementById("end").hidden && document.getElementById("again").offsetParent !== null'),
  5000).catch(() => false);
  check('Escape ends the game and the end card with "Play again" appears', ended);
  await page.close();
}

async function phoneRun(browser, problems) {
  const page = await browser.newPage();
  listen(page, 'phone', problems);
  await page.emulate({
    viewport: { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
      isLandscape: true },
    userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) ' +
      'Chrome/126.0 Mobile Safari/537.36',
  });
  const session = await page.createCDPSession();
  await page.goto(url, { waitUntil: 'domcontentloaded' });
  const title = goldenUrl('title');
  await waitFor('the title on the phone', async () => (await readCapture(session)) === title, 30000);

  const layout = await peek(session, `(() => {
    const inside = (r) => r.left >= 0 && r.top >= 0 && r.right <= innerWidth + 0.5 && r.bottom <= innerHeight + 0.5;
    const canvas = document.getElementById('canvas').getBoundingClientRect();
    const buttons = [...document.querySelectorAll('.pad button')].filter((b) => b.offsetParent !== null);
    const picture = Math.min(canvas.width / 800, canvas.height / 600) * 800;
    return { count: buttons.length, allInside: buttons.every((b) => inside(b.getBoundingClientRect())),
      pictureWidth: picture, canvasInside: inside(canvas) };
  })()`);
  check('the pad shows on a touch screen and fits a phone in landscape beside the picture',
    layout.count === 22 && layout.allInside && layout.canvasInside && layout.pictureWidth >= 380,
    JSON.stringify(layout));

  const centre = async (selector) => {
    const box = await (await page.$(selector)).boundingBox();
    return [box.x + box.width / 2, box.y + box.height / 2];
  };
  const touchHold = async (selector, holdMs = HOLD_MS) => {
    const [x, y] = await centre(selector);
    await page.touchscreen.touchStart(x, y);
    await sleep(holdMs);
    await page.touchscreen.touchEnd();
    await sleep(HOLD_MS);
  };
  await touchHold('#stage');  // lifts the cover
  for (const code of ['Enter', 'Space', 'Enter', 'Space', 'Enter']) {
    await touchHold(`.pad [data-key="${code}"]`);
  }
  const town = await waitFor('the town on the phone', async () => {
    const state = await readState(session);
    return state && state.screen === 'town' ? state : null;
  }, 5000).catch(() => null);
  check('taps on the pad pass the intro', !!town);
  if (town) {
    await touchHold('.pad [data-key="ArrowLeft"]', 300);
    const walked = await readState(session);
    check('holding the pad\'s arrow walks the player', walked.town_x > town.town_x,
      `town_x ${town.town_x} -> ${walked.town_x}`);
    await touchHold('#escape', 30);
    const asked = await peek(session, 'document.getElementById("confirm-escape").offsetParent !== null');
    const stillPlaying = (await readState(session)) !== null;
    await touchHold('#escape-no', 30);
    check('the pad\'s Escape asks first and ends nothing by itself', asked && stillPlaying);
  }
  await page.close();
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
  try {
    for (const run of [desktopRun, phoneRun]) {
      try {
        await run(browser, problems);
      } catch (error) {
        check(`${run.name} ran to its end`, false, error.message);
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
