// Runs inside the game's module before main(): the data folder /data lives in the browser's
// storage (IndexedDB). It is read back before the game starts and copied back after every
// batch of changes (the game asks through muzzleSyncData), when the page is hidden and when
// it closes. Copies that overlap are joined: one runs, and one more follows it.
//
// A copy is crash-consistent: the folder is read whole in one go between two frames (so the
// database and its WAL agree), and every changed file goes to the storage in one transaction,
// which the browser keeps whole or not at all. A tab killed during a copy reopens with the
// folder of the last copy that completed. Files are compared by their bytes, not their times.
var muzzleSync = {loaded: false, running: false, again: false, done: 0, holding: false, saved: {}};
var muzzleDataDir = '/data';

// Every directory and file below `root`, as the storage keeps them: path -> {timestamp, mode[, contents]}.
function muzzleReadFolder(root) {
  var entries = {};
  var dirs = [root];
  while (dirs.length) {
    var dir = dirs.pop();
    FS.readdir(dir).forEach(function (name) {
      if (name === '.' || name === '..') return;
      var path = dir + '/' + name;
      var stat = FS.stat(path);
      if (FS.isDir(stat.mode)) {
        entries[path] = {timestamp: stat.mtime, mode: stat.mode};
        dirs.push(path);
      } else if (FS.isFile(stat.mode)) {
        entries[path] = {timestamp: stat.mtime, mode: stat.mode, contents: FS.readFile(path)};
      }
    });
  }
  return entries;
}

function muzzleSameEntry(a, b) {
  if (!b || a.mode !== b.mode || !a.contents !== !b.contents) return false;
  if (!a.contents) return true;
  if (a.contents.length !== b.contents.length) return false;
  for (var i = 0; i < a.contents.length; i++) {
    if (a.contents[i] !== b.contents[i]) return false;
  }
  return true;
}

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir(muzzleDataDir);
  FS.mount(IDBFS, {}, muzzleDataDir);
  addRunDependency('muzzle-data');
  FS.syncfs(true, function (err) {
    if (err && Module['muzzleStorageError']) Module['muzzleStorageError'](err);
    // What was read back is what the storage holds: the next copy writes only what differs.
    // A folder that could not be read back is never copied over what the storage holds.
    if (!err) {
      muzzleSync.saved = muzzleReadFolder(muzzleDataDir);
      muzzleSync.loaded = true;
    }
    removeRunDependency('muzzle-data');
  });
});

function muzzleSyncEnded(err, folder) {
  muzzleSync.running = false;
  muzzleSync.holding = false;
  if (err) {
    if (Module['muzzleStorageError']) Module['muzzleStorageError'](err);
  } else {
    muzzleSync.saved = folder;
  }
  if (muzzleSync.again) {
    muzzleSync.again = false;
    Module['muzzleSyncData']();
  } else if (!err) {
    muzzleSync.done++;
  }
}

Module['muzzleSyncData'] = function () {
  if (!muzzleSync.loaded) return;
  if (muzzleSync.running) {
    muzzleSync.again = true;
    return;
  }
  muzzleSync.running = true;
  var stop = Module['muzzleSyncPause'];
  var folder;
  try {
    folder = muzzleReadFolder(muzzleDataDir);
  } catch (e) {
    return muzzleSyncEnded(e, muzzleSync.saved);
  }
  var steps = [];
  Object.keys(folder).sort().forEach(function (path) {  // directories before what they hold
    if (!muzzleSameEntry(folder[path], muzzleSync.saved[path])) {
      steps.push(function (store) { return store.put(folder[path], path); });
    }
  });
  Object.keys(muzzleSync.saved).sort().reverse().forEach(function (path) {  // files before their directories
    if (!(path in folder)) steps.push(function (store) { return store.delete(path); });
  });
  if (!steps.length) {
    muzzleSyncEnded(null, folder);
    return;
  }
  IDBFS.getDB(muzzleDataDir, function (err, db) {
    if (err) return muzzleSyncEnded(err, folder);
    var transaction;
    try {
      transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
    } catch (e) {
      return muzzleSyncEnded(e, folder);
    }
    var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
    var failed = null;
    transaction.oncomplete = function () { muzzleSyncEnded(null, folder); };
    transaction.onabort = function () {
      muzzleSyncEnded(failed || transaction.error || new Error('the copy to storage was abandoned'), folder);
    };
    var made = 0;
    var next = function () {
      // Tests stop a copy begun while muzzleSyncPause was set after that many files (all of
      // them at most), the transaction kept open by reads, to kill the tab there.
      if (stop && made >= Math.min(stop, steps.length)) {
        muzzleSync.holding = true;
        store.count().onsuccess = next;
        return;
      }
      muzzleSync.holding = false;
      if (made === steps.length) return;  // the transaction commits once nothing is pending
      var request = steps[made++](store);
      request.onsuccess = next;
      request.onerror = function (e) { failed = request.error; };
    };
    next();
  });
};

// True when every change the game made has reached the browser's storage.
Module['muzzleSynced'] = function () { return !muzzleSync.running && !muzzleSync.again; };
Module['muzzleSyncCount'] = function () { return muzzleSync.done; };
// True while a copy stopped by muzzleSyncPause holds its transaction open.
Module['muzzleSyncHolding'] = function () { return muzzleSync.holding; };

if (typeof window !== 'undefined') {
  window.addEventListener('pagehide', function () { Module['muzzleSyncData'](); });
  window.addEventListener('beforeunload', function () { Module['muzzleSyncData'](); });
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') Module['muzzleSyncData']();
  });
}
