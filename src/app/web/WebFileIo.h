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
class WebFileIo : public Framework::PosixFileIo {
 public:
  static constexpr const char* PersistFolder = "/persist";
  /// Where the settings live in the page.
  static constexpr const char* SettingsFile = "/persist/settings.json";

  int Rename(const std::string& from, const std::string& to) override;
  int Remove(const std::string& path) override;

 private:
  static bool Persisted(const std::string& path);
  void Store(const std::string& path);
};

}  // namespace Zavrin::Web
