// The page around the game: the options of the address, the load bar, the canvas's size, the
// full-screen button, the error page that says what failed instead of a blank canvas, and the
// panel that offers a new game once the run has ended (a page can not close itself).
(function () {
  'use strict';
  var canvas = document.getElementById('canvas');
  var loading = document.getElementById('loading');
  var barFill = document.getElementById('bar-fill');
  var loadingText = document.getElementById('loading-text');
  var startedAt = performance.now();

  function fail(what) {
    if (window.zavrinError !== undefined) return;  // the first thing that went wrong is the one to say
    document.getElementById('error-text').textContent = what;
    document.getElementById('error').hidden = false;
    loading.classList.add('done');
    window.zavrinError = what;
    console.error('[error] ' + what);
  }
  ['error-reload', 'play-again'].forEach(function (id) {
    document.getElementById(id).onclick = function () { location.reload(); };
  });

  function hasWebGl2() {
    try {
      return !!document.createElement('canvas').getContext('webgl2');
    } catch (e) {
      return false;
    }
  }
  if (!hasWebGl2()) {
    fail('This browser has no WebGL 2, which the game draws with. Try a current Chrome, Firefox, ' +
         'Safari or Edge, or turn on hardware acceleration.');
    return;
  }

  // The game's routines hand control on with WebAssembly tail calls: a module of one function
  // that tail-calls itself validates only where they are there.
  var TAIL_CALL_MODULE = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 4, 1, 96, 0, 0, 3, 2, 1, 0,
                                         10, 6, 1, 4, 0, 18, 0, 11]);
  if (typeof WebAssembly !== 'object' || !WebAssembly.validate(TAIL_CALL_MODULE)) {
    fail('This browser is too old for the game: it needs WebAssembly with tail calls (Chrome or Edge 112, ' +
         'Firefox 121, Safari 18.2 or later).');
    return;
  }

  // The drawing buffer follows the canvas's size in device pixels: any window, any rotation,
  // any pixel ratio.
  function fitCanvas() {
    var ratio = window.devicePixelRatio || 1;
    var width = Math.max(1, Math.round(canvas.clientWidth * ratio));
    var height = Math.max(1, Math.round(canvas.clientHeight * ratio));
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
  }
  window.addEventListener('resize', fitCanvas);
  window.addEventListener('orientationchange', fitCanvas);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', fitCanvas);
  (function watchRatio() {
    var query = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
    var again = function () { fitCanvas(); watchRatio(); };
    if (query.addEventListener) query.addEventListener('change', again, { once: true });
  })();
  fitCanvas();

  // No page zoom, scroll, selection or menu under a finger.
  ['touchmove', 'gesturestart', 'gesturechange', 'dblclick', 'contextmenu', 'selectstart'].forEach(function (type) {
    document.addEventListener(type, function (e) { e.preventDefault(); }, { passive: false });
  });
  document.addEventListener('wheel', function (e) { if (e.ctrlKey) e.preventDefault(); }, { passive: false });

  var fullScreen = document.getElementById('fullscreen');
  var root = document.documentElement;
  if (!root.requestFullscreen && !root.webkitRequestFullscreen) {
    fullScreen.hidden = true;
  }
  fullScreen.onclick = function () {
    var request = root.requestFullscreen || root.webkitRequestFullscreen;
    var done = request.call(root);
    var lock = function () {
      if (screen.orientation && screen.orientation.lock) screen.orientation.lock('landscape').catch(function () {});
    };
    if (done && done.then) done.then(lock).catch(function () {}); else lock();
    canvas.focus();
  };

  // The address's options, in order, as name=value pairs for the game's own parser. Options
  // that name a file (a script, a replay) name an address instead: the page fetches it first.
  var FILE_OPTIONS = { script: true, replay: true };
  var args = [];
  var files = [];
  new URLSearchParams(location.search).forEach(function (value, key) {
    if (FILE_OPTIONS[key] && value) {
      var path = '/run/' + key + '-' + (value.split('/').pop() || 'file');
      files.push({ url: value, path: path });
      value = path;
    }
    args.push(value === '' ? key : key + '=' + value);
  });

  // What emscripten says when a download fails, as the file a person can look for.
  function describeFailure(message) {
    if (/fetching of the wasm failed|wasm binary file/i.test(message)) {
      return 'The file zavrin.wasm did not load. Check the connection and reload.';
    }
    var m = /NetworkError for: (\S+)/.exec(message);
    if (m) return 'The file ' + m[1] + ' did not load. Check the connection and reload.';
    return 'The game stopped while loading: ' + message;
  }

  function progress(done, total, what) {
    barFill.style.width = (total > 0 ? Math.min(100, (100 * done) / total) : 0) + '%';
    loadingText.textContent = what;
  }

  window.Module = {
    canvas: canvas,
    arguments: args,
    preRun: [function () {
      // The run's own files (a fetched script or replay, a summary) live in /run.
      try { Module.FS.mkdir("/run"); } catch (e) { /* already there */ }
      if (!files.length) return;
      Module.addRunDependency('zavrin-run-files');
      Promise.all(files.map(function (file) {
        return fetch(file.url).then(function (response) {
          if (!response.ok) throw new Error('HTTP ' + response.status);
          return response.arrayBuffer();
        }).then(function (bytes) {
          Module.FS.writeFile(file.path, new Uint8Array(bytes));
        }).catch(function (e) {
          throw new Error('The file ' + file.url + ' did not load (' + e.message + ').');
        });
      })).then(function () {
        Module.removeRunDependency('zavrin-run-files');
      }, function (e) {
        fail(e.message);
      });
    }],
    // "Downloading data... (done/total)" while the assets come in.
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
      if (m) progress(+m[1], +m[2], 'Loading the game… ' + Math.round(+m[2] / 1048576) + ' MB');
      else if (text) loadingText.textContent = text;
    },
    monitorRunDependencies: function (left) {
      if (left === 0) progress(1, 1, 'Starting…');
    },
    onRuntimeInitialized: function () {
      loading.classList.add('done');
      window.zavrinStartSeconds = (performance.now() - startedAt) / 1000;
      canvas.focus();
    },
    onAbort: function (what) {
      fail(describeFailure(String(what)));
    },
    onGameFailed: function (text) {
      fail(text);
    },
    onGameEnded: function (code) {
      window.zavrinEndedAt = performance.now();
      window.zavrinExitCode = code;
      // A run that could not start has said why on the error page already.
      if (window.zavrinError === undefined) document.getElementById('ended').hidden = false;
    },
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
  };

  var script = document.createElement('script');
  script.src = 'zavrin.js';
  script.async = true;
  script.onerror = function () { fail('The file zavrin.js did not load. Check the connection and reload.'); };
  document.body.appendChild(script);
  // The asset package and the wasm: emscripten throws on a failed download; the page says which.
  window.addEventListener('error', function (e) {
    var message = (e && e.message) || '';
    if (/NetworkError for:|wasm binary file/.test(message)) fail(describeFailure(message));
  });
  window.addEventListener('unhandledrejection', function (e) {
    var message = String((e && e.reason && (e.reason.message || e.reason)) || '');
    if (/wasm|fetch|NetworkError/i.test(message)) fail(describeFailure(message));
  });
})();
