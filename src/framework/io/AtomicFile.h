#pragma once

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

/// Where Write stages the new contents of `path`: beside it, so the rename stays in one folder.
std::string TempPath(const std::string& path);

/// Replaces the file at `path` with `text` so that a crash or a kill at any moment leaves
/// either the old file or the new one, never a mix or nothing: writes TempPath(path), syncs
/// it, renames it over `path` and syncs the folder. Missing folders are created, and the
/// folders holding them synced once the file is in place. When a step before the rename
/// fails, the old file is untouched and the temporary file is removed.
Result Write(FileIo& io, const std::string& path, std::string_view text);

/// The whole file into `text`; error ENOENT when nothing is at `path`, EIO when the reads
/// ended before the file's size (a short read), and `text` empty after any failure.
Result Read(FileIo& io, const std::string& path, std::string& text);

/// Describes an errno value: "No space left on device".
std::string ErrorText(int error);

}  // namespace Framework::AtomicFile
