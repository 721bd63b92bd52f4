// Runs inside the game's module before main(): the data folder /data lives in the browser's
// storage (IndexedDB). It is read back before the game starts and copied back after every
// batch of changes (the game asks through muzzleSyncData), when the page is hidden and when
// it closes. Copies that overlap are joined: one runs, and one more follows it.
var muzzleSync = {running: false, again: false, done: 0};

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('muzzle-data');
  FS.syncfs(true, function (err) {
    if (err && Module['muzzleStorageError']) Module['muzzleStorageError'](err);
    removeRunDependency('muzzle-data');
  });
});

Module['muzzleSyncData'] = function () {
  if (muzzleSync.running) {
    muzzleSync.again = true;
    return;
  }
  muzzleSync.running = true;
  FS.syncfs(false, function (err) {
    muzzleSync.running = false;
    if (err && Module['muzzleStorageError']) Module['muzzleStorageError'](err);
    if (muzzleSync.again) {
      muzzleSync.again = false;
      Module['muzzleSyncData']();
    } else {
      muzzleSync.done++;
    }
  });
};

// True when every change the game made has reached the browser's storage.
Module['muzzleSynced'] = function () { return !muzzleSync.running && !muzzleSync.again; };
Module['muzzleSyncCount'] = function () { return muzzleSync.done; };

if (typeof window !== 'undefined') {
  window.addEventListener('pagehide', function () { Module['muzzleSyncData'](); });
  window.addEventListener('beforeunload', function () { Module['muzzleSyncData'](); });
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') Module['muzzleSyncData']();
  });
}
