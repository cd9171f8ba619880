// A crash or an abort of the game puts a button into the page's error message that downloads the
// report as one file: the page's last log lines and the version as comment lines, then the run's
// replay, so that the file plays again as it is (velmora --replay FILE).
(function () {
  var LOG_LINES = 256;

  function twoDigits(n) { return (n < 10 ? '0' : '') + n; }
  function stamp(date) {
    return date.getFullYear() + twoDigits(date.getMonth() + 1) + twoDigits(date.getDate()) + '-' +
      twoDigits(date.getHours()) + twoDigits(date.getMinutes()) + twoDigits(date.getSeconds());
  }

  // The report's text; what stopped the game is the reason.
  Module.velmoraReportText = function (reason) {
    var lines = ['# velmora ' + (Module.velmoraVersion || 'unknown') + ' report: ' + reason,
                 '# browser: ' + navigator.userAgent];
    (Module.velmoraOutput || []).slice(-LOG_LINES).forEach(function (line) {
      lines.push('# log: ' + String(line).replace(/[\r\n]+/g, ' '));
    });
    var replay = '';
    try {
      // The file system lives in the page's script: it reads back after the game itself stopped.
      if (Module.velmoraReplayPath) replay = FS.readFile(Module.velmoraReplayPath, { encoding: 'utf8' });
    } catch (error) {
      lines.push('# the replay could not be read: ' + error);
    }
    return lines.join('\n') + '\n' + replay;
  };

  Module.velmoraDownloadReport = function (reason) {
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([Module.velmoraReportText(reason)], { type: 'text/plain' }));
    link.download = 'velmora-report-' + stamp(new Date()) + '.replay';
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
  };

  function offerDownload(reason) {
    if (document.getElementById('download-report')) return;
    var place = document.getElementById('failure-actions');
    if (!place && Module.setStatus) {
      // A page without an error message of its own says it on its status line.
      Module.setStatus('Something went wrong; reload the page.');
      place = document.getElementById('status');
    }
    if (!place) return;
    var button = document.createElement('button');
    button.id = 'download-report';
    button.type = 'button';
    button.textContent = 'Download report';
    button.addEventListener('click', function () { Module.velmoraDownloadReport(reason); });
    place.appendChild(button);
  }

  var previousAbort = Module.onAbort;
  Module.onAbort = function (what) {
    if (previousAbort) previousAbort(what);
    offerDownload('abort: ' + what);
  };
  window.addEventListener('error', function (event) { offerDownload('error: ' + event.message); });
})();
