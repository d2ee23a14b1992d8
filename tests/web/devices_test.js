// The web build in headless chromium with a controller, a mouse and a finger:
//   - a standard gamepad, faked behind navigator.getGamepads and announced by a gamepadconnected
//     event as a browser does (SDL's emscripten joystick samples it each frame): A goes on from
//     the title, A and B pass the intro, the D-pad walks, Back then A ends the game;
//   - a mouse click on the title's Enter cap goes on, a click beside every cap does nothing;
//   - on a touch screen, a tap on the title's Enter cap goes on.
// The caps are found through corvellanState().targets and clicked where the player sees them on
// the scaled canvas.
//
//   node devices_test.js URL GOLDEN_DIR   (run by scripts/test-web.sh)
//
// Prints one line per check and "N passed, N failed" last; exits 1 when a check failed.
'use strict';

const fs = require('fs');
const path = require('path');
const os = require('os');
const puppeteer = require('puppeteer-core');

const [url, goldenDir] = process.argv.slice(2);
const CHROMIUM = process.env.CORVELLAN_CHROMIUM || '/usr/bin/chromium';
const HOLD_MS = 80;  // a button held over at least one 20-ms frame, as a person presses it

let passed = 0;
let failed = 0;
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

async function waitFor(what, probe, timeoutMs = 15000, everyMs = 40) {
  const until = Date.now() + timeoutMs;
  for (;;) {
    const value = await probe();
    if (value) return value;
    if (Date.now() > until) throw new Error(`timed out waiting for ${what}`);
    await sleep(everyMs);
  }
}

// Installed before the page's scripts: a standard gamepad that is not plugged in yet.
// __testPad.connect() plugs it in, __testPad.set(button, pressed) and __testPad.axis(n, value)
// move it; each change gets a new timestamp, which is how a reader of the Gamepad API knows it
// changed.
function fakeGamepad() {
  const pad = {
    id: 'Corvellan test pad (STANDARD GAMEPAD Vendor: 045e Product: 028e)',
    index: 0,
    connected: false,
    mapping: 'standard',
    timestamp: 0,
    axes: [0, 0, 0, 0],
    buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
    vibrationActuator: null,
  };
  const touch = () => { pad.timestamp = performance.now(); };
  Object.defineProperty(Navigator.prototype, 'getGamepads', {
    configurable: true,
    value: () => [pad.connected ? pad : null, null, null, null],
  });
  Object.defineProperty(window, '__testPad', {
    value: {
      connect() {
        pad.connected = true;
        touch();
        const event = new Event('gamepadconnected');
        event.gamepad = pad;
        window.dispatchEvent(event);
      },
      set(button, pressed) {
        pad.buttons[button] = { pressed, touched: pressed, value: pressed ? 1 : 0 };
        touch();
      },
      axis(n, value) {
        pad.axes[n] = value;
        touch();
      },
    },
  });
}
// The standard gamepad's buttons (W3C Gamepad, "standard" mapping).
const BUTTON = { a: 0, b: 1, back: 8, start: 9, up: 12, down: 13, left: 14, right: 15 };

async function padHold(page, button, holdMs = HOLD_MS) {
  await page.evaluate((b) => __testPad.set(b, true), BUTTON[button]);
  await sleep(holdMs);
  await page.evaluate((b) => __testPad.set(b, false), BUTTON[button]);
  await sleep(HOLD_MS);
}

const readState = (page) => page.evaluate(() => corvellanState());
const readCapture = (page) => page.evaluate(() => corvellanCapture());
function goldenUrl(name) {
  return 'data:image/png;base64,' + fs.readFileSync(path.join(goldenDir, name + '.png')).toString('base64');
}

async function openAtTitle(browser, label, problems, setUp) {
  // A context of its own: no game kept by an earlier run is offered over its title.
  const page = await (await browser.createBrowserContext()).newPage();
  page.on('pageerror', (error) => problems.push(`${label}: page error: ${error.message}`));
  page.on('console', (message) => {
    if (['error', 'warn', 'warning'].includes(message.type())) {
      problems.push(`${label}: console ${message.type()}: ${message.text()}`);
    }
  });
  await setUp(page);
  await page.evaluateOnNewDocument(fakeGamepad);
  await page.goto(url, { waitUntil: 'domcontentloaded' });
  const title = goldenUrl('title');
  await waitFor(`the title (${label})`, async () => (await readCapture(page)) === title, 30000);
  return page;
}

// Where the player sees a picture pixel (x, y) on the page: the canvas keeps its 4:3 picture
// whole and centred in its box.
async function onPage(page, x, y) {
  return page.evaluate((px, py) => {
    const box = document.getElementById('canvas').getBoundingClientRect();
    const scale = Math.min(box.width / 800, box.height / 600);
    return [box.left + (box.width - 800 * scale) / 2 + (px + 0.5) * scale,
      box.top + (box.height - 600 * scale) / 2 + (py + 0.5) * scale];
  }, x, y);
}

async function titleCap(page, key) {
  const state = await readState(page);
  const cap = (state.targets || []).find((target) => target.key === key);
  if (!cap) throw new Error(`the title lists no ${key} target: ${JSON.stringify(state.targets)}`);
  return onPage(page, cap.x + cap.w / 2, cap.y + cap.h / 2);
}

// A spot on the picture at least 10 pixels from every target.
async function besideTargets(page) {
  const { targets } = await readState(page);
  for (let y = 10; y < 600; y += 20) {
    for (let x = 10; x < 800; x += 20) {
      if (targets.every((t) => x < t.x - 10 || x >= t.x + t.w + 10 || y < t.y - 10 || y >= t.y + t.h + 10)) {
        return onPage(page, x, y);
      }
    }
  }
  throw new Error('no spot beside the targets');
}

async function gamepadRun(browser, problems) {
  const page = await openAtTitle(browser, 'gamepad', problems,
    (p) => p.setViewport({ width: 1024, height: 768 }));
  const title = goldenUrl('title');
  await page.evaluate(() => __testPad.connect());
  await sleep(200);
  check('a gamepad plugged in on the title changes nothing by itself',
    (await readCapture(page)) === title && (await readState(page)).screen === 'intro');

  await padHold(page, 'a');
  const afterA = await waitFor('the next intro picture', async () => {
    const capture = await readCapture(page);
    return capture && capture !== title ? capture : null;
  }, 3000).catch(() => null);
  const state = await readState(page);
  check('A on the title goes on', afterA !== null && state.screen === 'intro');
  check('the game counts the pad as the device in use', state.input === 'pad', `input ${state.input}`);

  for (const button of ['b', 'a', 'b', 'a']) await padHold(page, button);
  const town = await waitFor('the town', async () => {
    const st = await readState(page);
    return st && st.screen === 'town' ? st : null;
  }, 5000).catch(() => null);
  check('A and B pass the intro into the town', town !== null);
  check('the town equals the native replay capture byte for byte',
    (await readCapture(page)) === goldenUrl('town'));
  if (!town) return page.close();

  // Left from the start: the sidewalk under the motel, along which he walks for a while and back.
  await padHold(page, 'left', 200);
  const stepped = await readState(page);
  check('the D-pad walks', stepped.town_x > town.town_x, `town_x ${town.town_x} -> ${stepped.town_x}`);
  const sidewalk = stepped;
  await padHold(page, 'left', 400);
  const walked = await readState(page);
  check('the D-pad walks along the sidewalk', walked.town_x > sidewalk.town_x,
    `town_x ${sidewalk.town_x} -> ${walked.town_x}`);
  await page.evaluate(() => __testPad.axis(0, 1));  // the left stick pushed right
  await sleep(200);  // not back to the start, where Right walks into BUY HOES
  await page.evaluate(() => __testPad.axis(0, 0));
  await sleep(HOLD_MS);
  const pushed = await readState(page);
  check('the left stick walks', pushed.town_x < walked.town_x, `town_x ${walked.town_x} -> ${pushed.town_x}`);

  await padHold(page, 'back');
  const asked = await waitFor('the end question', async () => {
    const st = await readState(page);
    return st && st.screen === 'question';
  }, 3000).catch(() => false);
  const endCardAfterBack = await page.evaluate(() => !document.getElementById('end').hidden);
  check('Back asks first and ends nothing by itself', asked && !endCardAfterBack,
    `screen ${(await readState(page) || {}).screen}, end card ${endCardAfterBack ? 'shown' : 'hidden'}`);
  await padHold(page, 'a');
  const ended = await waitFor('the end card', () => page.evaluate(
    () => !document.getElementById('end').hidden), 5000).catch(() => false);
  check('Back then A ends the game and the end card appears', ended);
  await page.close();
}

async function mouseRun(browser, problems) {
  const page = await openAtTitle(browser, 'mouse', problems,
    (p) => p.setViewport({ width: 1024, height: 768 }));
  const title = goldenUrl('title');
  const [x, y] = await titleCap(page, 'RETURN');
  const [bx, by] = await besideTargets(page);
  await page.mouse.click(bx, by);
  await sleep(300);
  check('a click beside every cap does nothing', (await readCapture(page)) === title);
  await page.mouse.click(x, y);
  const moved = await waitFor('the next intro picture', async () => {
    const capture = await readCapture(page);
    return capture && capture !== title;
  }, 3000).catch(() => false);
  const state = await readState(page);
  check('a mouse click on the title\'s Enter cap goes on', moved && state.screen === 'intro');
  check('the game counts the pointer as the device in use', state.input === 'pointer',
    `input ${state.input}`);
  await page.close();
}

async function touchRun(browser, problems) {
  const page = await openAtTitle(browser, 'touch', problems, (p) => p.emulate({
    viewport: { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
      isLandscape: true },
    userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) ' +
      'Chrome/126.0 Mobile Safari/537.36',
  }));
  const title = goldenUrl('title');
  const [x, y] = await titleCap(page, 'RETURN');
  await page.touchscreen.tap(x, y);
  const moved = await waitFor('the next intro picture', async () => {
    const capture = await readCapture(page);
    return capture && capture !== title;
  }, 3000).catch(() => false);
  check('a tap on the title\'s Enter cap goes on', moved && (await readState(page)).screen === 'intro');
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
    for (const run of [gamepadRun, mouseRun, touchRun]) {
      try {
        await run(browser, problems);
      } catch (error) {
        check(`${run.name} ran to its end`, false, error.message);
      }
    }
    check('no page errors, console errors or warnings', problems.length === 0,
      problems.join('\n  '));
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed === 0 ? 0 : 1);
})();
