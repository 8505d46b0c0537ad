// Runs before the program: the data folder lives in IndexedDB and is read back before main.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('ink-data');
  FS.syncfs(true, function (err) {
    if (err) console.warn('Reading the browser storage failed: ' + err);
    removeRunDependency('ink-data');
  });
});
Module.arguments = Module.arguments || ['--assets', '/assets', '--data-dir', '/data'];
