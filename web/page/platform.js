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

Module.canvas = document.getElementById('canvas');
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
  Module.velmoraKeepData = function () {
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
        Module.velmoraKeepData();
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

Module.velmoraEnded = function () {
  var ended = document.getElementById('ended');
  if (ended) ended.hidden = false;
};
