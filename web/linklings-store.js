// Runs inside the game's module, after linklings-pre.js. Saved progress shared by the game's
// pages (tabs) in one browser: each page has its own copy of the store file, read from IndexedDB
// when it starts, and writes it back after every save. Two pages write one IndexedDB, so each
// write-back holds the browser's lock for the store (navigator.locks) and first merges in what
// another page wrote there since this one last read or wrote it; the game merges by what each key
// means (the better result, every unlock, this page's own settings). No page's save drops another
// page's progress, and files another page keeps there (a backup of a damaged store) stay.
(function () {
  var MOUNT = '/libsdl';
  var OTHER = '/tmp/linklings-store-other';
  var SHARED = '/tmp/linklings-store-shared';
  var path = ''; // the store file; empty while unknown or where progress is not kept
  var shared = null; // its bytes as this page last read them from, or wrote them to, IndexedDB
  var writing = false;
  var again = false;
  Module.linklingsWrites = 0; // completed write-backs, for the page and its test
  Module.linklingsMerges = 0; // write-backs that merged in another page's progress

  function readLocal(file) {
    try {
      return FS.readFile(file);
    } catch (e) {
      return null;
    }
  }

  function writeLocal(file, bytes) {
    try {
      if (bytes) FS.writeFile(file, bytes);
      else FS.unlink(file);
    } catch (e) {}
  }

  function same(a, b) {
    if (!a || !b) return a === b;
    if (a.length !== b.length) return false;
    for (var i = 0; i < a.length; i++) if (a[i] !== b[i]) return false;
    return true;
  }

  // main_web.cpp calls this once the game has read its store.
  Module.linklingsStoreOpened = function () {
    path = UTF8ToString(Module._linklings_store_path());
    shared = path ? readLocal(path) : null;
  };

  function withStore(mode, work, callback) {
    IDBFS.getDB(MOUNT, function (err, db) {
      if (err) return callback(err);
      var transaction = db.transaction([IDBFS.DB_STORE_NAME], mode);
      work(transaction.objectStore(IDBFS.DB_STORE_NAME), callback);
    });
  }

  // IndexedDB's copy of the store file, or null when there is none.
  function remoteCopy(callback) {
    withStore('readonly', function (store, done) {
      IDBFS.loadRemoteEntry(store, path, function (err, entry) {
        if (err) return done(err);
        done(null, entry && entry.contents ? new Uint8Array(entry.contents) : null);
      });
    }, callback);
  }

  // Writing back makes IndexedDB hold what this page holds, and would remove what only another
  // page wrote there: those files are taken in first.
  function takeInOthersFiles(callback) {
    IDBFS.getRemoteSet(FS.lookupPath(MOUNT).node.mount, function (err, remote) {
      if (err) return callback(err);
      var missing = Object.keys(remote.entries).filter(function (p) {
        return !FS.analyzePath(p).exists;
      });
      if (!missing.length) return callback(null);
      withStore('readonly', function (store, done) {
        var left = missing.length;
        missing.sort().forEach(function (p) {
          IDBFS.loadRemoteEntry(store, p, function (err, entry) {
            if (!err && entry) IDBFS.storeLocalEntry(p, entry, function () {});
            if (--left === 0) done(null);
          });
        });
      }, callback);
    });
  }

  function mergeIn(remote) {
    writeLocal(OTHER, remote);
    writeLocal(SHARED, shared);
    Module.ccall('linklings_store_merge', 'number', ['string', 'string'], [OTHER, SHARED]);
    writeLocal(OTHER, null);
    writeLocal(SHARED, null);
    Module.linklingsMerges++;
  }

  function writeBack(done) {
    remoteCopy(function (err, remote) {
      if (err) return done(err);
      if (remote && !same(remote, shared)) mergeIn(remote);
      takeInOthersFiles(function (err) {
        if (err) return done(err);
        var mine = readLocal(path);
        FS.syncfs(false, function (err) {
          if (!err) shared = mine;
          done(err);
        });
      });
    });
  }

  // One page at a time reads, merges and writes; a browser without the lock still merges.
  function whileLocked(work, callback) {
    if (!(navigator.locks && navigator.locks.request)) return work(callback);
    var result = null;
    navigator.locks
      .request('linklings-store', function () {
        return new Promise(function (resolve) {
          work(function (err) {
            result = err || null;
            resolve();
          });
        });
      })
      .then(
        function () {
          callback(result);
        },
        function (err) {
          callback(err);
        }
      );
  }

  // One write-back at a time; a save during one is written by the next.
  Module.linklingsWriteBack = function () {
    if (!linklingsSavesKept || !path) return;
    if (writing) {
      again = true;
      return;
    }
    writing = true;
    whileLocked(writeBack, function (err) {
      writing = false;
      if (err) {
        Module.linklingsSavesLost && Module.linklingsSavesLost(String(err));
      } else {
        Module.linklingsWrites++;
      }
      if (again) {
        again = false;
        Module.linklingsWriteBack();
      }
    });
  };
})();
