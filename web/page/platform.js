// The game's side of the page, run before it starts: the command line from the address, the data
// folder loaded from IndexedDB before main and written back after saves (page.js also asks on hiding
// and on closing), and the game's output kept for whoever watches the page.
Module.velmoraOutput = Module.velmoraOutput || [];
Module.print = function (line) {
  Module.velmoraOutput.push(line);
  console.log(line);
};
Module.printErr = function (line) {
  Module.velmoraOutput.push(line);
  console.warn(line);
};

// ?level=3&autoplay&seed=7 runs as --level 3 --autoplay --seed 7.
Module.arguments = [];
new URLSearchParams(location.search).forEach(function (value, key) {
  Module.arguments.push('--' + key);
  if (value !== '') Module.arguments.push(value);
});

// Unless the address chooses, WebGL draws where a graphics card runs it; where WebGL itself is drawn
// by the processor (a software rasteriser, as in a headless browser), the game's own software
// renderer is about twice as fast.
if (Module.arguments.indexOf('--renderer') < 0) {
  var probe = document.createElement('canvas').getContext('webgl');
  var glName = '';
  if (probe) {
    var info = probe.getExtension('WEBGL_debug_renderer_info');
    glName = String(probe.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : probe.RENDERER));
    var lose = probe.getExtension('WEBGL_lose_context');
    if (lose) lose.loseContext();
  }
  var softwareGl = !probe || /swiftshader|llvmpipe|softpipe|software/i.test(glName);
  Module.arguments.push('--renderer', softwareGl ? 'software' : 'opengl');
}

// The canvas has as many pixels as the screen shows (the window asks for high density), up to
// two a CSS pixel: at three a phone has 2.25 times the pixels it has at two, for art drawn for
// 1920 points, and the game's own software renderer cannot keep 60 frames a second at that size.
(function () {
  var MAX_PIXEL_RATIO = 2;
  var screenRatio = Object.getOwnPropertyDescriptor(window, 'devicePixelRatio') ||
    Object.getOwnPropertyDescriptor(Object.getPrototypeOf(window), 'devicePixelRatio');
  var read = function () {
    return screenRatio && screenRatio.get ? screenRatio.get.call(window) : 1;
  };
  Object.defineProperty(window, 'devicePixelRatio', {
    configurable: true,
    get: function () {
      return Math.min(MAX_PIXEL_RATIO, read() || 1);
    },
  });
})();

Module.canvas = document.getElementById('canvas');

// The asset pack comes in packs (packs/packs.json lists them): the start pack before main, the
// early ones once the game starts, the others as the game asks for their files; a level started from the address needs them all first.
// The first ones are fetched at once, beside the game's binary; they are written once the file
// system is there.
(function () {
  var index = null;
  var byName = {};  // a file's path in the pack and its bare name → its pack
  var downloads = {};  // pack → the promise of its checked bytes
  var written = {};  // pack → the promise of its files being written
  var directLevel = Module.arguments.indexOf('--level') >= 0;

  function hex(digest) {
    return Array.from(new Uint8Array(digest), function (b) { return b.toString(16).padStart(2, '0'); }).join('');
  }
  // The pack's bytes, refused when their size or digest is not the one listed.
  function download(name) {
    var pack = index.packs[name];
    if (!downloads[name]) {
      downloads[name] = Module.velmoraFetchCounted('packs/' + pack.file).then(function (bytes) {
        if (bytes.length !== pack.size) throw new Error(pack.file + ': ' + bytes.length + ' bytes of ' + pack.size);
        if (!crypto.subtle) return bytes;
        return crypto.subtle.digest('SHA-256', bytes).then(function (digest) {
          if (hex(digest) !== pack.sha256) throw new Error(pack.file + ' is damaged');
          return bytes;
        });
      });
    }
    return downloads[name];
  }
  // Resolves once the game has shown level select (or a level).
  var selectShown = new Promise(function (resolve) {
    var timer = setInterval(function () {
      var screen = Module.calledRun && Module._velmora_screen ? UTF8ToString(Module._velmora_screen()) : '';
      if (screen !== 'select_level' && screen !== 'game') return;
      clearInterval(timer);
      resolve();
    }, 250);
  });
  function fetchPack(name) {
    if (!written[name]) {
      var waits = !directLevel && (index.after_select || []).indexOf(name) >= 0;
      var after = waits ? selectShown : Promise.resolve();
      written[name] = after.then(function () { return download(name); }).then(function (bytes) {
        index.packs[name].files.forEach(function (file) {
          var path = '/assets/' + file[0];
          FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
          FS.writeFile(path, bytes.subarray(file[1], file[1] + file[2]));
        });
        index.packs[name].here = true;
      });
    }
    return written[name];
  }
  function failed(error) {
    var text = String(error && error.message ? error.message : error);
    var damaged = / is damaged|bytes of /.test(text);
    Module.velmoraFail(damaged ? 'A file of the game is missing or damaged.' : 'A file of the game could not be fetched.', text);
  }

  var indexed = fetch('packs/packs.json').then(function (response) {
    if (!response.ok) throw new Error('packs/packs.json: ' + response.status + ' ' + response.statusText);
    return response.json();
  }).then(function (packs) {
    index = packs;
    Object.keys(index.packs).forEach(function (name) {
      index.packs[name].files.forEach(function (file) {
        byName[file[0]] = name;
        byName[file[0].substring(file[0].lastIndexOf('/') + 1)] = name;
      });
    });
    var first = directLevel ? Object.keys(index.packs) : [index.start];
    first.forEach(download);
    return first;
  });
  indexed.catch(failed);

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    addRunDependency('velmora-packs');
    indexed.then(function (first) { return Promise.all(first.map(fetchPack)); }).then(function () {
      removeRunDependency('velmora-packs');
    }, failed);
  });

  // Called by the engine at start: it learns which files are still to come.
  Module.listComingAppFiles = function () {
    // Level select's pack comes while the loading screen and the daily gift play; asked for once
    // the game starts, it does not share the line with the binary and the start pack.
    (index.early || []).forEach(download);
    Object.keys(index.packs).forEach(function (name) {
      var pack = index.packs[name];
      if (pack.here) return;
      pack.files.forEach(function (file) { Module.ccall('app_coming_file', null, ['string'], [file[0]]); });
    });
  };
  // The engine asks for files (one name a line); answers once all of their packs are written.
  Module.fetchAppFiles = function (lines, id) {
    var needed = {};
    lines.split('\n').forEach(function (name) {
      if (name && byName[name]) needed[byName[name]] = true;
    });
    Promise.all(Object.keys(needed).map(fetchPack)).then(function () {
      Module._app_files_arrived(id);
    }, failed);
  };
})();

// The data folder: read from IndexedDB before main, written back after saves.
Module.velmoraDataReady = false;
Module.velmoraDataWrites = 0;
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('velmora-data');
  FS.syncfs(true, function (error) {
    if (error) console.warn('velmora: the saved data could not be read (' + error + '); starting afresh');
    Module.velmoraDataReady = true;
    removeRunDependency('velmora-data');
  });
});

// One write to IndexedDB at a time; asks made meanwhile are folded into one more.
(function () {
  var writing = false;
  var again = false;
  var stopped = false;
  Module.keepAppData = function () {
    if (!Module.velmoraDataReady || stopped) return;
    if (writing) {
      again = true;
      return;
    }
    writing = true;
    FS.syncfs(false, function (error) {
      writing = false;
      if (error) console.warn('velmora: the data could not be saved (' + error + ')');
      else Module.velmoraDataWrites++;
      if (again) {
        again = false;
        Module.keepAppData();
      }
    });
  };
  // The profile has been handed to another tab: nothing more is written from this one.
  Module.velmoraStopWriting = function () {
    stopped = true;
  };
  Module.velmoraDataIdle = function () {
    return Module.velmoraDataReady && !writing && !again;
  };
})();

Module.onAppEnded = function () {
  var ended = document.getElementById('ended');
  if (ended) ended.hidden = false;
};
