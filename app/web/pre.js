// Runs inside korvane.js before the game starts. The data folder (/data) lives in the browser's IndexedDB:
// it is read back before the game's first frame, and written out after each save of the game.
(function () {
  if (typeof Module.preRun === 'function') Module.preRun = [Module.preRun];
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    // For scripts that play the page: the log line of what a tap can reach, as KORVANE_SCREEN_REPORT gives.
    if (new URLSearchParams(location.search).get('report') === '1') ENV.KORVANE_SCREEN_REPORT = '1';
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    addRunDependency('korvane-data');
    FS.syncfs(true, function (error) {
      if (error) console.warn('korvane: the saved progress could not be read: ' + error);
      removeRunDependency('korvane-data');
    });
  });

  // The site's own PlatformServices.json, beside the page, configures the hosted services without a
  // rebuild; the game lays it over the packaged one. Asked afresh each time, so an edit takes effect at
  // the next load.
  Module.preRun.push(function () {
    FS.mkdir('/site');
    addRunDependency('korvane-site-services');
    fetch('PlatformServices.json', { cache: 'no-cache' })
      .then(function (answer) { return answer.ok ? answer.text() : null; })
      .catch(function () { return null; })
      .then(function (text) {
        if (text !== null) FS.writeFile('/site/PlatformServices.json', text);
        removeRunDependency('korvane-site-services');
      });
  });

  // One write-out at a time; a save during one is written by another right after it.
  var writing = false;
  var again = false;
  Module.korvaneSyncData = function () {
    if (writing) {
      again = true;
      return;
    }
    writing = true;
    FS.syncfs(false, function (error) {
      writing = false;
      if (error) console.error('korvane: the progress could not be stored: ' + error);
      if (again) {
        again = false;
        Module.korvaneSyncData();
      }
    });
  };
})();
