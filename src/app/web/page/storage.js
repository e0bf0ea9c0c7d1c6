// Files that outlive the tab: everything under /persist is kept in the browser's IndexedDB, one
// record per file, and loaded back into the in-memory file system before the game starts. The
// game writes a file whole and renames it into place; that rename sends the finished file here
// (WebFileIo), and each put is its own transaction, so the store holds the last completed save.
// Storage that can not be opened (private mode, blocked) leaves the game on its defaults, said
// once in the log by the game; a write that fails (a full disk) is said once here.
Module.zavrinStorage = (function () {
  var DATABASE = 'zavrin';
  var STORE = 'files';
  var db = null;
  var problem = '';
  var warned = false;

  function name(error) {
    return (error && (error.name || error.message)) || String(error);
  }
  function warnOnce(what, error) {
    if (warned) return;
    warned = true;
    console.warn('[warning] This browser did not keep ' + what + ' (' + name(error) +
                 '): the game goes on, and the change lasts for this visit only.');
  }
  function write(path, value) {
    var parts = path.split('/');
    var folder = '';
    for (var i = 1; i < parts.length - 1; ++i) {
      folder += '/' + parts[i];
      try { FS.mkdir(folder); } catch (e) { /* already there */ }
    }
    // A record that is not bytes is written as text: the game then finds it corrupt.
    FS.writeFile(path, value instanceof Uint8Array ? value :
                       value instanceof ArrayBuffer ? new Uint8Array(value) : String(value));
  }

  return {
    problem: function () { return problem; },
    load: function (done) {
      var finished = false;
      function finish(why) {
        if (finished) return;
        finished = true;
        if (why) problem = why;
        done();
      }
      var request;
      try {
        request = indexedDB.open(DATABASE, 1);
      } catch (e) {
        finish('IndexedDB: ' + name(e));
        return;
      }
      request.onupgradeneeded = function () { request.result.createObjectStore(STORE); };
      request.onerror = function () { finish('IndexedDB: ' + name(request.error)); };
      request.onblocked = function () { finish('IndexedDB: blocked'); };
      request.onsuccess = function () {
        try {
          var opened = request.result;
          var tx = opened.transaction(STORE, 'readonly');
          var cursor = tx.objectStore(STORE).openCursor();
          cursor.onsuccess = function () {
            var at = cursor.result;
            if (!at) return;
            if (typeof at.key === 'string' && at.key.indexOf('/persist/') === 0) write(at.key, at.value);
            at.continue();
          };
          tx.oncomplete = function () {
            db = opened;
            finish('');
          };
          tx.onerror = tx.onabort = function () { finish('IndexedDB: ' + name(tx.error)); };
        } catch (e) {
          finish('IndexedDB: ' + name(e));
        }
      };
    },
    /// Puts whose transaction has completed: on the disk, as far as the browser tells.
    saved: 0,
    put: function (path, bytes) {
      if (!db) return;
      var self = this;
      try {
        // Strict durability: the browser flushes the write before it reports it complete.
        var tx = db.transaction(STORE, 'readwrite', { durability: 'strict' });
        tx.objectStore(STORE).put(bytes, path);
        tx.oncomplete = function () { self.saved += 1; };
        tx.onabort = function () { warnOnce(path, tx.error); };
      } catch (e) {
        warnOnce(path, e);
      }
    },
    remove: function (path) {
      if (!db) return;
      try {
        db.transaction(STORE, 'readwrite', { durability: 'strict' }).objectStore(STORE).delete(path);
      } catch (e) {
        warnOnce(path, e);
      }
    },
  };
})();

Module.preRun = [].concat(Module.preRun || []);
Module.preRun.push(function () {
  addRunDependency('zavrin-storage');
  try { FS.mkdir('/persist'); } catch (e) { /* already there */ }
  Module.zavrinStorage.load(function () { removeRunDependency('zavrin-storage'); });
});
