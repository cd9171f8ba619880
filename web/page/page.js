// The page around the game: its loading bar, the message and reload button when a delivery breaks,
// the fullscreen button, the pause while the window is too narrow, sound on the first tap, and the
// one tab that owns the profile. velmora.js is loaded only once this tab owns it.
'use strict';

var Module = {
  canvas: document.getElementById('canvas'),
  velmoraOutput: [],
};

(function () {
  // Narrower than this (width / height) the game's buttons are too small to use: a phone held upright.
  var MIN_PLAYABLE_ASPECT = 1.2;
  // A download that moves no byte for this long has failed, whatever the browser thinks.
  var STALL_SECONDS = 8;
  var LOCK_NAME = 'velmora-profile';
  // A tab asked to hand the profile over that does not answer within this time is taken from.
  var TAKE_OVER_SECONDS = 5;
  // The longest the offline copy waits for level select.
  var OFFLINE_COPY_AFTER = 20;

  var byId = function (id) { return document.getElementById(id); };
  var failed = false;

  // ---- Loading bar -------------------------------------------------------------------------
  // Each file's bytes as they arrive, against its size from delivery.json (a compressed answer does
  // not tell it); the binary and the start pack count from the first moment.
  var progress = {parts: {}, lastMove: performance.now(), done: false, inFlight: 0};
  var sizes = {};
  Module.velmoraProgress = function (name, loaded, total) {
    var part = progress.parts[name] || (progress.parts[name] = {loaded: 0, total: 0});
    if (loaded !== part.loaded) progress.lastMove = performance.now();
    part.loaded = loaded;
    part.total = Math.max(total || 0, sizes[name] || 0, loaded);
    var all = 0, got = 0;
    Object.keys(progress.parts).forEach(function (key) {
      all += progress.parts[key].total;
      got += progress.parts[key].loaded;
    });
    var percent = all ? Math.floor(100 * got / all) : 0;
    byId('loading-bar').style.width = percent + '%';
    byId('loading-text').textContent = 'Loading ' + percent + ' %';
  };
  ['velmora.wasm', 'packs/start.pack'].forEach(function (name) { Module.velmoraProgress(name, 0, 0); });
  fetch('delivery.json').then(function (response) {
    return response.ok ? response.json() : {files: {}};
  }).then(function (delivery) {
    sizes = delivery.files || {};
    Object.keys(progress.parts).forEach(function (name) {
      Module.velmoraProgress(name, progress.parts[name].loaded, 0);
    });
  }, function () {});
  Module.onRuntimeInitialized = function () {
    progress.done = true;
    byId('loading').hidden = true;
    keepOffline();
  };
  // The offline copy is fetched once the game has reached level select (or a while after its
  // start), so that it takes nothing from a first visit's way there.
  function keepOffline() {
    if (!navigator.serviceWorker) return;
    var since = performance.now();
    var timer = setInterval(function () {
      var screen = Module._velmora_screen ? Module.UTF8ToString(Module._velmora_screen()) : '';
      if (screen !== 'select_level' && screen !== 'game' && performance.now() - since < OFFLINE_COPY_AFTER * 1000) return;
      clearInterval(timer);
      navigator.serviceWorker.register('service-worker.js').catch(function (error) {
        console.warn('velmora: no offline copy (' + error + ')');
      });
    }, 500);
  }

  // ---- A broken delivery -------------------------------------------------------------------
  Module.velmoraFail = function (text, detail) {
    if (failed) return;
    failed = true;
    byId('failure-text').textContent = text;
    byId('failure-detail').textContent = detail || '';
    byId('loading').hidden = true;
    byId('failure').hidden = false;
    if (Module.pauseMainLoop) Module.pauseMainLoop();
  };
  byId('reload').addEventListener('click', function () { location.reload(); });
  var describe = function (what) { return String(what && what.message ? what.message : what); };
  // The data file's loader throws on an HTTP error, naming the file.
  window.addEventListener('error', function (event) {
    var text = describe(event.error || event.message);
    if (/velmora\.(data|wasm|js)/.test(text)) Module.velmoraFail('A file of the game could not be fetched.', text);
    else Module.velmoraFail('Something went wrong.', text);
  });
  window.addEventListener('unhandledrejection', function (event) {
    Module.velmoraFail('Something went wrong.', describe(event.reason));
  });
  Module.onAbort = function (what) {
    var text = describe(what);
    // The binary's own failures are told where it is fetched; what aborts later is the game stopping.
    if (/memory/i.test(text)) Module.velmoraFail('The game ran out of memory.', text);
    else Module.velmoraFail('The game stopped.', text);
  };
  // The game could not start: it said why on its error output.
  Module.velmoraStartFailed = function () {
    var said = Module.velmoraOutput.filter(function (line) { return /^velmora: /.test(line); });
    Module.velmoraFail('A file of the game is missing or damaged.', said.slice(0, 2).join('\n'));
  };
  setInterval(function () {
    var waiting = !progress.done || progress.inFlight > 0;
    if (waiting && !failed && performance.now() - progress.lastMove > STALL_SECONDS * 1000) {
      Module.velmoraFail('The game\'s files stopped arriving.', 'Check the connection and reload.');
    }
  }, 1000);

  // The game's binary, fetched here so that its bytes count on the bar and a failure is seen; it
  // is compiled while it arrives.
  Module.instantiateWasm = function (imports, receive) {
    var compiled = WebAssembly.instantiateStreaming
      ? WebAssembly.instantiateStreaming(countedResponse('velmora.wasm'), imports)
      : fetchCounted('velmora.wasm').then(function (bytes) { return WebAssembly.instantiate(bytes, imports); });
    compiled.then(function (result) {
      receive(result.instance, result.module);
    }, function (error) {
      Module.velmoraFail('A file of the game is missing or damaged.', 'velmora.wasm: ' + describe(error));
    });
    return {};
  };

  // A file's answer whose bytes count on the bar as they are read; fails on any HTTP error.
  function countedResponse(url) {
    progress.inFlight++;
    progress.lastMove = performance.now();
    var settled = false;
    var settle = function () {
      if (!settled) progress.inFlight--;
      settled = true;
    };
    return fetch(url).then(function (response) {
      if (!response.ok) throw new Error(url + ': ' + response.status + ' ' + response.statusText);
      var total = response.headers.get('Content-Encoding') ? 0 : Number(response.headers.get('Content-Length'));
      var reader = response.body.getReader();
      var loaded = 0;
      Module.velmoraProgress(url, 0, total);
      var counted = new ReadableStream({
        pull: function (controller) {
          return reader.read().then(function (step) {
            if (step.done) {
              Module.velmoraProgress(url, loaded, loaded);
              settle();
              controller.close();
              return;
            }
            loaded += step.value.length;
            Module.velmoraProgress(url, loaded, total);
            controller.enqueue(step.value);
          }, function (error) {
            settle();
            controller.error(error);
          });
        },
      });
      return new Response(counted, {headers: {'Content-Type': response.headers.get('Content-Type') || ''}});
    }, function (error) {
      settle();
      throw error;
    });
  }
  // The whole of a file, counted on the bar.
  function fetchCounted(url) {
    return countedResponse(url).then(function (response) { return response.arrayBuffer(); }).then(function (bytes) {
      return new Uint8Array(bytes);
    });
  }
  Module.velmoraFetchCounted = fetchCounted;

  // ---- Sound on the first tap --------------------------------------------------------------
  // Browsers let sound start from a touch's end, a pointer's release, a click or a key, not from
  // a touch's start; the game takes the touches, so these are heard on the way down to it.
  Module.velmoraSoundAsked = 0;
  var resumeSound = function () {
    var context = Module.SDL2 && Module.SDL2.audioContext;
    if (!context || context.state !== 'suspended') return;
    Module.velmoraSoundAsked++;
    context.resume();
  };
  ['touchend', 'pointerup', 'click', 'keydown'].forEach(function (kind) {
    window.addEventListener(kind, resumeSound, {capture: true});
  });

  // ---- Away from the game: hidden, too narrow, or handed to another tab ---------------------
  var away = {hidden: document.hidden, narrow: false, handedOver: false, reported: false};
  function tooNarrow() { return window.innerWidth < window.innerHeight * MIN_PLAYABLE_ASPECT; }
  // A level pauses with its pause pop-up as it does when the page is hidden; coming back leaves it
  // paused, so the player resumes it.
  function updateAway() {
    away.narrow = tooNarrow();
    byId('turn').hidden = !away.narrow || failed || away.handedOver;
    var isAway = away.hidden || away.narrow || away.handedOver;
    if (!Module.calledRun || isAway === away.reported) return;
    away.reported = isAway;
    if (isAway) {
      if (Module._velmora_page_hidden) Module._velmora_page_hidden();
      if (Module.keepAppData) Module.keepAppData();
    } else if (Module._velmora_page_shown) {
      Module._velmora_page_shown();
    }
  }
  Module.velmoraUpdateAway = updateAway;
  window.addEventListener('resize', updateAway);
  document.addEventListener('visibilitychange', function () {
    away.hidden = document.hidden;
    updateAway();
  });
  window.addEventListener('pagehide', function () {
    away.hidden = true;
    updateAway();
    if (Module.keepAppData) Module.keepAppData();
  });
  Module.postRun = [updateAway];

  // ---- Fullscreen --------------------------------------------------------------------------
  var fullscreen = byId('fullscreen');
  var root = document.documentElement;
  var canFullscreen = !!(root.requestFullscreen && document.fullscreenEnabled);
  var showFullscreenButton = function () { fullscreen.hidden = !canFullscreen || !!document.fullscreenElement; };
  fullscreen.addEventListener('click', function () {
    root.requestFullscreen({navigationUI: 'hide'}).then(function () {
      if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape').catch(function () {});
    }, function () {});
  });
  document.addEventListener('fullscreenchange', showFullscreenButton);
  showFullscreenButton();

  // ---- One tab owns the profile ------------------------------------------------------------
  // The tab holding the lock runs the game; another shows a note and, asked to, takes over: the
  // owner saves, stops and lets go, and only then does the new tab read the profile.
  var channel = window.BroadcastChannel ? new BroadcastChannel(LOCK_NAME) : null;
  var started = false;
  function startGame() {
    if (started) return;
    started = true;
    byId('elsewhere').hidden = true;
    byId('loading').hidden = false;
    progress.done = false;
    progress.lastMove = performance.now();
    var script = document.createElement('script');
    script.src = 'velmora.js';
    script.onerror = function () {
      Module.velmoraFail('A file of the game could not be fetched.', 'velmora.js');
    };
    document.body.appendChild(script);
  }
  // Saves, stops writing and then lets the lock go (release), the note showing meanwhile.
  function handOver(release) {
    if (away.handedOver) return;
    away.handedOver = true;
    updateAway();
    if (Module.pauseMainLoop) Module.pauseMainLoop();
    byId('loading').hidden = true;
    byId('elsewhere').hidden = false;
    byId('play-here').disabled = false;
    var wait = function () {
      if (Module.velmoraDataIdle && Module.velmoraDataReady && !Module.velmoraDataIdle()) {
        setTimeout(wait, 50);
        return;
      }
      if (Module.velmoraStopWriting) Module.velmoraStopWriting();
      release();
    };
    wait();
  }
  // Holds the lock until this tab hands the profile over.
  function own() {
    return new Promise(function (release) {
      if (channel) {
        channel.onmessage = function (event) {
          if (event.data === 'take-over') handOver(release);
        };
      }
      startGame();
    });
  }
  // A lock taken from this tab (it did not answer in time): it stops at once.
  function lost(error) {
    if (!error || error.name !== 'AbortError' || granted) handOver(function () {});
  }
  // A waiting tab is in line for the lock: it starts by itself once the other tab lets go (closed,
  // or handed over at the player's word).
  var granted = false;
  var inLine = window.AbortController ? new AbortController() : null;
  function take() {
    granted = true;
    return own();
  }
  function waitElsewhere() {
    byId('loading').hidden = true;
    byId('elsewhere').hidden = false;
    progress.done = true;  // nothing is downloading while this tab waits
    navigator.locks.request(LOCK_NAME, inLine ? {signal: inLine.signal} : {}, take).catch(lost);
  }
  byId('play-here').addEventListener('click', function () {
    // This tab's game was handed over: the page starts afresh and reads the saved profile.
    if (away.handedOver) {
      location.reload();
      return;
    }
    byId('play-here').disabled = true;
    if (channel) channel.postMessage('take-over');
    setTimeout(function () {
      if (granted) return;
      // The place in line goes, or it would hold the lock again after this tab hands it over.
      if (inLine) inLine.abort();
      navigator.locks.request(LOCK_NAME, {steal: true}, take).catch(lost);
    }, TAKE_OVER_SECONDS * 1000);
  });
  if (navigator.locks) {
    navigator.locks.request(LOCK_NAME, {ifAvailable: true}, function (lock) {
      if (!lock) {
        waitElsewhere();
        return null;
      }
      return take();
    }).catch(lost);
  } else {
    startGame();
  }
})();
