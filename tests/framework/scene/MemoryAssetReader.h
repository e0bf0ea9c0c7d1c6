/*
 * Serves asset texts from a map instead of the disk, counting reads and reporting an unknown path
 * through the same optional result and error string that a failed file read would use.
 */
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "framework/base/AssetReader.h"

namespace Framework::Testing {

/// Assets held in memory by path; a path never added reads as missing.
class MemoryAssetReader final : public AssetReader {
 public:
  void Add(std::string path, std::string text) { m_Files[std::move(path)] = std::move(text); }
  void Remove(std::string_view path) {
    if (auto it = m_Files.find(path); it != m_Files.end()) m_Files.erase(it);
  }
  int ReadCount() const { return m_ReadCount; }

  std::optional<std::string> ReadText(std::string_view path, std::string* error) override {
    // Counted before the lookup, so failed reads count too.
    ++m_ReadCount;
    if (auto it = m_Files.find(path); it != m_Files.end()) return it->second;
    if (error != nullptr) *error = "file '" + std::string(path) + "' does not exist";
    return std::nullopt;
  }

 private:
  // std::less<> allows lookup by string_view without building a std::string.
  std::map<std::string, std::string, std::less<>> m_Files;
  int m_ReadCount = 0;
};

}  // namespace Framework::Testing
