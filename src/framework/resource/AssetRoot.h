#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "framework/resource/LoadAssetCallbacks.h"

namespace Framework {

/// The folder every asset path is relative to, and the rules that keep paths inside it.
///
/// The root plays the part of the game's `Assets` folder, so a leading "Assets/" of a path names
/// the root itself and is dropped: "Assets/GameMain/DataTables/Entity.txt" and
/// "GameMain/DataTables/Entity.txt" are the same file, whatever the root folder is called.
/// A path is refused when it is absolute, has a ".." part, or resolves (symlinks followed) to a
/// place outside the root.
///
/// Variants: with a variant "zh-cn", "Dir/Name.txt" reads "Dir/Name.zh-cn.txt" when that file
/// exists (the variant goes before the last extension; a name without extension gets
/// ".zh-cn" appended), else "Dir/Name.txt".
class AssetRoot {
 public:
  struct Resolved {
    bool ok = false;
    std::filesystem::path file;  // canonical, inside the root, when ok
    LoadResourceStatus status = LoadResourceStatus::NotExist;
    std::string message;  // why not, when !ok
  };

  AssetRoot() = default;
  explicit AssetRoot(const std::filesystem::path& folder);

  /// The `Assets` folder beside the running executable or in one of its four parent folders
  /// (build trees put the program a few levels below the source tree); empty when none.
  static std::filesystem::path FindBesideExecutable();
  /// FindBesideExecutable, else the `Assets` folder of the source tree the program was built
  /// from (a build directory outside the tree); empty when neither exists.
  static std::filesystem::path FindDefault();

  bool IsSet() const { return !m_Folder.empty(); }
  const std::filesystem::path& Folder() const { return m_Folder; }

  /// An existing regular file for `path`, the variant's file first when `variant` is not empty.
  Resolved Resolve(std::string_view path, std::string_view variant) const;

  /// "Name.txt" + "zh-cn" -> "Name.zh-cn.txt"; "Name" -> "Name.zh-cn".
  static std::string VariantPath(std::string_view path, std::string_view variant);

 private:
  Resolved ResolveOne(std::string_view relative, std::string_view original) const;

  std::filesystem::path m_Folder;  // canonical
};

}  // namespace Framework
