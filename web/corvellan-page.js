// The page around the game: the download with its progress bar, the keys, full screen, F12
// pictures, the music, the on-screen pad for touch screens, the game's figures as page text,
// the end card, the offline copy (sw.js), and two read-only hooks for tests and tools. The game
// itself (corvellan.js and corvellan.wasm) draws into the canvas and reads the keyboard through
// SDL.
'use strict';

(function () {
  const $ = (id) => document.getElementById(id);
  const canvas = $('canvas');
  const endCard = $('end');

  // The keys the game reads; the browser must not scroll or act on them.
  const GAME_KEYS = new Set([
    'ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'Enter', 'NumpadEnter', 'Space', 'Escape',
    'F1', 'F2', 'F3', 'F4', 'F5', 'F6', 'F7', 'F8', 'F9', 'F10', 'F12',
    'Numpad0', 'Numpad1', 'Numpad2', 'Numpad3', 'Numpad4',
    'Digit0', 'Digit1', 'Digit2', 'Digit3', 'Digit4',
  ]);
  // Long enough for the game to see a tap on the pad: it reads the keys once a frame (20 ms), and
  // a busy phone draws some frames late.
  const LEAST_HOLD_MS = 80;
  const NOTICE_MS = 2000;
  const PROGRESS_EVERY_MS = 100;

  let runtimeReady = false;
  let gameOver = false;
  let firstPictureShown = false;

  // ---- The download: the program, its data and its script, with a progress bar that follows
  // the bytes as they arrive. The sizes are written into the page when the site is built; a host
  // that compresses the files sends fewer bytes, and the bar counts them as the browser unpacks
  // them. On a failure the page says what failed and offers to try again.
  const loader = {
    sizes: { wasm: 0, data: 0 },
    received: { wasm: 0, data: 0 },
    data: null,       // the data package, once complete
    dataDone: null,   // settles when the package is complete
    moduleDone: null, // the compiled program
    scriptState: 'none',
    loaded: null,     // resolves with the compiled program once everything is in
    resolveLoaded: null,

    start() {
      if (!this.loaded) this.loaded = new Promise((resolve) => { this.resolveLoaded = resolve; });
      const body = document.body.dataset;
      this.sizes = { wasm: Number(body.wasmSize) || 0, data: Number(body.dataSize) || 0 };
      $('load-error').hidden = true;
      $('retry').hidden = true;
      $('load-progress').hidden = false;
      this.show();
      if (!this.dataDone || this.dataDone.failed) this.dataDone = this.track(this.fetchData());
      if (!this.moduleDone || this.moduleDone.failed) this.moduleDone = this.track(this.fetchModule());
      // The runtime's script takes its data package as it starts: it comes in once the package
      // is complete, from the browser's cache, which the worker has filled meanwhile.
      if (this.scriptState === 'none' || this.scriptState === 'failed') {
        this.ask('corvellan.js').catch(() => {});  // the script's own load reports a failure
        this.dataDone.then(() => {
          if (this.scriptState === 'none' || this.scriptState === 'failed') this.addScript();
        }, () => {});
      }
      Promise.all([this.dataDone, this.moduleDone]).then(([, module]) => {
        this.show();
        this.resolveLoaded(module);
      }, (error) => this.fail(error));
    },
    track(promise) {
      promise.catch(() => { promise.failed = true; });
      return promise;
    },
    addScript() {
      this.scriptState = 'loading';
      const script = document.createElement('script');
      script.src = 'corvellan.js';
      script.async = true;
      script.onload = () => { this.scriptState = 'loaded'; };
      script.onerror = () => {
        script.remove();
        this.scriptState = 'failed';
        this.fail(new Error('corvellan.js could not be downloaded.'));
      };
      document.body.append(script);
    },
    show() {
      const total = this.sizes.wasm + this.sizes.data;
      const got = Math.min(this.received.wasm + this.received.data, total);
      const progress = $('load-progress');
      progress.max = Math.max(total, 1);
      progress.value = got;
      $('load-line').textContent = got < total
        ? `Downloading the game\u2026 ${Math.floor((100 * got) / total)} %`
        : 'Starting the game\u2026';
    },
    // Ten times a second at most: the bytes come in many small pieces, and every redraw takes
    // a moment from the page that a phone's processor needs for the program's compilation.
    count(which, bytes) {
      this.received[which] += bytes;
      if (this.showing) return;
      this.showing = true;
      setTimeout(() => requestAnimationFrame(() => {
        this.showing = false;
        this.show();
      }), PROGRESS_EVERY_MS);
    },
    // The downloads run in a worker (corvellan-fetcher.js), so that neither the bytes coming in
    // nor the program's compilation take the page's thread from the player.
    fetcher: null,
    waiting: new Map(),  // file -> { resolve, reject }
    ask(file, size, stream = false) {
      if (!this.fetcher) {
        this.fetcher = new Worker('corvellan-fetcher.js');
        this.fetcher.onmessage = ({ data }) => this.heard(data);
        this.fetcher.onerror = (event) => {
          event.preventDefault();
          this.fetcher.terminate();
          this.fetcher = null;
          const error = new Error('corvellan-fetcher.js could not be downloaded.');
          for (const { reject } of this.waiting.values()) reject(error);
          this.waiting.clear();
        };
      }
      return new Promise((resolve, reject) => {
        this.waiting.set(file, { resolve, reject });
        this.fetcher.postMessage({ file, size, stream });
      });
    },
    heard({ file, received, done, module, buffer, error, resource, transferSize, chunk }) {
      if (resource !== undefined) {
        performance.mark('corvellan-worker-download', { detail: { resource, transferSize } });
        return;
      }
      if (chunk !== undefined) {
        laterFiles.take(chunk);
        return;
      }
      const which = file === 'corvellan.wasm' ? 'wasm' : 'data';
      if (received !== undefined) this.count(which, received - this.received[which]);
      const waiter = this.waiting.get(file);
      if (!waiter || (!done && error === undefined)) return;
      this.waiting.delete(file);
      if (error !== undefined) waiter.reject(new Error(error));
      else waiter.resolve(module || buffer);
    },
    async fetchData() {
      this.received.data = 0;
      this.data = new Uint8Array(await this.ask('corvellan.data', this.sizes.data));
      this.received.data = this.data.length;
    },
    async fetchModule() {
      this.received.wasm = 0;
      const module = await this.ask('corvellan.wasm', this.sizes.wasm);
      this.received.wasm = this.sizes.wasm;
      return module;
    },
    fail(error) {
      if (firstPictureShown) return;
      $('loader').hidden = false;
      $('load-line').textContent = 'The game could not be loaded.';
      $('load-progress').hidden = true;
      $('load-error').textContent = error.message;
      $('load-error').hidden = false;
      $('retry').hidden = false;
    },
  };
  $('retry').addEventListener('click', () => loader.start());
  // First of all, before the rest of the page is set up: the downloads take longest.
  loader.start();

  // ---- The pictures after the first: one file of them all, in the order a player meets them
  // (listed in the page when the site is built), downloaded once the title shows. Each picture
  // goes into the game's file system as soon as its last byte is in; a picture the game asks for
  // before then makes it wait, the last picture in sight with a bar over it (data_files_web.cpp).
  // A failed download is tried again every few seconds.
  const PICTURES_RETRY_MS = 3000;
  const laterFiles = {
    file: 'corvellan-pictures.data',
    entries: [],  // { name, start, end }, in the file's order
    size: 0,
    pending: new Set(),
    bytes: null,
    received: 0,
    written: 0,     // entries in the file system
    started: false,
    problem: null,  // the last failure, while trying again
    waitingFor: null,
    settled: null,  // settles when the first download ends, well or not
    settle: null,

    init() {
      this.settled = new Promise((resolve) => { this.settle = resolve; });
      const body = document.body.dataset;
      let listed = [];
      try {
        listed = JSON.parse(body.pictures || '[]');
      } catch {
        listed = [];
      }
      let at = 0;
      for (const [name, size] of listed) {
        this.entries.push({ name, start: at, end: at + size });
        this.pending.add(name);
        at += size;
      }
      this.size = at;
      if (this.entries.length === 0) this.settle();
    },
    coming(name) {
      return this.pending.has(name);
    },
    start() {
      if (this.started || this.entries.length === 0) return;
      this.started = true;
      this.download();
    },
    async download() {
      this.bytes = this.bytes || new Uint8Array(this.size);
      this.received = 0;
      try {
        await loader.ask(this.file, this.size, true);
        this.problem = null;
        this.bytes = null;
      } catch (error) {
        this.problem = error.message;
        setTimeout(() => this.download(), PICTURES_RETRY_MS);
      }
      this.settle();
      this.show();
    },
    take(chunk) {
      if (!this.bytes || this.received + chunk.length > this.size) return;
      this.bytes.set(chunk, this.received);
      this.received += chunk.length;
      while (this.written < this.entries.length && this.entries[this.written].end <= this.received) {
        const { name, start, end } = this.entries[this.written];
        Module.FS.writeFile('/' + name, this.bytes.subarray(start, end));
        this.pending.delete(name);
        this.written++;
      }
      if (this.waitingFor) this.show();
    },
    // Called by the game: the name it waits for, or null once it has it.
    showWait(name) {
      this.waitingFor = name;
      this.show();
    },
    show() {
      $('picture-wait').hidden = !this.waitingFor;
      if (!this.waitingFor) return;
      const entry = this.entries.find((e) => e.name === this.waitingFor);
      const progress = $('picture-progress');
      progress.max = entry ? entry.end - entry.start : 1;
      progress.value = entry ? Math.max(0, Math.min(this.received, entry.end) - entry.start) : 0;
      $('picture-line').textContent = this.problem
        ? `${this.problem} Trying again\u2026`
        : 'Downloading the picture\u2026';
    },
  };
  laterFiles.init();

  // ---- Music: a compressed copy of the game's recording, fetched once the title is up,
  // decoded by the browser and looped; sound starts only after the player's first gesture, and
  // rests while the page is hidden.
  const music = {
    wanted: false,
    fetchStarted: false,
    fetched: null,  // settles when the file has arrived or failed
    encoded: null,
    decoding: false,
    buffer: null,
    context: null,
    source: null,

    play() {
      this.wanted = true;
      if (!this.fetchStarted) {
        this.fetchStarted = true;
        // After the next paint: the title comes first, the music in the background.
        this.fetched = new Promise((resolve) => {
          requestAnimationFrame(() => setTimeout(() => this.fetchMusic().then(resolve), 0));
        });
      }
      this.update();
    },
    stop() {
      this.wanted = false;
      this.update();
    },
    async fetchMusic() {
      await laterFiles.settled;  // the pictures first: a screen may wait for them, none for the music
      try {
        const response = await fetch('music.ogg');
        if (!response.ok) throw new Error('HTTP ' + response.status);
        this.encoded = await response.arrayBuffer();
      } catch (error) {
        console.info('Corvellan plays without music: ' + error.message);
      }
      this.update();
    },
    // Called from a key press, click or touch: the moment a browser lets a page make sound.
    unlock() {
      if (navigator.userActivation && !navigator.userActivation.isActive) return;
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      if (!this.context) this.context = new Context();
      if (this.context.state !== 'running' && !document.hidden) this.context.resume();
      this.update();
    },
    update() {
      if (this.wanted && this.context && this.encoded && !this.buffer && !this.decoding) {
        this.decoding = true;
        this.context.decodeAudioData(this.encoded.slice(0)).then(
          (buffer) => { this.buffer = buffer; this.update(); },
          () => console.info('Corvellan plays without music: this browser cannot decode it'));
      }
      if (this.wanted && this.buffer && !this.source) {
        this.source = this.context.createBufferSource();
        this.source.buffer = this.buffer;
        this.source.loop = true;
        this.source.connect(this.context.destination);
        this.source.start();
      } else if (!this.wanted && this.source) {
        this.source.stop();
        this.source = null;
      }
    },
    needsUnlock() {
      return !this.context || (this.context.state !== 'running' && !document.hidden);
    },
    // The game's clock goes on while the page is hidden; only the sound rests.
    pageShown(shown) {
      if (!this.context) return;
      if (shown && this.context.state === 'suspended') this.context.resume();
      if (!shown && this.context.state === 'running') this.context.suspend();
    },
  };
  document.addEventListener('visibilitychange', () => music.pageShown(!document.hidden));

  // ---- Hooks: read-only, for tests and tools. ----
  function state() {
    if (!runtimeReady || gameOver) return null;
    return JSON.parse(Module.UTF8ToString(Module._corvellan_state_json()));
  }
  function capture() {
    if (!runtimeReady || gameOver) return null;
    const at = Module._corvellan_capture_png();
    const size = Module._corvellan_capture_size();
    if (size === 0) return null;
    const bytes = Module.HEAPU8.subarray(at, at + size);
    let binary = '';
    for (let i = 0; i < bytes.length; i += 0x8000) {
      binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return 'data:image/png;base64,' + btoa(binary);
  }
  Object.defineProperty(window, 'corvellanState', { value: state });
  Object.defineProperty(window, 'corvellanCapture', { value: capture });

  // ---- A short line over the picture, such as "Screenshot saved". ----
  let noticeTimer = 0;
  function notify(text) {
    $('notice').textContent = text;
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(() => { $('notice').textContent = ''; }, NOTICE_MS);
  }

  // ---- Full screen (the whole page, so the pad and the figures stay) and pictures. ----
  const fullScreenElement = () => document.fullscreenElement || document.webkitFullscreenElement;
  function toggleFullScreen() {
    const root = document.documentElement;
    if (fullScreenElement()) {
      (document.exitFullscreen || document.webkitExitFullscreen).call(document);
    } else if (root.requestFullscreen) {
      root.requestFullscreen().catch(() => {});
    } else if (root.webkitRequestFullscreen) {
      root.webkitRequestFullscreen();
    }
  }
  const fullScreenAllowed = () => !!(document.fullscreenEnabled || document.webkitFullscreenEnabled);
  function showFullScreenState() {
    const inFull = !!fullScreenElement();
    $('fullscreen').hidden = !fullScreenAllowed();
    for (const button of [$('fullscreen'), $('pad-fullscreen')]) {
      button.setAttribute('aria-label', inFull ? 'Leave full screen' : 'Full screen');
    }
    $('fullscreen').textContent = inFull ? 'Leave full screen' : 'Full screen';
    // Corners pointing out to go full screen, pointing in to leave it.
    $('fullscreen-glyph').setAttribute('d', inFull
      ? 'M9 3v6H3M21 9h-6V3M15 21v-6h6M3 15h6v6' : 'M3 9V3h6M15 3h6v6M21 15v6h-6M9 21H3v-6');
  }
  document.addEventListener('fullscreenchange', showFullScreenState);
  document.addEventListener('webkitfullscreenchange', showFullScreenState);
  showFullScreenState();
  for (const button of [$('fullscreen'), $('pad-fullscreen')]) {
    button.addEventListener('click', (event) => {
      event.currentTarget.blur();  // Space and Enter belong to the game
      toggleFullScreen();
    });
  }

  function savePicture() {
    const url = capture();
    if (!url) return;
    const now = new Date();
    const two = (n) => String(n).padStart(2, '0');
    const link = document.createElement('a');
    link.href = url;
    link.download = `corvellan-${now.getFullYear()}${two(now.getMonth() + 1)}${two(now.getDate())}-` +
      `${two(now.getHours())}${two(now.getMinutes())}${two(now.getSeconds())}.png`;
    link.click();
    notify('Screenshot saved');
  }

  // ---- Keys. Listening first (capture, on the window) lets the page take its own keys before
  // SDL sees them: F12 and Alt+Enter. Every other key goes to the game, the first one too: it
  // also starts the music, which a browser allows only after such a gesture.
  function take(event) {
    event.preventDefault();
    event.stopImmediatePropagation();
  }
  // A key that goes down while Alt, Ctrl or the system key is held belongs to a shortcut (ours,
  // Alt+Enter, or the browser's): the game never sees it, nor its repeats or its release, until
  // it is let go, whichever key of the shortcut is let go first. The browser's shortcuts still
  // work: only the game is kept from them.
  const MODIFIERS = new Set(['AltLeft', 'AltRight', 'ControlLeft', 'ControlRight', 'MetaLeft',
    'MetaRight', 'ShiftLeft', 'ShiftRight', 'AltGraph']);
  const shortcutKeys = new Set();
  window.addEventListener('blur', () => shortcutKeys.clear());
  window.addEventListener('keydown', (event) => {
    if (gameOver) return;
    if (event.isTrusted) showHints();
    if (!event.repeat && (event.altKey || event.ctrlKey || event.metaKey) &&
        !MODIFIERS.has(event.code)) {
      shortcutKeys.add(event.code);
    }
    if (event.code === 'F12' || (event.altKey && event.code === 'Enter')) {
      take(event);
      if (event.repeat) return;
      if (event.code === 'F12') savePicture();
      else toggleFullScreen();
      return;
    }
    if (shortcutKeys.has(event.code)) {
      event.stopImmediatePropagation();
      return;
    }
    if (GAME_KEYS.has(event.code)) event.preventDefault();
    if (event.isTrusted && music.needsUnlock()) music.unlock();
  }, true);
  window.addEventListener('keyup', (event) => {
    if (gameOver) return;
    if (shortcutKeys.delete(event.code)) {
      event.stopImmediatePropagation();
      return;
    }
    if (GAME_KEYS.has(event.code)) event.preventDefault();
  }, true);
  window.addEventListener('pointerdown', (event) => {
    if (event.pointerType === 'touch') showPad();
    if (!gameOver && music.needsUnlock()) music.unlock();
  }, true);
  window.addEventListener('touchstart', showPad, { passive: true, capture: true });
  // A touch grants the page its gesture only when the finger lifts.
  for (const type of ['pointerup', 'click']) {
    window.addEventListener(type, () => {
      if (!gameOver && music.needsUnlock()) music.unlock();
    }, true);
  }
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());

  // ---- The on-screen pad: each button holds its key while the finger stays down, and for
  // at least LEAST_HOLD_MS, so that a short tap is not lost between two frames. The pad shows
  // from the start on a touch-first device and after the first touch elsewhere; the keyboard's
  // hints show on other devices and after the first key, so a touch-screen laptop keeps both.
  // It offers the keys the screen shown reads (the game's state names them), the answers of a
  // question, and the page's own two keys, music and full screen.
  const KEY_NAMES = { Space: ' ', Escape: 'Escape', KeyM: 'm', Numpad0: '0', Numpad1: '1',
    Numpad2: '2', Numpad3: '3', Numpad4: '4' };
  function sendKey(type, code) {
    window.dispatchEvent(new KeyboardEvent(type, {
      code, key: KEY_NAMES[code] || code, bubbles: true, cancelable: true,
      location: code.startsWith('Numpad') ? KeyboardEvent.DOM_KEY_LOCATION_NUMPAD : 0,
    }));
  }
  // A key pressed by the pad, released no sooner than LEAST_HOLD_MS after.
  function padPress(code) {
    const pressedAt = performance.now();
    sendKey('keydown', code);
    return () => {
      const left = Math.max(0, LEAST_HOLD_MS - (performance.now() - pressedAt));
      return new Promise((resolve) => setTimeout(() => {
        sendKey('keyup', code);
        resolve();
      }, left));
    };
  }
  // The keys held, by the finger that holds each. A finger lifted anywhere lets go of its key,
  // even one the pad has taken away meanwhile (the screen went on and no longer reads it).
  const fingers = new Map();  // pointerId -> { button, release }
  function lift(pointerId) {
    const held = fingers.get(pointerId);
    if (!held) return;
    fingers.delete(pointerId);
    held.release().then(() => held.button.classList.remove('held'));
  }
  for (const type of ['pointerup', 'pointercancel']) {
    window.addEventListener(type, (event) => lift(event.pointerId), true);
  }
  function holdable(button, code) {
    button.addEventListener('pointerdown', (event) => {
      event.preventDefault();
      if ([...fingers.values()].some((held) => held.button === button)) return;
      if (gameOver) {
        if (code === 'Enter') location.reload();  // the end card's "Play again"
        return;
      }
      button.classList.add('held');
      fingers.set(event.pointerId, { button, release: padPress(code) });
    });
  }
  for (const button of document.querySelectorAll('#keys-right [data-key]')) {
    holdable(button, button.dataset.key);
  }
  $('music').addEventListener('click', (event) => {
    event.currentTarget.blur();
    padPress('KeyM')();
  });

  // The D-pad follows the thumb, as a real one does: the arrow held is the one the finger is
  // over now, by its direction from the middle; sliding onto another arrow lets go of the first
  // and holds the new one at once, and lifting the finger lets go.
  const dpad = {
    element: $('dpad'),
    pointer: null,
    code: null,
    release: null,
    arrowAt(x, y) {
      const box = this.element.getBoundingClientRect();
      const dx = x - (box.left + box.width / 2);
      const dy = y - (box.top + box.height / 2);
      const middle = box.width / 6;  // the middle square of the cross holds nothing new
      if (Math.abs(dx) < middle && Math.abs(dy) < middle) return this.code;
      if (Math.abs(dx) > Math.abs(dy)) return dx > 0 ? 'ArrowRight' : 'ArrowLeft';
      return dy > 0 ? 'ArrowDown' : 'ArrowUp';
    },
    hold(code) {
      if (code === this.code) return;
      if (this.code) this.letGo();
      this.code = code;
      if (!code) return;
      this.buttonOf(code).classList.add('held');
      this.release = padPress(code);
    },
    letGo() {
      const button = this.buttonOf(this.code);
      const release = this.release;
      this.code = null;
      this.release = null;
      if (release) release().then(() => { if (this.code !== button.dataset.key) button.classList.remove('held'); });
    },
    buttonOf(code) {
      return this.element.querySelector(`[data-key="${code}"]`);
    },
  };
  dpad.element.addEventListener('pointerdown', (event) => {
    event.preventDefault();
    if (dpad.pointer !== null || gameOver) return;
    dpad.pointer = event.pointerId;
    dpad.element.setPointerCapture(event.pointerId);
    dpad.hold(dpad.arrowAt(event.clientX, event.clientY));
  });
  dpad.element.addEventListener('pointermove', (event) => {
    if (event.pointerId !== dpad.pointer) return;
    dpad.hold(dpad.arrowAt(event.clientX, event.clientY));
  });
  for (const type of ['pointerup', 'pointercancel']) {
    window.addEventListener(type, (event) => {
      if (event.pointerId !== dpad.pointer) return;
      dpad.pointer = null;
      dpad.hold(null);
    }, true);
  }

  // Which keys the pad offers, and where: the D-pad when the screen reads the arrows; in
  // landscape the function keys on the left when it does not, every other key on the right, in
  // columns as tall as the screen allows; in portrait all under the picture.
  const STATE_KEYS = { RETURN: 'Enter', SPACE: 'Space', ESCAPE: 'Escape', LEFT: 'ArrowLeft',
    RIGHT: 'ArrowRight', UP: 'ArrowUp', DOWN: 'ArrowDown', NUMPAD0: 'Numpad0', NUMPAD1: 'Numpad1',
    NUMPAD2: 'Numpad2', NUMPAD3: 'Numpad3', NUMPAD4: 'Numpad4' };
  const codeOf = (name) => STATE_KEYS[name] || name;
  const padButtons = [...$('keys-right').children];
  const ANSWER_LABELS = { Enter: 'Enter', Space: 'Space' };
  let padShown = '';
  function padOffer(now) {
    const codes = new Set(['KeyM', 'fullscreen']);
    const labels = {};
    if (gameOver) {
      codes.add('Enter');
      labels.Enter = 'Play again';
    } else if (now && now.question) {
      codes.add(codeOf(now.question.yes));
      codes.add(codeOf(now.question.no));
      labels[codeOf(now.question.yes)] = 'Yes';
      labels[codeOf(now.question.no)] = 'No';
    } else if (now) {
      for (const name of now.keys || []) codes.add(codeOf(name));
    }
    return { codes, labels };
  }
  function layOutPad(now) {
    if (!document.body.classList.contains('touch')) return;
    const { codes, labels } = padOffer(now);
    const landscape = innerWidth > innerHeight;
    const arrows = ['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight'].some((c) => codes.has(c));
    const inGame = gameOver || (!!now && now.screen !== 'intro');
    const key = [...codes].sort().join() + JSON.stringify(labels) + landscape + innerHeight + inGame;
    if (key === padShown) return;
    padShown = key;
    $('pad-left').classList.toggle('in-game', inGame);
    $('pad-right').classList.toggle('in-game', inGame);
    dpad.element.hidden = !arrows;
    if (!arrows) dpad.hold(null);
    const left = $('keys-left');
    const right = $('keys-right');
    for (const button of padButtons) {
      const code = button.dataset.key || (button.id === 'pad-fullscreen' ? 'fullscreen' : '');
      const shown = codes.has(code) && !(code === 'fullscreen' && !fullScreenAllowed());
      button.hidden = !shown;
      if (ANSWER_LABELS[code]) button.textContent = labels[code] || ANSWER_LABELS[code];
      const toLeft = shown && landscape && !arrows && button.classList.contains('fkey');
      (toLeft ? left : right).append(button);
    }
    $('pad-left').classList.toggle('empty', !arrows && !left.querySelector('button:not([hidden])'));
    // Columns as tall as the pad's height allows, in landscape.
    const style = getComputedStyle(document.documentElement);
    const side = parseFloat(style.getPropertyValue('--key')) || 44;
    const gap = parseFloat(style.getPropertyValue('--gap')) || 8;
    const height = $('play').clientHeight;
    const rows = Math.max(1, Math.floor((height - gap) / (side + gap)));
    for (const keys of [left, right]) {
      const count = keys.querySelectorAll('button:not([hidden])').length;
      keys.style.setProperty('--rows', String(Math.max(1, Math.min(rows, count))));
    }
  }

  const ROTATE_HINT_SEEN = 'corvellan.rotateHintSeen';
  function remember(key) {
    try { localStorage.setItem(key, '1'); } catch { /* private mode: asked again next time */ }
  }
  function remembered(key) {
    try { return localStorage.getItem(key) === '1'; } catch { return false; }
  }
  let rotateHintOffered = false;
  function showPad() {
    const before = document.body.classList.contains('touch');
    document.body.classList.add('touch');
    if (!before) layOutPad(state());
    // Once per device, in words: portrait is never blocked.
    if (rotateHintOffered) return;
    rotateHintOffered = true;
    if (!remembered(ROTATE_HINT_SEEN) && matchMedia('(orientation: portrait)').matches) {
      $('rotate-hint').classList.add('wanted');
    }
  }
  function showHints() {
    document.body.classList.add('hints');
  }
  function dismissRotateHint() {
    if (!$('rotate-hint').classList.contains('wanted')) return;
    $('rotate-hint').classList.remove('wanted');
    remember(ROTATE_HINT_SEEN);
  }
  $('rotate-ok').addEventListener('click', dismissRotateHint);
  matchMedia('(orientation: landscape)').addEventListener('change', (event) => {
    if (event.matches) dismissRotateHint();
  });
  // In a task of its own: the first look at the page's storage can take a while.
  if (document.body.classList.contains('touch')) setTimeout(showPad, 0);

  // The height the browser's bars leave, where the dynamic viewport units are missing or late.
  function fitHeight() {
    const viewport = window.visualViewport;
    const height = viewport && viewport.scale === 1 ? viewport.height : innerHeight;
    document.documentElement.style.setProperty('--app-height', `${Math.round(height)}px`);
    padShown = '';
    layOutPad(state());
  }
  (window.visualViewport || window).addEventListener('resize', fitHeight);
  window.addEventListener('orientationchange', fitHeight);
  fitHeight();

  // ---- The game's figures as page text, read from its state after each picture it shows;
  // what the screen asks in words; the music key's state.
  const shownText = {};
  function setText(id, text) {
    if (shownText[id] === text) return;
    shownText[id] = text;
    $(id).textContent = text;
  }
  function hoeLines(hoe) {
    return [
      ['Hoe Name: ', hoe.name], ['STD Resist (50-100): ', hoe.std_resist],
      ['Rate ($3 - $30): ', hoe.rate], ['Total Income: ', hoe.total_income],
      ['Loyalty (30% - 90%): ', hoe.loyalty_percent], ['Min Time Out: ', hoe.min_time_out],
      ['Current STD: ', hoe.std_name], ['Max Time Out: ', hoe.max_time_out],
    ];
  }
  const HOE_PROMPT = 'Press ENTER to go out, SPACE to quit';
  let shownHoe = null;
  function showHoe(now) {
    const hoe = now.screen === 'hoe' && now.hoe_screen > 0 ? now.hoes[now.hoe_screen - 1] : null;
    const key = hoe ? JSON.stringify(hoe) : null;
    if (key === shownHoe) return hoe ? hoeLines(hoe).map(([label, value]) => label + value) : [];
    shownHoe = key;
    const panel = $('hoe-panel');
    panel.hidden = !hoe;
    panel.replaceChildren();
    if (!hoe) return [];
    for (const [label, value] of hoeLines(hoe)) {
      const line = document.createElement('div');
      const figure = document.createElement('b');
      figure.textContent = String(value);
      line.append(label, figure);
      panel.append(line);
    }
    const prompt = document.createElement('div');
    prompt.className = 'prompt';
    prompt.textContent = HOE_PROMPT;
    panel.append(prompt);
    panel.scrollIntoView({ block: 'nearest' });
    return hoeLines(hoe).map(([label, value]) => label + value);
  }
  // The screen's words, less what the page shows already (the figures, the status line, her
  // panel): the prompts and choices of its picture, the lines the game wrote over it.
  let shownLines = '';
  function showScreenWords(now, elsewhere) {
    const question = now.question ? now.question.text : '';
    setText('question-text', question);
    $('question-text').hidden = !question;
    const lines = (now.screen_text || []).filter((line) => !elsewhere.has(line.trim()));
    document.body.classList.toggle('asking', lines.length > 0 || !!question);
    const key = JSON.stringify(lines);
    if (key === shownLines) return;
    shownLines = key;
    $('screen-lines').replaceChildren(...lines.map((line) => {
      const item = document.createElement('li');
      item.textContent = line;
      return item;
    }));
  }
  function showMusic(on) {
    const button = $('pad-music');
    button.classList.toggle('off', !on);
    button.setAttribute('aria-pressed', String(on));
    button.setAttribute('aria-label', on ? 'Music on' : 'Music off');
    $('music').setAttribute('aria-pressed', String(on));
    setText('music', on ? 'Music: on' : 'Music: off');
  }
  function showFigures() {
    const now = state();
    layOutPad(now);
    if (!now) return;
    const inGame = now.screen !== 'intro';
    $('facts').hidden = !inGame;
    const elsewhere = new Set([HOE_PROMPT]);
    if (inGame) {
      setText('fact-name', now.pimp_name);
      setText('fact-money', String(now.money));
      setText('fact-hoes', String(now.hoe_count));
      setText('fact-rocks', String(now.crack_rocks));
      setText('status-line', 'STATUS: ' + now.status_message);
      for (const line of ['Pimp Name: ' + now.pimp_name, 'Money: ' + now.money,
        'Hoe Count: ' + now.hoe_count, 'Crack Rocks: ' + now.crack_rocks,
        'STATUS: ' + now.status_message]) {
        elsewhere.add(line.trim());
      }
    }
    for (const line of showHoe(now)) elsewhere.add(line.trim());
    showScreenWords(now, elsewhere);
    showMusic(now.music);
  }
  // The keys a screen reads settle over its first passes, which draw nothing new: the pad looks
  // again a few times a second while it shows, at the music switch too.
  setInterval(() => {
    if (runtimeReady && !gameOver && !document.hidden && document.body.classList.contains('touch')) {
      const now = state();
      layOutPad(now);
      if (now) showMusic(now.music);
    }
  }, 250);
  // Each picture the game shows passes through putImageData. The figures are read once the game
  // next waits, never in the middle of its frame.
  let figuresDue = false;
  const putImageData = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    const result = putImageData.apply(this, args);
    if (this.canvas === canvas && !figuresDue) {
      figuresDue = true;
      setTimeout(() => {
        figuresDue = false;
        if (!firstPictureShown) gameShown();
        showFigures();
      }, 0);
    }
    return result;
  };


  const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
  const nextTask = () => sleep(0);
  // The offline copy is made once the title and the music are in, so that it takes nothing from
  // them: its files then come from the browser's cache.
  async function keepForOffline() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    for (let waited = 0; !music.fetched && waited < 3000; waited += 250) await sleep(250);
    if (music.fetched) await music.fetched;
    try {
      await navigator.serviceWorker.register('sw.js');
    } catch (error) {
      console.info('Corvellan cannot be kept for offline play: ' + error.message);
    }
  }
  function gameShown() {
    firstPictureShown = true;
    $('loader').hidden = true;
    laterFiles.start();
    keepForOffline();
  }

  // ---- The end. ----
  function showEnd(text) {
    gameOver = true;
    music.stop();
    if (text) $('end-text').textContent = text;
    $('loader').hidden = true;
    endCard.hidden = false;
    $('again').focus();
    layOutPad(null);
  }
  $('again').addEventListener('click', () => location.reload());

  // ---- The game's runtime (Emscripten). ----
  window.Module = {
    canvas,
    corvellanMusic: music,
    corvellanLaterFiles: laterFiles,
    // The data package this page downloads itself, complete by the time the script asks.
    getPreloadedPackage(name, size) {
      if (size !== loader.data.length) {
        loader.fail(new Error('The site\'s files do not belong together: reload the page.'));
        return null;
      }
      return loader.data.buffer;
    },
    // Each step of the start-up in a task of its own, so the page keeps answering in between.
    instantiateWasm(imports, receiveInstance) {
      (async () => {
        const module = await loader.loaded;
        await nextTask();
        const instance = await WebAssembly.instantiate(module, imports);
        await nextTask();
        receiveInstance(instance, module);
      })().catch((error) => loader.fail(error));
      return {};
    },
    preRun: [() => {
      Module.addRunDependency('corvellan-next-task');
      nextTask().then(() => Module.removeRunDependency('corvellan-next-task'));
    }],
    onRuntimeInitialized() {
      runtimeReady = true;
    },
    onExit(status) {
      showEnd(status === 0 ? '' : 'The game stopped (exit status ' + status + ').');
    },
    onAbort() {
      showEnd('The game stopped on an error.');
    },
  };

})();
