// The page around the game: the start cover, the keys, full screen, F12 pictures, the music,
// the on-screen pad for touch screens, the end card, and two read-only hooks for tests and
// tools. The game itself (corvellan.js and corvellan.wasm) draws into the canvas and reads the
// keyboard through SDL.
'use strict';

(function () {
  const canvas = document.getElementById('canvas');
  const cover = document.getElementById('cover');
  const endCard = document.getElementById('end');
  const statusLine = document.getElementById('status');

  // The keys the game reads; the browser must not scroll or act on them.
  const GAME_KEYS = new Set([
    'ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'Enter', 'NumpadEnter', 'Space', 'Escape',
    'F1', 'F2', 'F3', 'F4', 'F5', 'F6', 'F7', 'F8', 'F9', 'F10', 'F12',
    'Numpad0', 'Numpad1', 'Numpad2', 'Numpad3', 'Numpad4',
    'Digit0', 'Digit1', 'Digit2', 'Digit3', 'Digit4',
  ]);
  // Long enough for the game to see a tap on the pad: it reads the keys once a frame (20 ms).
  const LEAST_HOLD_MS = 50;

  let runtimeReady = false;
  let gameOver = false;

  // ---- Music: a compressed copy of the game's recording, fetched once the title is up,
  // decoded by the browser and looped; sound starts only after the player's first gesture.
  const music = {
    wanted: false,
    fetchStarted: false,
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
        requestAnimationFrame(() => setTimeout(() => this.fetchMusic(), 0));
      }
      this.update();
    },
    stop() {
      this.wanted = false;
      this.update();
    },
    async fetchMusic() {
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
      if (this.context.state !== 'running') this.context.resume();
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
      return !this.context || this.context.state !== 'running';
    },
  };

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

  // ---- Full screen and pictures. ----
  function toggleFullScreen() {
    const play = document.getElementById('play');
    if (document.fullscreenElement || document.webkitFullscreenElement) {
      (document.exitFullscreen || document.webkitExitFullscreen).call(document);
    } else if (play.requestFullscreen) {
      play.requestFullscreen().catch(() => {});
    } else if (play.webkitRequestFullscreen) {
      play.webkitRequestFullscreen();
    }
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
  }
  document.getElementById('fullscreen').addEventListener('click', (event) => {
    event.currentTarget.blur();  // Space and Enter belong to the game
    toggleFullScreen();
  });

  // ---- Keys. Listening first (capture, on the window) lets the page take its own keys before
  // SDL sees them: the key that lifts the cover, F12 and Alt+Enter.
  let swallowedKey = null;
  function take(event) {
    event.preventDefault();
    event.stopImmediatePropagation();
  }
  function liftCover() {
    cover.hidden = true;
    music.unlock();
  }
  window.addEventListener('keydown', (event) => {
    if (gameOver) return;
    if (!cover.hidden) {
      swallowedKey = event.code;
      take(event);
      liftCover();
      return;
    }
    if (event.code === swallowedKey || event.code === 'F12' ||
        (event.altKey && event.code === 'Enter')) {
      take(event);
      if (event.repeat) return;
      if (event.code === 'F12') savePicture();
      if (event.code === 'Enter' && event.altKey) toggleFullScreen();
      return;
    }
    if (GAME_KEYS.has(event.code)) event.preventDefault();
    if (event.isTrusted && music.needsUnlock()) music.unlock();
  }, true);
  window.addEventListener('keyup', (event) => {
    if (gameOver) return;
    if (event.code === swallowedKey) swallowedKey = null;
    if (GAME_KEYS.has(event.code)) event.preventDefault();
  }, true);
  window.addEventListener('pointerdown', (event) => {
    if (gameOver) return;
    if (!cover.hidden) {
      take(event);
      liftCover();
    } else if (music.needsUnlock()) {
      music.unlock();
    }
  }, true);
  cover.addEventListener('click', (event) => event.preventDefault());
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());

  // ---- The on-screen pad: each button holds its key while the finger stays down, and for
  // at least LEAST_HOLD_MS, so that a short tap is not lost between two frames.
  const KEY_NAMES = { Space: ' ', Numpad0: '0', Numpad1: '1', Numpad2: '2', Numpad3: '3',
    Numpad4: '4' };
  function sendKey(type, code) {
    window.dispatchEvent(new KeyboardEvent(type, {
      code, key: KEY_NAMES[code] || code, bubbles: true, cancelable: true,
      location: code.startsWith('Numpad') ? KeyboardEvent.DOM_KEY_LOCATION_NUMPAD : 0,
    }));
  }
  function holdable(button, code) {
    let pointer = null;
    let pressedAt = 0;
    button.addEventListener('pointerdown', (event) => {
      event.preventDefault();
      if (pointer !== null) return;
      pointer = event.pointerId;
      button.setPointerCapture(event.pointerId);
      pressedAt = performance.now();
      button.classList.add('held');
      sendKey('keydown', code);
    });
    const release = (event) => {
      if (event.pointerId !== pointer) return;
      pointer = null;
      const left = Math.max(0, LEAST_HOLD_MS - (performance.now() - pressedAt));
      setTimeout(() => {
        button.classList.remove('held');
        sendKey('keyup', code);
      }, left);
    };
    for (const type of ['pointerup', 'pointercancel', 'lostpointercapture']) {
      button.addEventListener(type, release);
    }
  }
  for (const button of document.querySelectorAll('.pad [data-key]')) {
    holdable(button, button.dataset.key);
  }
  const confirmEscape = document.getElementById('confirm-escape');
  document.getElementById('escape').addEventListener('click', () => {
    confirmEscape.classList.add('shown');
  });
  document.getElementById('escape-no').addEventListener('click', () => {
    confirmEscape.classList.remove('shown');
  });
  document.getElementById('escape-yes').addEventListener('click', () => {
    confirmEscape.classList.remove('shown');
    // Escape asks in the game as well; the player has said yes here, so it is pressed twice.
    sendKey('keydown', 'Escape');
    setTimeout(() => sendKey('keyup', 'Escape'), LEAST_HOLD_MS * 2);
    setTimeout(() => sendKey('keydown', 'Escape'), LEAST_HOLD_MS * 4);
    setTimeout(() => sendKey('keyup', 'Escape'), LEAST_HOLD_MS * 6);
  });
  function showPadOnTouch() {
    document.body.classList.add('touch');
  }
  if (navigator.maxTouchPoints > 0 || matchMedia('(pointer: coarse)').matches) showPadOnTouch();
  window.addEventListener('touchstart', showPadOnTouch, { once: true, passive: true });

  // ---- The end. ----
  function showEnd(text) {
    gameOver = true;
    music.stop();
    if (text) document.getElementById('end-text').textContent = text;
    cover.hidden = true;
    endCard.hidden = false;
    document.getElementById('again').focus();
  }
  document.getElementById('again').addEventListener('click', () => location.reload());

  // ---- The game's runtime (Emscripten). ----
  window.Module = {
    canvas,
    corvellanMusic: music,
    setStatus(text) {
      statusLine.textContent = text.replace(/\(\d+\/\d+\)/, '').replace('...', '\u2026');
    },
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
