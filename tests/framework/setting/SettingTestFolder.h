#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "framework/io/AtomicFile.h"
#include "framework/log/Log.h"
#include "support/ScratchFolder.h"

namespace Framework {

/// A fresh folder per test, removed afterwards, with a log sink and small file helpers.
class SettingTestFolder : public ::testing::Test {
 protected:
  std::string PathOf(const std::string& name) const { return (m_Folder / name).string(); }
  std::string SettingsPath() const { return PathOf("settings.json"); }

  static void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
  }
  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  /// The names in the test folder, but for the lock file that a loaded store keeps
  /// ("settings.json.lock"): it stays for good and holds nothing.
  std::set<std::string> Entries() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_Folder)) {
      const std::string name = entry.path().filename().string();
      if (!name.ends_with(".lock")) names.insert(name);
    }
    return names;
  }
  /// The temporary files of saves of the settings file left in the test folder.
  std::size_t TempFileCount() const {
    std::size_t count = 0;
    for (const std::string& name : Entries()) count += AtomicFile::IsTempName(SettingsPath(), name) ? 1 : 0;
    return count;
  }

  ::Testing::ScratchFolder m_Scratch{"zavrin-settings"};
  // m_Scratch has to stay declared above: members are initialised in declaration order, and this
  // one calls into it.
  const std::filesystem::path& m_Folder = m_Scratch.Path();
  TestLogSink m_Log;
};

}  // namespace Framework
