// Files that outlive the tab: everything under /persist is kept in the browser's IndexedDB, one
// record per file, and loaded back into the in-memory file system before the game starts. The
// game writes a file whole and renames it into place; that rename sends the finished file here
// (WebFileIo), and each put is its own transaction, so the store holds the last completed save.
// A put completes a little later, and a tab closed or reloaded before then takes it along: the
// game has already counted the file as saved. So each put is first written to a journal in
// localStorage (synchronous, and kept by the browser through a reload or a closed tab) and
// struck from it once the put completes; the next start takes a journal entry newer than the
// stored record and stores it (unless another tab of the game is open: the entry is that tab's
// save in flight). Every record has its save number beside it, so an old journal entry never
// wins over a later completed save.
// Storage that can not be opened (private mode, blocked) leaves the game on its defaults, said
// once in the log by the game; a write that fails (a full disk) is said once here.
Module.zavrinStorage = (function () {
  var DATABASE = 'zavrin';
  var STORE = 'files';
  var NUMBER = '#save:';            // + path: the save number of that file's record
  var JOURNAL = 'zavrin-journal:';  // + path, in localStorage: {save, text} of a put in flight
  var db = null;
  var problem = '';
  var warned = false;
  var lastSave = 0;  // the highest save number seen or given out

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

  // Bytes as a string of char codes 0-255, which localStorage keeps as they are.
  function toText(bytes) {
    var text = '';
    for (var i = 0; i < bytes.length; i += 8192) {
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
    }
    return text;
  }
  function fromText(text) {
    var bytes = new Uint8Array(text.length);
    for (var i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    return bytes;
  }
  // The journal is a safety net: where localStorage is missing or full, puts go on without it.
  function journal(path, entry) {
    try {
      if (entry) localStorage.setItem(JOURNAL + path, JSON.stringify(entry));
      else localStorage.removeItem(JOURNAL + path);
    } catch (e) { /* no journal */ }
  }
  function strike(path, save) {
    try {
      var entry = JSON.parse(localStorage.getItem(JOURNAL + path) || 'null');
      if (entry && entry.save === save) journal(path, null);
    } catch (e) { /* no journal */ }
  }
  // Journal entries newer than the stored records, after those were loaded: [[path, bytes]].
  function newerInJournal(saves) {
    var newer = [];
    try {
      for (var i = localStorage.length - 1; i >= 0; --i) {
        var key = localStorage.key(i);
        if (!key || key.indexOf(JOURNAL + '/persist/') !== 0) continue;
        var path = key.slice(JOURNAL.length);
        var entry = JSON.parse(localStorage.getItem(key));
        lastSave = Math.max(lastSave, entry.save);
        if (entry.save > (saves[path] || 0)) newer.push([path, fromText(entry.text)]);
        else journal(path, null);
      }
    } catch (e) { /* no journal */ }
    return newer;
  }

  var storage = {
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
          var saves = {};
          cursor.onsuccess = function () {
            var at = cursor.result;
            if (!at) return;
            if (typeof at.key === 'string' && at.key.indexOf('/persist/') === 0) write(at.key, at.value);
            if (typeof at.key === 'string' && at.key.indexOf(NUMBER) === 0 && typeof at.value === 'number') {
              saves[at.key.slice(NUMBER.length)] = at.value;
              lastSave = Math.max(lastSave, at.value);
            }
            at.continue();
          };
          tx.oncomplete = function () {
            db = opened;
            // A tab of the game that is open holds its files' locks, and its journal entries are
            // its own saves still in flight: this tab reads them, but leaves storing them to it.
            Module.zavrinLocks.heldElsewhere(function (elsewhere) {
              newerInJournal(saves).forEach(function (newer) {
                write(newer[0], newer[1]);
                if (!elsewhere) storage.put(newer[0], newer[1]);
              });
              finish('');
            });
          };
          tx.onerror = tx.onabort = function () { finish('IndexedDB: ' + name(tx.error)); };
        } catch (e) {
          finish('IndexedDB: ' + name(e));
        }
      };
    },
    /// Puts not yet complete: 0 once every save is on the disk, as far as the browser tells.
    pending: 0,
    put: function (path, bytes) {
      if (!db) return;
      // Numbered by the clock (and past every number seen), so the saves of two tabs of the
      // game open at once are ordered by when they were made.
      var save = lastSave = Math.max(lastSave + 1, Date.now());
      journal(path, { save: save, text: toText(bytes) });
      try {
        // Strict durability: the browser flushes the write before it reports it complete.
        var tx = db.transaction(STORE, 'readwrite', { durability: 'strict' });
        var store = tx.objectStore(STORE);
        store.put(bytes, path);
        store.put(save, NUMBER + path);
        storage.pending += 1;
        tx.oncomplete = function () {
          storage.pending -= 1;
          strike(path, save);
        };
        tx.onabort = function () {
          storage.pending -= 1;
          warnOnce(path, tx.error);
          // Refused for want of room: the change lasts for this visit only, as the warning says.
          if (tx.error && tx.error.name === 'QuotaExceededError') strike(path, save);
        };
      } catch (e) {
        warnOnce(path, e);
        strike(path, save);
      }
    },
    remove: function (path) {
      journal(path, null);
      if (!db) return;
      try {
        var store = db.transaction(STORE, 'readwrite', { durability: 'strict' }).objectStore(STORE);
        store.delete(path);
        store.delete(NUMBER + path);
      } catch (e) {
        warnOnce(path, e);
      }
    },
  };
  return storage;
})();

// Two tabs of the game on one stored file: each lock the game takes there (WebFileIo::Lock) is
// also a Web Lock of the page's, named after it, which the first tab holds while it is open.
// The browser answers a lock request only later, so the game asks (claim) before it starts, and
// a lock another tab holds is then refused to it: that tab reads the file and saves nothing, as a
// second game on a desktop does. Without Web Locks each tab plays as if it were alone.
Module.zavrinLocks = (function () {
  var PREFIX = 'zavrin-lock:';
  var states = {};  // lock path: 'held' by this tab, or 'taken' by another
  var said = false;
  function sayNoLocks(why) {
    if (said) return;
    said = true;
    console.warn('[warning] This browser has no Web Locks (' + why + '): two tabs of the game open ' +
                 'at once both save the settings, and the last to save wins.');
  }
  return {
    claim: function (path, done) {
      var answered = false;
      function answer() {
        if (answered) return;
        answered = true;
        // Out of the lock's callback: what the game then does is no answer to the request.
        setTimeout(done, 0);
      }
      if (states[path] || !navigator.locks || typeof navigator.locks.request !== 'function') {
        if (!states[path]) sayNoLocks('navigator.locks is missing');
        answer();
        return;
      }
      try {
        navigator.locks.request(PREFIX + path, { ifAvailable: true }, function (lock) {
          states[path] = lock ? 'held' : 'taken';
          answer();
          // A lock is held until its promise settles: this one settles only as the page goes
          // (so a reload finds the lock free), and a tab opened meanwhile sees it taken.
          if (lock) {
            return new Promise(function (release) {
              window.addEventListener('pagehide', function (e) { if (!e.persisted) release(); });
            });
          }
        }).catch(function (e) {
          sayNoLocks((e && e.name) || String(e));
          answer();
        });
      } catch (e) {
        sayNoLocks((e && e.name) || String(e));
        answer();
      }
    },
    taken: function (path) { return states[path] === 'taken'; },
    /// Calls `then(true)` when another tab of the game holds a lock now (false without Web Locks).
    heldElsewhere: function (then) {
      function answer(elsewhere) { setTimeout(function () { then(elsewhere); }, 0); }
      try {
        navigator.locks.query().then(function (snapshot) {
          answer((snapshot.held || []).some(function (lock) { return lock.name.indexOf(PREFIX) === 0; }));
        }, function () { answer(false); });
      } catch (e) {
        answer(false);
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
