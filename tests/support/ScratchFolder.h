#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace Testing {

/// A fresh folder under the system's temporary folder, removed with the object, and the small
/// file chores tests do in it. Paths given to Write and Read are relative to the folder.
class ScratchFolder {
 public:
  explicit ScratchFolder(std::string_view prefix = "zavrin") : m_Path(Make(prefix)) {}
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_Path, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return m_Path; }
  std::filesystem::path operator/(const std::filesystem::path& relative) const { return m_Path / relative; }

  /// Writes `bytes` to the file, creating its folders; an existing file is replaced.
  void Write(const std::filesystem::path& relative, std::string_view bytes) const {
    const std::filesystem::path file = m_Path / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  /// The whole file; empty when it cannot be read.
  std::string Read(const std::filesystem::path& relative) const {
    std::ifstream in(m_Path / relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  static std::filesystem::path Make(std::string_view prefix) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "no scratch folder under " << pattern;
    return pattern;
  }

  std::filesystem::path m_Path;
};

}  // namespace Testing
