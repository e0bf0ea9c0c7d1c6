/*
 * Base for tests that work with real files: names become paths through PathOf(), text goes out and
 * back byte for byte, and Entries() shows which files a test left behind.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "framework/log/Log.h"
#include "support/ScratchFolder.h"

namespace Framework {

/// A fresh folder per test, removed afterwards, with a log sink and small file helpers.
class SettingTestFolder : public ::testing::Test {
 protected:
  std::string PathOf(const std::string& name) const { return (m_Folder / name).string(); }
  std::string SettingsPath() const { return PathOf("settings.json"); }

  static void WriteFile(const std::string& path, const std::string& text) {
    // Binary mode keeps line ends as given, so a test can compare exact text.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
  }
  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  /// The names in the test folder.
  std::set<std::string> Entries() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_Folder)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  ::Testing::ScratchFolder m_Scratch{"zavrin-settings"};
  // m_Scratch has to stay declared above: members are initialised in declaration order, and this
  // one calls into it.
  const std::filesystem::path& m_Folder = m_Scratch.Path();
  TestLogSink m_Log;
};

}  // namespace Framework
