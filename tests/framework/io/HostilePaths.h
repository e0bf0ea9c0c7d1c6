#pragma once

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace Framework::Testing {

/// Something other than a regular file standing where the game was told to keep a file, made in
/// a scratch folder: what the game must leave exactly as it found it, naming the path in one
/// error. Shared by every writer of files (settings, run summary) so all are held to one rule.
struct HostilePath {
  const char* name;
  /// Makes it under `folder` and returns the path the game is given, or nullopt when this
  /// machine can not make it (a device node needs root).
  std::optional<std::string> (*make)(const std::filesystem::path& folder);
  /// A fragment of the error.
  const char* reason;
};

/// A regular file outside the folder that a link points at; it must keep its bytes.
inline constexpr const char* VictimText = "not the game's to touch\n";

inline std::filesystem::path Victim(const std::filesystem::path& folder) {
  const std::filesystem::path victim = folder / "outside" / "victim.txt";
  std::filesystem::create_directories(victim.parent_path());
  std::ofstream(victim) << VictimText;
  return victim;
}

inline std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

/// Everything under `folder`: each entry's path, kind, link target and a regular file's bytes,
/// to tell that nothing was made, moved, replaced or written.
inline std::string TreePrint(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  std::vector<std::string> lines;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const fs::file_status status = entry.symlink_status();
    std::string line = entry.path().lexically_relative(folder).string() + " " +
                       std::to_string(static_cast<int>(status.type()));
    if (fs::is_symlink(status)) line += " -> " + fs::read_symlink(entry.path()).string();
    if (fs::is_regular_file(status)) line += " = " + ReadAll(entry.path());
    lines.push_back(std::move(line));
  }
  std::sort(lines.begin(), lines.end());
  std::string print;
  for (const std::string& line : lines) print += line + "\n";
  return print;
}

inline const std::vector<HostilePath>& HostilePaths() {
  namespace fs = std::filesystem;
  static const std::vector<HostilePath> cases{
      {"Folder",
       [](const fs::path& folder) -> std::optional<std::string> {
         fs::create_directories(folder / "settings.json" / "inside");
         return (folder / "settings.json").string();
       },
       "is a folder, not a file"},
      {"LinkToAFileOutside",
       [](const fs::path& folder) -> std::optional<std::string> {
         fs::create_symlink(Victim(folder), folder / "settings.json");
         return (folder / "settings.json").string();
       },
       "is a link; only a regular file is read or replaced"},
      {"LinkToStandardOutput",
       [](const fs::path& folder) -> std::optional<std::string> {
         fs::create_symlink("/proc/self/fd/1", folder / "settings.json");
         return (folder / "settings.json").string();
       },
       "is a link; only a regular file is read or replaced"},
      {"DanglingLink",
       [](const fs::path& folder) -> std::optional<std::string> {
         fs::create_symlink(folder / "outside" / "none.json", folder / "settings.json");
         return (folder / "settings.json").string();
       },
       "is a link; only a regular file is read or replaced"},
      {"Fifo",
       [](const fs::path& folder) -> std::optional<std::string> {
         const fs::path fifo = folder / "settings.json";
         if (::mkfifo(fifo.c_str(), 0600) != 0) return std::nullopt;
         return fifo.string();
       },
       "is a device, FIFO or socket, not a regular file"},
      {"CharacterDevice",
       [](const fs::path& folder) -> std::optional<std::string> {
         // The null device's numbers, as `mknod settings.json c 1 3` makes it.
         const fs::path device = folder / "settings.json";
         if (::mknod(device.c_str(), S_IFCHR | 0600, makedev(1, 3)) != 0) return std::nullopt;
         return device.string();
       },
       "is a device, FIFO or socket, not a regular file"},
      {"TrailingSlash",
       [](const fs::path& folder) -> std::optional<std::string> {
         return (folder / "settings.json").string() + "/";
       },
       "ends in '/', so it names a folder, not a file"},
  };
  return cases;
}

}  // namespace Framework::Testing
