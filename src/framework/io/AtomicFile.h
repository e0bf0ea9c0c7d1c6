#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "framework/io/FileIo.h"

namespace Framework::AtomicFile {

/// Outcome of a whole-file read or write.
struct Result {
  /// 0, or the errno value of the step that failed (EIO for a write that made no progress).
  int error = 0;
  /// What failed, naming the step and its path: "writing '/x/settings.json.tmp' failed: No
  /// space left on device". Empty on success.
  std::string message;

  bool Ok() const { return error == 0; }
};

/// Where Write stages the new contents of `path`: beside it, so the rename stays in one folder,
/// under a name of its own per write ("<path>.tmp-<process>-<n>"), so two writers never share
/// one and a file planted under the name is never opened.
std::string TempPrefix(const std::string& path);
/// Whether `name` (a name in the folder of `path`) is a temporary file of Write for `path`, or
/// of the single "<path>.tmp" that older versions of the game used.
bool IsTempName(const std::string& path, const std::string& name);
/// Removes the temporary files that writes cut short by a crash or a kill left beside `path`
/// (regular files only). Call it only while no other process may be writing `path`.
void RemoveLeftovers(FileIo& io, const std::string& path);

/// Why `path` can not be replaced or read as a file, or empty when it can: only a missing
/// path or a regular file will do. A folder, a link, a device, a FIFO or a socket, and a path
/// ending in "/", are left as they are: "'/x/settings.json' is a folder, not a file".
std::string NotAFile(FileIo& io, const std::string& path, int& error);

/// Replaces the file at `path` with `text` so that a crash or a kill at any moment leaves
/// either the old file or the new one, never a mix or nothing: writes a new temporary file,
/// syncs it, renames it over `path` and syncs the folder. Missing folders are created, and the
/// folders holding them synced once the file is in place. When a step before the rename
/// fails, the old file is untouched and the temporary file is removed. Anything at `path`
/// other than a regular file is refused (NotAFile) and left untouched.
Result Write(FileIo& io, const std::string& path, std::string_view text);

/// Files larger than this are refused by Read unless the caller gives its own bound.
inline constexpr std::size_t DefaultMaxBytes = std::size_t{64} << 20;

/// The whole file into `text`; error ENOENT when nothing is at `path`, EIO when the reads
/// ended before the file's size (a short read), EISDIR or EINVAL when it is not a regular
/// file, EFBIG when it holds more than `maxBytes`, and `text` empty after any failure.
Result Read(FileIo& io, const std::string& path, std::string& text, std::size_t maxBytes = DefaultMaxBytes);

/// Describes an errno value: "No space left on device".
std::string ErrorText(int error);

}  // namespace Framework::AtomicFile
