// Runs before the program: the data folder lives in IndexedDB and is read back before main.
// Without IndexedDB, or with storage refused, the game plays from memory and the page says so.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  var idb = null;
  try { idb = window.indexedDB; } catch (e) {}
  if (!idb) {
    console.warn('No browser storage: progress lives in memory only');
    if (Module.inkStorageLost) Module.inkStorageLost();
    return;
  }
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('ink-data');
  FS.syncfs(true, function (err) {
    if (err) {
      console.warn('Reading the browser storage failed: ' + err);
      if (Module.inkStorageLost) Module.inkStorageLost();
    }
    removeRunDependency('ink-data');
  });
});
Module.arguments = Module.arguments || ['--assets', '/assets', '--data-dir', '/data'];
