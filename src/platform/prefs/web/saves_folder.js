// Linked before the game's code (--pre-js): before main runs, the folder that holds the
// progress store is made IndexedDB's and loaded from it, and the page claims the store
// against other tabs. The folder is XDG_DATA_HOME, so the game's own default path
// (XDG_DATA_HOME/outpost/prefs.sqlite) lies in it. web/idb_sync.cpp copies it back after each
// commit; Module.outpostPrefsSyncs counts those copies.
(function () {
  var folder = '/saves';
  // How long a new page waits for the store's claim: a reloaded page's predecessor lets go
  // of it as it unloads, which may be a moment after the new one asks.
  var claimWaitMs = 3000;
  var syncs = { started: 0, finished: 0, failed: 0 };
  Module['outpostPrefsSyncs'] = syncs;
  Module['outpostPrefsClaim'] = '';

  function describe(err) {
    return String((err && (err.message || err.name)) || err);
  }

  // One page at a time on the store, as one process at a time natively: a second tab would
  // load the same progress and each would overwrite the other's. The claim lasts as long as
  // the page (Web Locks let go of it when the page goes, however it goes).
  function claimStore(done) {
    if (typeof navigator === 'undefined' || !navigator.locks) {
      done();
      return;
    }
    var settled = false;
    var timer = setTimeout(function () {
      if (settled) return;
      settled = true;
      Module['outpostPrefsClaim'] = 'is in use by another running copy of the game';
      done();
    }, claimWaitMs);
    navigator.locks.request('outpost-prefs', function () {
      if (settled) return undefined; // refused meanwhile: let it go at once
      settled = true;
      clearTimeout(timer);
      done();
      return new Promise(function () {});
    });
  }

  if (!Module['preRun']) Module['preRun'] = [];
  if (typeof Module['preRun'] === 'function') Module['preRun'] = [Module['preRun']];
  Module['preRun'].push(function () {
    ENV['XDG_DATA_HOME'] = folder;
    FS.mkdir(folder);
    // A host without IndexedDB (node, running the bundle headless) keeps the store in memory
    // for the run: mounting IDBFS there would abort before main.
    if (typeof indexedDB === 'undefined') {
      console.log('progress is kept for this run only: this host has no IndexedDB');
      return;
    }
    FS.mount(IDBFS, {}, folder);
    addRunDependency('outpost-saves');
    var left = 2;
    function ready() {
      if (--left === 0) removeRunDependency('outpost-saves');
    }
    claimStore(ready);
    FS.syncfs(true, function (err) {
      // The store is then refused as unreadable rather than started afresh over progress
      // that is only out of reach.
      if (err && !Module['outpostPrefsClaim']) {
        Module['outpostPrefsClaim'] = "cannot be read from the browser's storage (" + describe(err) + ')';
      }
      ready();
    });
  });

  // Closing the page while a commit is still on its way to IndexedDB would lose it: the
  // browser asks the player first.
  if (typeof window !== 'undefined') {
    window.addEventListener('beforeunload', function (event) {
      if (syncs.started === syncs.finished) return;
      event.preventDefault();
      event.returnValue = '';
    });
  }
})();
