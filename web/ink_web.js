// Browser-side helpers linked into the program (Emscripten JS library).
mergeInto(LibraryManager.library, {

  // Copies the data folder into IndexedDB. IDBFS writes the whole difference in one transaction,
  // so a page closed mid-sync keeps the previous state; syncs never overlap.
  ink_web_persist__deps: ['$FS', '$IDBFS'],
  ink_web_persist: function () {
    var state = Module.inkPersist || (Module.inkPersist = { running: false, again: false, count: 0 });
    if (state.running) { state.again = true; return; }
    state.running = true;
    FS.syncfs(false, function (err) {
      state.running = false;
      if (err) {
        console.warn('Saving to the browser storage failed: ' + err);
        if (Module.inkStorageLost) Module.inkStorageLost();
      } else state.count++;
      if (state.again) { state.again = false; _ink_web_persist(); }
    });
  },
  // The frame time of the game's own work, for the page's measurement. Its dependencies are
  // helpers SDL's Web Audio code calls from inline scripts (the first resumes the audio context
  // on the first touch, click or key); something linked must name them.
  ink_web_frame_done__deps: ['$autoResumeAudioContext', '$dynCall'],
  // The first frame the player sees: the page takes its loading card away.
  ink_web_first_frame: function () {
    Module.inkFirstFrameMs = performance.now();
    if (Module.inkFirstFrame) Module.inkFirstFrame();
  },
  // A problem the game cannot play past, in words on the page.
  ink_web_problem: function (text) {
    text = UTF8ToString(text);
    if (Module.inkProblem) Module.inkProblem(text);
  },
  ink_web_frame_done: function (ms) {
    var s = Module.inkFrames || (Module.inkFrames = { count: 0, total: 0, max: 0, first: 0 });
    if (s.count === 0) s.first = performance.now();
    s.count++;
    s.total += ms;
    if (ms > s.max) s.max = ms;
  },
});
