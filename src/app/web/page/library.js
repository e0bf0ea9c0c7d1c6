// The C++ side's calls into the page (linked with --js-library).
mergeInto(LibraryManager.library, {
  zavrin_storage_put: function (path, data, size) {
    Module.zavrinStorage.put(UTF8ToString(path), HEAPU8.slice(data, data + size));
  },
  zavrin_storage_delete: function (path) {
    Module.zavrinStorage.remove(UTF8ToString(path));
  },
  // The tab's Web Lock on a stored file's lock (storage.js); `then` runs once the browser answered.
  zavrin_storage_claim__deps: ['$callUserCallback'],
  zavrin_storage_claim: function (path, then) {
    Module.zavrinLocks.claim(UTF8ToString(path), function () {
      callUserCallback(function () { {{{ makeDynCall('v', 'then') }}}(); });
    });
  },
  zavrin_storage_lock_taken: function (path) {
    return Module.zavrinLocks.taken(UTF8ToString(path)) ? 1 : 0;
  },
  // Why the stored files could not be read ("" when they could); the caller keeps the copy.
  zavrin_storage_problem__deps: ['malloc'],
  zavrin_storage_problem: function () {
    var text = Module.zavrinStorage.problem();
    var size = lengthBytesUTF8(text) + 1;
    var copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
  },
  zavrin_page_failed: function (text) {
    if (Module.onGameFailed) Module.onGameFailed(UTF8ToString(text));
  },
  // A test sets Module.zavrinWatchPlay and reads Module.zavrinPlayProbe (PlayProbe.h).
  zavrin_play_watched: function () {
    return Module.zavrinWatchPlay ? 1 : 0;
  },
  zavrin_play_publish: function (json) {
    Module.zavrinPlayProbe = JSON.parse(UTF8ToString(json));
  },
  zavrin_page_ended: function (code) {
    if (Module.onGameEnded) Module.onGameEnded(code);
  },
});
