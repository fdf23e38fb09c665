// The page around the game: loading progress, the messages for what the
// browser lacks, the settings, and the phone's touch rules. Starts the game's
// module (vantaro.js) once the settings are known.
(function () {
  'use strict';
  var started = performance.now();
  var loading = document.getElementById('loading');
  var bar = document.querySelector('#bar > div');
  var statusLine = document.getElementById('status');
  var message = document.getElementById('message');
  var notice = document.getElementById('notice');
  var canvas = document.getElementById('canvas');
  var failed = false;

  window.vantaro = window.vantaro || {};
  // frameWork: the main thread's milliseconds in each of the last frames (the benchmark reads it).
  // marks: when each step of the start was reached (the benchmark prints them).
  var timing = window.vantaro.timing = { start: started, firstFrame: null, frameWork: [], marks: {} };
  function mark(name) { if (!(name in timing.marks)) timing.marks[name] = performance.now(); }
  var GAME_CONTEXT = { alpha: false, depth: true, stencil: false, antialias: false, preserveDrawingBuffer: false };
  var frameBegan = 0;
  // Commands sent before the game's module is there wait for it.
  var early = [];
  window.vantaro.command = function (line) {
    return new Promise(function (resolve) { early.push([line, resolve]); });
  };
  window.vantaro.attach = function (command) {
    window.vantaro.command = command;
    early.forEach(function (item) { command(item[0]).then(item[1]); });
    early = [];
  };

  function showMessage(text) {
    failed = true;
    loading.style.display = 'none';
    canvas.style.display = 'none';
    message.textContent = text;
    message.style.display = 'flex';
  }
  var noticeShown = false;
  function showNoticeOnce(text) {
    if (noticeShown) return;
    noticeShown = true;
    notice.textContent = text;
    notice.style.display = 'block';
    setTimeout(function () { notice.style.display = 'none'; }, 8000);
  }

  // Nothing on the page scrolls, zooms or selects while playing.
  ['touchmove', 'gesturestart', 'gesturechange', 'dblclick', 'contextmenu', 'selectstart'].forEach(function (type) {
    document.addEventListener(type, function (e) { e.preventDefault(); }, { passive: false });
  });

  // Browsers start sound only after a touch or a key: resume SDL's output on the first.
  function resumeAudio() {
    var sdl = window.Module && Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state !== 'running') sdl.audioContext.resume();
  }
  ['pointerdown', 'touchend', 'keydown'].forEach(function (type) {
    document.addEventListener(type, resumeAudio, { capture: true });
  });

  // The check makes the game's own context, with what the game asks of it
  // (SDL's defaults: no alpha, no stencil, no multisampling, a depth buffer),
  // so the browser sets up one context, not two. The game's getContext gets
  // this one back.
  var gl = canvas.getContext('webgl2', GAME_CONTEXT);
  if (!gl) {
    showMessage('This browser cannot run Vantaro 2020: it has no WebGL 2 (or it is turned off). ' +
                'Try a current Chrome, Firefox or Safari, or turn on hardware acceleration.');
    return;
  }

  // The file a failure is about, by its name in the browser's or the loader's words.
  function fileOf(text) {
    var m = /vantaro\.(data|wasm|js)/.exec(text);
    if (m) return m[0];
    return /wasm|WebAssembly/.test(text) ? 'vantaro.wasm' : 'a game file';
  }
  function fileFailed(text) {
    if (failed) return;
    showMessage('A file of the game (' + fileOf(text) + ') could not be downloaded. ' +
                'Check the connection and reload the page.');
  }
  var DOWNLOAD = /\.data|\.wasm|responseURL|NetworkError|fetching of the wasm|Failed to fetch|download/i;
  window.addEventListener('error', function (e) {
    var text = String(e.message || e.error || '');
    if (DOWNLOAD.test(text)) fileFailed(text);
  });
  window.addEventListener('unhandledrejection', function (e) {
    var text = String(e.reason && (e.reason.message || e.reason));
    if (DOWNLOAD.test(text)) fileFailed(text);
  });

  // settings.json beside the page, then the query string (?backend_url=...).
  function loadSettings() {
    return fetch('settings.json', { cache: 'no-store' }).then(function (response) {
      if (response.status === 404) return {};
      if (!response.ok) throw new Error('settings.json: HTTP ' + response.status);
      return response.json();
    }).catch(function (e) {
      console.warn('[settings] settings.json not used: ' + e.message);
      return {};
    }).then(function (settings) {
      if (!settings || typeof settings !== 'object' || Array.isArray(settings)) settings = {};
      new URLSearchParams(location.search).forEach(function (value, name) { settings[name] = value; });
      return settings;
    });
  }

  // The big files start downloading now, beside the game's script, not once
  // it runs (one round trip less on a phone's network).
  [['vantaro.wasm', 'application/wasm'], ['vantaro.data', '']].forEach(function (file) {
    var link = document.createElement('link');
    link.rel = 'preload';
    link.as = 'fetch';
    link.href = file[0];
    if (file[1]) link.type = file[1];
    // The game's loader asks for them as same-origin requests in cors mode.
    link.crossOrigin = 'anonymous';
    document.head.appendChild(link);
  });

  // The game's script and files load while the settings are fetched; the
  // game waits for them before it starts (runtime.js).
  var settingsReady = loadSettings().then(function (settings) { mark('settings'); return settings; });
  window.Module = {
    canvas: canvas,
    arguments: ['--automation', '--assets', '/assets'],
    vantaroSettingsReady: settingsReady,
    vantaroMark: mark,
    setStatus: function (text) {
      if (failed || !text) return;
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
      if (m) {
        bar.style.width = Math.round(100 * Number(m[1]) / Number(m[2])) + '%';
        statusLine.textContent = 'Downloading…';
      } else {
        statusLine.textContent = text.replace(/\.\.\.$/, '…');
      }
    },
    monitorRunDependencies: function (left) {
      if (left === 0 && !failed) { mark('files'); bar.style.width = '100%'; statusLine.textContent = 'Starting…'; }
    },
    onRuntimeInitialized: function () { mark('runtime'); },
    preMainLoop: function () { frameBegan = performance.now(); },
    postMainLoop: function () {
      var now = performance.now();
      timing.frameWork.push(now - frameBegan);
      if (timing.frameWork.length > 240) timing.frameWork.shift();
      if (timing.firstFrame !== null) return;
      timing.firstFrame = now;
      timing.marks.firstFrameBegan = frameBegan;
      loading.style.display = 'none';
    },
    onAbort: function (what) {
      what = String(what);
      if (DOWNLOAD.test(what)) fileFailed(what);
      else if (!failed) showMessage('The game stopped (' + what + '). Reload the page to try again.');
    },
    onGameEnded: function () {
      showMessage('Thanks for playing. Reload the page to play again.');
    },
    onStorageRefused: function () {
      showNoticeOnce('This browser does not let the game store data: saves last for this visit only.');
    },
  };
  var script = document.createElement('script');
  script.src = 'vantaro.js';
  script.onload = function () { mark('script'); };
  script.onerror = function () { fileFailed('vantaro.js'); };
  document.body.appendChild(script);
})();
