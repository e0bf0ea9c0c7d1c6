#pragma once

#include <string>

#include "framework/io/PosixFileIo.h"

namespace Zavrin::Web {

/// Files in the page: the in-memory file system of the wasm runtime, and under PersistFolder a
/// copy in the browser's IndexedDB that outlives the tab. A durable save ends with a rename
/// (temp file, then one step onto the real name); that rename is where the finished file goes to
/// IndexedDB, whole, in one transaction, so a closed tab or a killed browser keeps the last
/// completed save and never half of one. The page loads the stored files back into the folder
/// before the game starts (page/storage.js).
///
/// Two tabs of the game share that store, as two games on a desktop can share one file. A lock
/// there lives for the process; here a lock under PersistFolder is also a Web Lock of the page's,
/// held while the tab is open. The page can only ask for one asynchronously, so ClaimLock asks
/// before the game starts, and Lock then refuses (EWOULDBLOCK) a lock another tab holds: the game
/// reads the file and saves nothing, as a second game on a desktop does. A browser without Web
/// Locks keeps each tab to itself (the page says so once).
class WebFileIo : public Framework::PosixFileIo {
 public:
  static constexpr const char* PersistFolder = "/persist";
  /// Where the settings live in the page.
  static constexpr const char* SettingsFile = "/persist/settings.json";

  int Rename(const std::string& from, const std::string& to) override;
  int Remove(const std::string& path) override;
  int Lock(const std::string& path, int& lock) override;

  /// Asks the page for the lock at `path` and calls `then` once it knows whether this tab holds
  /// it (at once for a path outside PersistFolder).
  static void ClaimLock(const std::string& path, void (*then)());

 private:
  static bool Persisted(const std::string& path);
  void Store(const std::string& path);
};

}  // namespace Zavrin::Web
