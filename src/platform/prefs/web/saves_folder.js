// Linked before the game's code (--pre-js): before main runs, the folder that holds the
// progress store is made IndexedDB's and loaded from it, and the page claims the store
// against other tabs. The folder is XDG_DATA_HOME, so the game's own default path
// (XDG_DATA_HOME/outpost/prefs.sqlite) lies in it. web/idb_sync.cpp copies it back after each
// commit; Module.outpostPrefsSyncs counts those copies (and says why the last one failed,
// while it stays failed).
(function () {
  var folder = '/saves';
  // How long a new page waits for the store's claim: a reloaded page's predecessor lets go
  // of it as it unloads, which may be a moment after the new one asks.
  var claimWaitMs = 3000;
  // The largest record loaded into the folder: the store is a few pages of 4 KiB.
  var recordCap = 64 * 1024 * 1024;
  var syncs = { started: 0, finished: 0, failed: 0, failing: '' };
  Module['outpostPrefsSyncs'] = syncs;
  Module['outpostPrefsClaim'] = '';
  // Why nothing saved outlasts the page, when nothing does (no IndexedDB).
  Module['outpostPrefsVolatile'] = '';

  function describe(err) {
    return String((err && (err.message || err.name)) || err);
  }

  // A record the game's folder may hold: the folder itself or a file or folder below it,
  // each part of plain letters, digits, '.', '_' and '-' (never '.' or '..'). IDBFS would
  // write any key of its database into the file system: '/saves/../tools/...' or '/tmp/...'
  // over the game's own files.
  function isSaveName(key) {
    if (key === folder) return true;
    if (typeof key !== 'string' || key.indexOf(folder + '/') !== 0) return false;
    return key.slice(folder.length + 1).split('/').every(function (part) {
      return /^[A-Za-z0-9._-]{1,255}$/.test(part) && part !== '.' && part !== '..';
    });
  }

  // IDBFS as emscripten 3.1 has it, made safe for the saves: records named outside the folder
  // are neither loaded nor removed; a record larger than a store could be is refused; and a
  // database that does not open, or a write that fails, ends the load or the copy with the
  // browser's reason (its own handlers pass no error on, and an aborted transaction never
  // called back: a refused write left the copy running, and the game waiting, forever).
  function guardStorage() {
    IDBFS.getDB = function (name, callback) {
      if (IDBFS.dbs[name]) return callback(null, IDBFS.dbs[name]);
      var req;
      try {
        req = IDBFS.indexedDB().open(name, IDBFS.DB_VERSION);
      } catch (e) {
        return callback(e);
      }
      if (!req) return callback(new Error('IndexedDB did not open'));
      req.onupgradeneeded = function (e) {
        var db = e.target.result, transaction = e.target.transaction;
        var files = db.objectStoreNames.contains(IDBFS.DB_STORE_NAME)
          ? transaction.objectStore(IDBFS.DB_STORE_NAME) : db.createObjectStore(IDBFS.DB_STORE_NAME);
        if (!files.indexNames.contains('timestamp')) files.createIndex('timestamp', 'timestamp', { unique: false });
      };
      req.onsuccess = function () {
        IDBFS.dbs[name] = req.result;
        callback(null, req.result);
      };
      req.onerror = function (e) {
        callback(req.error || new Error('IndexedDB did not open'));
        if (e && e.preventDefault) e.preventDefault();
      };
    };
    var getRemoteSet = IDBFS.getRemoteSet;
    IDBFS.getRemoteSet = function (mount, callback) {
      getRemoteSet(mount, function (err, remote) {
        if (err || !remote) return callback(err || new Error("the browser's storage could not be listed"));
        Object.keys(remote.entries).forEach(function (key) {
          if (isSaveName(key)) return;
          delete remote.entries[key];
          console.warn('page: the record ' + JSON.stringify(key) + " in the browser's storage is not a save; it is left alone");
        });
        callback(null, remote);
      });
    };
    var loadRemoteEntry = IDBFS.loadRemoteEntry;
    IDBFS.loadRemoteEntry = function (store, path, callback) {
      loadRemoteEntry(store, path, function (err, entry) {
        if (err || !entry) return callback(err || new Error('the record ' + path + ' cannot be read'));
        var size = entry.contents ? entry.contents.length : 0;
        if (size > recordCap) {
          return callback(new Error('the record ' + path + ' is ' + size + ' bytes, more than the ' + recordCap + ' a save may be'));
        }
        callback(null, entry);
      });
    };
    IDBFS.reconcile = function (src, dst, callback) {
      var create = Object.keys(src.entries).filter(function (key) {
        var e = src.entries[key], e2 = dst.entries[key];
        return !e2 || e.timestamp.getTime() !== e2.timestamp.getTime();
      });
      var remove = Object.keys(dst.entries).filter(function (key) { return !src.entries[key]; });
      if (!create.length && !remove.length) return callback(null);
      var ended = false;
      function done(err) {
        if (ended) return;
        ended = true;
        callback(err);
      }
      var db = src.type === 'remote' ? src.db : dst.db;
      var transaction;
      try {
        transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      } catch (e) {
        return done(e);
      }
      var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
      function failed(err) {
        if (!err) return;
        done(err);
        try { transaction.abort(); } catch (e) { /* already ended */ }
      }
      transaction.onerror = function (e) {
        failed((e.target && e.target.error) || transaction.error || new Error('the write failed'));
        e.preventDefault();
      };
      transaction.onabort = function () {
        done(transaction.error || new Error('the browser ended the write'));
      };
      transaction.oncomplete = function () { done(null); };
      create.sort().forEach(function (path) {
        if (dst.type === 'local') {
          IDBFS.loadRemoteEntry(store, path, function (err, entry) {
            if (err) return failed(err);
            IDBFS.storeLocalEntry(path, entry, failed);
          });
        } else {
          IDBFS.loadLocalEntry(path, function (err, entry) {
            if (err) return failed(err);
            IDBFS.storeRemoteEntry(store, path, entry, failed);
          });
        }
      });
      remove.sort().reverse().forEach(function (path) {
        if (dst.type === 'local') IDBFS.removeLocalEntry(path, failed);
        else IDBFS.removeRemoteEntry(store, path, failed);
      });
    };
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
    // A host without IndexedDB (node, running the bundle headless, or a browser that gives
    // the page no storage) keeps the store in memory for the run: mounting IDBFS there would
    // abort before main. The game says so on screen.
    if (typeof indexedDB === 'undefined' || !indexedDB) {
      Module['outpostPrefsVolatile'] = 'this browser gives the page no storage to keep it in; it lasts while this page is open';
      console.log('progress is kept for this run only: this host has no IndexedDB');
      return;
    }
    guardStorage();
    FS.mount(IDBFS, {}, folder);
    addRunDependency('outpost-saves');
    var left = 2;
    function ready() {
      if (--left === 0) removeRunDependency('outpost-saves');
    }
    // A game that keeps its progress in memory leaves the store to any other tab.
    if ((Module['arguments'] || []).indexOf('--memory-prefs') >= 0) ready();
    else claimStore(ready);
    FS.syncfs(true, function (err) {
      // The store is then refused as unreadable rather than started afresh over progress
      // that is only out of reach.
      if (err && !Module['outpostPrefsClaim']) {
        Module['outpostPrefsClaim'] = "cannot be read from the browser's storage (" + describe(err) + ')';
      }
      ready();
    });
  });

  // Closing the page while a commit is still on its way to IndexedDB, or while the copies
  // fail, or while nothing can be kept at all, would lose progress: the browser asks first.
  if (typeof window !== 'undefined') {
    window.addEventListener('beforeunload', function (event) {
      var unkept = syncs.started !== syncs.finished || syncs.failing ||
        (Module['outpostPrefsVolatile'] && syncs.started > 0);
      if (!unkept) return;
      event.preventDefault();
      event.returnValue = '';
    });
  }
})();
