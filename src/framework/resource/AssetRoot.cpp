/*
 * Finds the asset folder and turns requested paths into existing files inside it. Resolve checks
 * the text of the path first, then ResolveOne follows symlinks on disk and compares the real
 * location with the root, since a harmless-looking path can still lead elsewhere through a link.
 * Failures come back as a status and message instead of exceptions, and messages quote the path as
 * requested.
 */
#include "framework/resource/AssetRoot.h"

#include <algorithm>
#include <system_error>

#include "framework/log/Text.h"

namespace Framework {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view AssetsPrefix = "Assets/";

bool HasDotDotPart(std::string_view path) {
  std::size_t start = 0;
  // The <= lets the part after the last slash be examined, even an empty one. Whole parts are
  // compared, so "a/../b" matches but "a..b" does not.
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    if (path.substr(start, end - start) == "..") return true;
    start = end + 1;
  }
  return false;
}

// Component-wise, so "/a/Assets2" is not taken to be inside "/a/Assets".
bool IsInside(const fs::path& file, const fs::path& folder) {
  auto f = file.begin();
  for (auto r = folder.begin(); r != folder.end(); ++r, ++f) {
    if (f == file.end() || *f != *r) return false;
  }
  return true;
}

AssetRoot::Resolved Refused(std::string_view path, const fs::path& folder) {
  AssetRoot::Resolved out;
  out.status = LoadResourceStatus::Refused;
  out.message =
      Text::Format("Asset path '{0}' is refused: it leaves the asset root '{1}'.", path, folder.string());
  return out;
}

}  // namespace

AssetRoot::AssetRoot(const fs::path& folder) {
  std::error_code ec;
  fs::path canonical = fs::canonical(folder, ec);
  // The canonical form matters because IsInside compares it with canonical file paths. A folder
  // that cannot be resolved keeps an absolute, normalized path, so messages can still name it.
  m_Folder = ec ? fs::absolute(folder, ec).lexically_normal() : canonical;
}

fs::path AssetRoot::FindBesideExecutable() {
  std::error_code ec;
  // On Linux this link points to the running program, so the search does not depend on the working
  // directory.
  fs::path folder = fs::read_symlink("/proc/self/exe", ec).parent_path();
  if (ec) return {};
  // Level 0 is the program's own folder and 1 to 4 are its parents. The file system root is its
  // own parent, which ends the climb early.
  for (int level = 0; level <= 4 && !folder.empty(); ++level) {
    const fs::path candidate = folder / "Assets";
    if (fs::is_directory(candidate, ec)) return candidate;
    if (folder == folder.parent_path()) break;
    folder = folder.parent_path();
  }
  return {};
}

fs::path AssetRoot::FindDefault() {
  fs::path found = FindBesideExecutable();
#ifdef ZAVRIN_SOURCE_ASSETS
  std::error_code ec;
  // Only a fallback: a folder found near the executable wins over the compiled-in one.
  if (found.empty() && fs::is_directory(ZAVRIN_SOURCE_ASSETS, ec)) found = ZAVRIN_SOURCE_ASSETS;
#endif
  return found;
}

std::string AssetRoot::VariantPath(std::string_view path, std::string_view variant) {
  const std::size_t slash = path.rfind('/');
  const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
  // The search covers the whole path, so the dot may belong to a folder. In "Dir.v1/Name" it is at
  // 3, before the name at 7, and the result is "Dir.v1/Name.zh-cn".
  const std::size_t dot = path.rfind('.');
  std::string out(path);
  // A leading dot (".hidden") is part of the name, not an extension.
  if (dot == std::string_view::npos || dot <= nameStart) return out.append(".").append(variant);
  return out.insert(dot, std::string(".").append(variant));
}

AssetRoot::Resolved AssetRoot::Resolve(std::string_view path, std::string_view variant) const {
  Resolved out;
  if (!IsSet()) {
    out.status = LoadResourceStatus::NotReady;
    out.message = Text::Format(
        "No asset root for '{0}': no 'Assets' folder was found next to the executable; pass --assets DIR.",
        path);
    return out;
  }
  if (path.empty()) {
    out.status = LoadResourceStatus::Refused;
    out.message = "Asset path is empty.";
    return out;
  }
  std::string_view relative = path;
  if (relative.starts_with(AssetsPrefix)) relative.remove_prefix(AssetsPrefix.size());
  // Checked after the prefix is removed, since "Assets//x" turns into the absolute "/x", and
  // joining an absolute path to the root would discard the root.
  if (relative.starts_with('/') || HasDotDotPart(relative)) return Refused(path, m_Folder);
  if (!variant.empty()) {
    // Only a variant that does not exist falls through to the plain path below.
    Resolved varied = ResolveOne(VariantPath(relative, variant), path);
    // A variant that escapes the root is as bad as the plain path doing so: do not fall back.
    if (varied.ok || varied.status == LoadResourceStatus::Refused) return varied;
  }
  return ResolveOne(relative, path);
}

AssetRoot::Resolved AssetRoot::ResolveOne(std::string_view relative, std::string_view original) const {
  Resolved out;
  std::error_code ec;
  const fs::path joined = m_Folder / fs::path(relative);
  // canonical resolves every symlink and fails when the target is absent, so any error here is
  // reported as a missing asset.
  const fs::path canonical = fs::canonical(joined, ec);
  if (ec) {
    // A dangling symlink is "missing"; an existing one is judged by where it points.
    out.status = LoadResourceStatus::NotExist;
    out.message =
        Text::Format("Asset '{0}' does not exist in the asset root '{1}'.", original, m_Folder.string());
    return out;
  }
  if (!IsInside(canonical, m_Folder)) return Refused(original, m_Folder);
  // Folders and other special files exist but cannot be loaded, so they share the NotExist status
  // with their own message.
  if (!fs::is_regular_file(canonical, ec)) {
    out.status = LoadResourceStatus::NotExist;
    out.message =
        Text::Format("Asset '{0}' in the asset root '{1}' is not a file.", original, m_Folder.string());
    return out;
  }
  out.ok = true;
  // Hands out the resolved path that was checked, not the joined one that may still contain links.
  out.file = canonical;
  return out;
}

}  // namespace Framework
