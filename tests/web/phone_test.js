// Phones of every common size, in headless chromium: one game played from the title into the
// town, the upgrade screen and the end question, and at each of them the page laid out for every
// size of the table below, portrait and landscape, as the browser's bars leave them. At each:
//   - every key the screen reads (and the page's own two, music and full screen) is on the pad,
//     inside the view, at least 44 x 44 CSS px, 8 px from the edges and from the other keys, off
//     the picture, and is what the browser finds at its middle;
//   - the money, the hoe count, the crack rocks and the status line are page text of at least
//     16 px in portrait and 14 px in landscape, on top and not clipped, and say what the game says;
//   - in portrait, what the screen asks (its prompts, the question) is page text of 16 px or more;
//   - the picture is as large as the rest allows: it fills its box's width or height.
// A screenshot of each goes into SHOTS_DIR/phones/. Then: a thumb sliding on the D-pad from Down
// to Right walks right at once and stops when lifted; the music switched off stays off after a
// reload, with a silent console; and the licence opens as a readable page. (A tap on a prompt
// the game wrote on the picture is web_test.js's.)
//
//   node phone_test.js URL SHOTS_DIR FIGURES_FILE   (run by scripts/test-web.sh)
//
// Prints one line per check and "N passed, N failed" last; exits 1 when a check failed.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const [url, shotsDir, figuresFile] = process.argv.slice(2);
const CHROMIUM = process.env.CORVELLAN_CHROMIUM || '/usr/bin/chromium';
const HOLD_MS = 80;
const KEY_SIDE = 44;
const KEY_GAP = 8;
// CSS px, as the page gets them with the browser's bars shown: small and short phones, an
// iPhone with its bars, the Pixel 5 the page was first made on, large phones, and the same on
// their sides.
const SIZES = [
  [320, 568], [360, 560], [375, 548], [393, 659], [393, 851], [412, 915], [430, 932],
  [568, 320], [640, 300], [667, 375], [851, 393], [932, 430],
];
const PHONE_UA = 'Mozilla/5.0 (Linux; Android 14; Pixel 5) AppleWebKit/537.36 (KHTML, like Gecko) ' +
  'Chrome/126.0 Mobile Safari/537.36';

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

async function peek(session, expression) {
  const result = await session.send('Runtime.evaluate', {
    expression, returnByValue: true, awaitPromise: true, userGesture: false,
  });
  if (result.exceptionDetails) throw new Error(result.exceptionDetails.exception?.description || expression);
  return result.result.value;
}
const readState = (session) => peek(session, 'corvellanState()');

function viewport(width, height) {
  return { width, height, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
    isLandscape: width > height };
}

// Everything the checks need, measured in the page.
const MEASURE = `(() => {
  const state = corvellanState();
  const landscape = innerWidth > innerHeight;
  const box = (r) => ({ left: r.left, top: r.top, right: r.right, bottom: r.bottom,
    width: r.width, height: r.height });
  const onTop = (element) => {
    const r = element.getBoundingClientRect();
    const hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
    return !!hit && (hit === element || element.contains(hit));
  };
  // Not cut off by the view or by any box that clips what overflows it.
  const unclipped = (element) => {
    const r = element.getBoundingClientRect();
    if (r.left < -0.5 || r.top < -0.5 || r.right > innerWidth + 0.5 || r.bottom > innerHeight + 0.5) {
      return false;
    }
    for (let up = element.parentElement; up; up = up.parentElement) {
      const style = getComputedStyle(up);
      if (style.overflowX === 'visible' && style.overflowY === 'visible') continue;
      const u = up.getBoundingClientRect();
      if (r.left < u.left - 0.5 || r.top < u.top - 0.5 || r.right > u.right + 0.5 ||
          r.bottom > u.bottom + 0.5) return false;
    }
    return true;
  };
  const NAMES = { RETURN: 'Enter', SPACE: 'Space', ESCAPE: 'Escape', LEFT: 'ArrowLeft',
    RIGHT: 'ArrowRight', UP: 'ArrowUp', DOWN: 'ArrowDown', NUMPAD0: 'Numpad0', NUMPAD1: 'Numpad1',
    NUMPAD2: 'Numpad2', NUMPAD3: 'Numpad3', NUMPAD4: 'Numpad4' };
  const read = state.question ? [state.question.yes, state.question.no] : state.keys;
  const wanted = read.map((name) => NAMES[name] || name);
  const keys = wanted.map((code) => document.querySelector('.pad [data-key="' + code + '"]'))
    .concat([document.getElementById('pad-music'), document.getElementById('pad-fullscreen')]);
  const canvas = document.getElementById('canvas').getBoundingClientRect();
  const stage = document.getElementById('stage').getBoundingClientRect();
  const text = (id) => {
    const element = document.getElementById(id);
    const r = element.getBoundingClientRect();
    return { id, text: element.textContent, px: parseFloat(getComputedStyle(element).fontSize),
      shown: r.width > 0 && r.height > 0 && !element.closest('[hidden]'), onTop: onTop(element),
      unclipped: unclipped(element) };
  };
  // What the screen asks beyond the figures, and the first of it on the page.
  const figureLine = /^(Pimp Name|Money|Hoe Count|Crack Rocks): |^STATUS:/;
  const asks = state.screen_text.filter((line) => !figureLine.test(line));
  const shownLines = [...document.querySelectorAll('#screen-lines li')].map((li) => li.textContent);
  const lines = [...document.querySelectorAll('#question-text:not([hidden]), #screen-lines li')];
  const words = lines.slice(0, 1).map((element) => ({ text: element.textContent,
    px: parseFloat(getComputedStyle(element).fontSize), onTop: onTop(element),
    unclipped: unclipped(element) }));
  const unsaid = asks.filter((line) => !shownLines.includes(line));
  const asking = asks.length > 0 || !!state.question;
  return {
    state: { screen: state.screen, money: state.money, hoes: state.hoe_count,
      rocks: state.crack_rocks, status: state.status_message, question: state.question,
      screenText: state.screen_text },
    landscape, width: innerWidth, height: innerHeight,
    keys: keys.map((element, i) => element ? { name: i < wanted.length ? wanted[i] : element.id,
      hidden: element.hidden, ...box(element.getBoundingClientRect()), onTop: onTop(element) }
      : { name: wanted[i], missing: true }),
    picture: box(canvas), stage: box(stage),
    figures: ['fact-money', 'fact-hoes', 'fact-rocks', 'status-line'].map(text),
    words, unsaid, asking,
  };
})()`;

// The problems of one layout, by the rules at the top.
function problemsOf(m, inGame) {
  const problems = [];
  const eps = 0.01;
  for (const k of m.keys) {
    if (k.missing || k.hidden || k.width === 0) {
      problems.push(`${k.name} is not on the pad`);
      continue;
    }
    if (k.width < KEY_SIDE - eps || k.height < KEY_SIDE - eps) {
      problems.push(`${k.name} is ${k.width.toFixed(1)} x ${k.height.toFixed(1)}`);
    }
    const edge = Math.min(k.left, k.top, m.width - k.right, m.height - k.bottom);
    if (edge < KEY_GAP - eps) problems.push(`${k.name} is ${edge.toFixed(1)} px from the edge`);
    if (!k.onTop) problems.push(`${k.name} is covered at its middle`);
    const overX = Math.min(k.right, m.picture.right) - Math.max(k.left, m.picture.left);
    const overY = Math.min(k.bottom, m.picture.bottom) - Math.max(k.top, m.picture.top);
    if (overX > 0.5 && overY > 0.5) problems.push(`${k.name} lies on the picture`);
  }
  const shown = m.keys.filter((k) => !k.missing && !k.hidden && k.width > 0);
  for (let i = 0; i < shown.length; i++) {
    for (let j = i + 1; j < shown.length; j++) {
      const a = shown[i];
      const b = shown[j];
      const gap = Math.max(b.left - a.right, a.left - b.right, b.top - a.bottom, a.top - b.bottom);
      if (gap < KEY_GAP - eps) problems.push(`${a.name} and ${b.name} are ${gap.toFixed(1)} px apart`);
    }
  }
  const least = m.landscape ? 14 : 16;
  if (inGame) {
    const wanted = { 'fact-money': String(m.state.money), 'fact-hoes': String(m.state.hoes),
      'fact-rocks': String(m.state.rocks), 'status-line': 'STATUS: ' + m.state.status };
    for (const f of m.figures) {
      if (!f.shown || !f.onTop || !f.unclipped) problems.push(`${f.id} is not in sight`);
      if (f.px < least) problems.push(`${f.id} is ${f.px} px`);
      if (f.text !== wanted[f.id]) problems.push(`${f.id} says "${f.text}", not "${wanted[f.id]}"`);
    }
  }
  if (!m.landscape && m.asking) {
    const first = m.words[0];
    if (m.unsaid.length) problems.push(`the page does not say "${m.unsaid.join('", "')}"`);
    if (!first) {
      problems.push('the screen\'s words are not on the page');
    } else if (!first.onTop || !first.unclipped || first.px < 16) {
      problems.push(`"${first.text}" is not in sight at 16 px (${first.px} px)`);
    }
  }
  const fills = Math.abs(m.picture.width - m.stage.width) <= 1 ||
    Math.abs(m.picture.height - m.stage.height) <= 1;
  if (!fills || m.picture.width < 200) {
    problems.push(`the picture is ${m.picture.width.toFixed(0)} x ${m.picture.height.toFixed(0)} in ` +
      `a box of ${m.stage.width.toFixed(0)} x ${m.stage.height.toFixed(0)}`);
  }
  return problems;
}

const figures = {};

// The page at every size on the screen shown now.
async function everySize(page, session, screen, inGame) {
  const dir = path.join(shotsDir, 'phones');
  fs.mkdirSync(dir, { recursive: true });
  const pictures = {};
  for (const [width, height] of SIZES) {
    await page.setViewport(viewport(width, height));
    // The layout follows the resize, and the pad the game's keys (it looks again four times a
    // second).
    await sleep(350);
    const m = await peek(session, MEASURE);
    const problems = problemsOf(m, inGame);
    pictures[`${width}x${height}`] = `${Math.round(m.picture.width)}x${Math.round(m.picture.height)}`;
    await page.screenshot({ path: path.join(dir, `${screen}-${width}x${height}.png`) });
    check(`${screen} at ${width} x ${height}: keys, figures and picture`, problems.length === 0,
      problems.join('; '));
  }
  figures[screen] = pictures;
}

// The pad's key for `code`, once the pad offers it.
async function padKey(page, code) {
  const selector = `.pad [data-key="${code}"]`;
  return waitFor(`the pad's ${code}`, async () => {
    const element = await page.$(selector);
    const box = element && await element.boundingBox();
    return box ? [box.x + box.width / 2, box.y + box.height / 2] : null;
  }, 5000).catch(async (error) => {
    const offered = await page.evaluate(() => [...document.querySelectorAll('.pad button')]
      .filter((b) => b.offsetParent).map((b) => b.dataset.key || b.id).join());
    const state = await page.evaluate(() => JSON.stringify(corvellanState()).slice(0, 300));
    throw new Error(`${error.message} (the pad offers ${offered}; ${state})`);
  });
}
async function touchKey(page, code) {
  const [x, y] = await padKey(page, code);
  await page.touchscreen.touchStart(x, y);
}
async function press(page, code, holdMs = HOLD_MS) {
  await touchKey(page, code);
  await sleep(holdMs);
  await page.touchscreen.touchEnd();
  await sleep(holdMs);
}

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
const keyHold = (page, code) => [() => touchKey(page, code), () => page.touchscreen.touchEnd()];

async function waitForScreen(session, screen, timeoutMs = 5000) {
  return waitFor(`the ${screen} screen`, async () => {
    const state = await readState(session);
    return state && state.screen === screen ? state : null;
  }, timeoutMs);
}

async function centreOf(page, selector) {
  const box = await (await page.$(selector)).boundingBox();
  return [box.x + box.width / 2, box.y + box.height / 2];
}

// Down, then slide onto Right without lifting: the walk turns at once; lifting stops it.
async function slideRun(page, session) {
  await page.setViewport(viewport(393, 851));
  await sleep(350);
  const start = await readState(session);
  const [downX, downY] = await centreOf(page, '#dpad [data-key="ArrowLeft"]');
  await page.touchscreen.touchStart(downX, downY);  // a step out of the corner first
  await sleep(40);
  await page.touchscreen.touchEnd();
  await waitFor('a step left', async () => (await readState(session)).town_x > start.town_x, 3000);
  const [dx, dy] = await centreOf(page, '#dpad [data-key="ArrowDown"]');
  const [rx, ry] = await centreOf(page, '#dpad [data-key="ArrowRight"]');
  await page.touchscreen.touchStart(dx, dy);
  const down = await waitFor('a walk down', async () => {
    const state = await readState(session);
    return state.town_y <= start.town_y - 30 ? state : null;
  }, 3000, 5).catch(() => null);
  // The thumb slides from Down onto Right without lifting.
  await page.touchscreen.touchMove((dx + rx) / 2, (dy + ry) / 2 + 10);
  await page.touchscreen.touchMove(rx, ry);
  const moved = await readState(session);
  const turned = await waitFor('a walk right', async () => {
    const state = await readState(session);
    return state.town_x <= moved.town_x - 30 ? state : null;
  }, 3000, 5).catch(() => null);
  await page.touchscreen.touchEnd();
  await sleep(200);
  const lifted = await readState(session);
  await sleep(300);
  const still = await readState(session);
  check('sliding the thumb from Down to Right walks right at once, and lifting it stops',
    !!down && !!turned && Math.abs(turned.town_y - moved.town_y) <= 10 &&
    lifted.town_x === still.town_x && lifted.town_y === still.town_y,
  JSON.stringify({ start: [start.town_x, start.town_y], down: down && [down.town_x, down.town_y],
    moved: [moved.town_x, moved.town_y],
    turned: turned && [turned.town_x, turned.town_y], lifted: [lifted.town_x, lifted.town_y],
    still: [still.town_x, still.town_y] }));
}

// Through the intro into the town, by the pad.
async function toTown(page, session) {
  for (const key of ['Enter', 'Space', 'Enter', 'Space', 'Enter']) await press(page, key);
  return waitForScreen(session, 'town', 10000);
}

// From the start: left along the top sidewalk to its end, a step down, left under the upgrade
// shop's door, up into it; F1 picks Lorissa, so that her upgrades are offered too.
async function toUpgrades(page, session) {
  await walkUntil(session, ...keyHold(page, 'ArrowLeft'), (st) => st.town_x >= -160);
  await sleep(100);
  await walkUntil(session, ...keyHold(page, 'ArrowDown'), (st) => st.town_y <= 30);
  await sleep(100);
  for (let tries = 0; tries < 4; tries++) {  // under the door: town_x -30 to -10
    const { town_x: x } = await readState(session);
    if (x >= -30 && x <= -10) break;
    if (x < -30) await walkUntil(session, ...keyHold(page, 'ArrowLeft'), (st) => st.town_x >= -30);
    else await walkUntil(session, ...keyHold(page, 'ArrowRight'), (st) => st.town_x <= -10);
    await sleep(100);
  }
  await walkUntil(session, ...keyHold(page, 'ArrowUp'), (st) => st.screen === 'upgrade', 4000);
  await press(page, 'F1');
  return waitFor('Lorissa picked', async () => (await readState(session)).keys.includes('NUMPAD0'), 3000);
}

// The music off by the pad's key, then the page loaded again: still off, and nothing said about
// the settings in the console.
async function musicRun(page, session, problems) {
  await page.setViewport(viewport(393, 851));
  await sleep(350);
  const [x, y] = await centreOf(page, '#pad-music');
  await page.touchscreen.touchStart(x, y);
  await sleep(HOLD_MS);
  await page.touchscreen.touchEnd();
  const off = await waitFor('the music off', async () => (await readState(session)).music === false,
    3000).catch(() => false);
  const keyShows = await waitFor('the key to show it', () => peek(session, `(() => {
    const b = document.getElementById('pad-music');
    return b.classList.contains('off') && b.getAttribute('aria-pressed') === 'false';
  })()`), 2000).catch(() => false);
  const before = problems.length;
  await page.reload({ waitUntil: 'domcontentloaded' });
  await waitFor('the title again', async () => !!(await readState(session)), 30000);
  await sleep(500);
  const again = await readState(session);
  const heard = problems.slice(before);
  check('the music switched off by the pad\'s key shows on the key, and stays off after a reload ' +
    'without a word in the console', off && keyShows && again.music === false && heard.length === 0,
  JSON.stringify({ off, keyShows, after: again.music, heard }));
}

// The licence link, as a phone opens it: a page of its own, its texts in 16 px lines that flow to
// the screen's width, with nothing to scroll sideways.
async function licenceRun(context, problems) {
  const page = await context.newPage();
  try {
    await page.setUserAgent(PHONE_UA);
    await page.setViewport(viewport(360, 560));
    page.on('console', (message) => {
      if (['error', 'warn', 'warning'].includes(message.type())) {
        problems.push(`licence page: console ${message.type()}: ${message.text()}`);
      }
    });
    await page.goto(url + 'licence.html', { waitUntil: 'networkidle0' });
    const seen = await peek(await page.createCDPSession(), `(() => {
      const first = document.querySelector('#licence p, #licence pre');
      const notices = document.querySelectorAll('#notices p, #notices pre').length;
      return { paragraphs: document.querySelectorAll('#licence p').length, notices,
        px: first ? parseFloat(getComputedStyle(first).fontSize) : 0,
        link: !!document.querySelector('#licence a'),
        sideways: document.documentElement.scrollWidth - innerWidth };
    })()`);
    await page.screenshot({ path: path.join(shotsDir, 'phones', 'licence-360x560.png') });
    check('the licence opens as a page of its own, its texts in lines of 16 px that fit the ' +
      'screen\'s width', seen.paragraphs > 0 && seen.notices > 0 && seen.px >= 16 && !seen.link &&
      seen.sideways <= 0, JSON.stringify(seen));
  } finally {
    await page.close();
  }
}

(async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'corvellan-phones-'));
  const browser = await puppeteer.launch({
    executablePath: CHROMIUM,
    headless: 'new',
    args: ['--no-sandbox', '--disable-background-networking', '--disable-component-update',
      '--no-first-run', `--user-data-dir=${profile}`],
  });
  const problems = [];
  try {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setUserAgent(PHONE_UA);
    await page.setViewport(viewport(393, 851));
    page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
    page.on('console', (message) => {
      if (['error', 'warn', 'warning'].includes(message.type())) {
        problems.push(`console ${message.type()}: ${message.text()}`);
      }
    });
    const session = await page.createCDPSession();
    try {
      await page.goto(url, { waitUntil: 'domcontentloaded' });
      await waitFor('the title', async () => {
        const state = await readState(session);
        return state && state.keys.includes('RETURN');
      }, 40000);
      await everySize(page, session, 'title', false);
      await page.setViewport(viewport(393, 851));
      await toTown(page, session);
      await sleep(300);
      await everySize(page, session, 'town', true);
      await slideRun(page, session);
      await page.setViewport(viewport(851, 393));
      await sleep(300);
      await toUpgrades(page, session);
      await everySize(page, session, 'upgrade', true);
      await press(page, 'Space');
      await waitForScreen(session, 'town');
      await press(page, 'Escape');
      await waitForScreen(session, 'question');
      await everySize(page, session, 'question', true);
      await press(page, 'Space');
      await waitForScreen(session, 'town');
      await musicRun(page, session, problems);
      await licenceRun(context, problems);
    } catch (error) {
      check('the phones\' run went to its end', false, error.stack);
    }
    check('no page errors, console errors or warnings', problems.length === 0, problems.join('\n  '));
    await context.close();
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  if (figuresFile) {
    let all = {};
    try {
      all = JSON.parse(fs.readFileSync(figuresFile, 'utf8'));
    } catch { /* none yet */ }
    all.phone_pictures = figures;
    fs.writeFileSync(figuresFile, JSON.stringify(all, null, 2) + '\n');
  }
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed === 0 ? 0 : 1);
})();
