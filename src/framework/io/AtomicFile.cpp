#include "framework/io/AtomicFile.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "framework/log/Text.h"

namespace Framework::AtomicFile {

namespace {

Result Failure(int error, std::string_view step, const std::string& path, std::string_view reason) {
  return Result{error, Text::Format("{0} '{1}' failed: {2}", step, path, reason)};
}

Result Failure(int error, std::string_view step, const std::string& path) {
  return Failure(error, step, path, ErrorText(error));
}

// The folder that holds `path`; "." for a bare file name.
std::string FolderOf(const std::string& path) {
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  return parent.empty() ? std::string(".") : parent.string();
}

// Like `mkdir -p`: every missing folder from the outermost in. `created` gets the folders
// this call made, outermost first.
Result MakeFolders(FileIo& io, const std::string& folder, std::vector<std::string>& created) {
  if (io.Exists(folder)) return {};
  std::filesystem::path prefix;
  for (const auto& part : std::filesystem::path(folder)) {
    prefix /= part;
    const std::string text = prefix.string();
    if (part == prefix.root_path() || part.empty() || io.Exists(text)) continue;
    const int error = io.MakeDirectory(text);
    if (error != 0 && error != EEXIST) return Failure(error, "creating folder", text);
    if (error == 0) created.push_back(text);
  }
  return {};
}

Result WriteAll(FileIo& io, int fd, const std::string& path, std::string_view text) {
  std::size_t done = 0;
  while (done < text.size()) {
    std::size_t written = 0;
    const int error = io.Write(fd, text.data() + done, text.size() - done, written);
    if (error == EINTR) continue;
    if (error != 0) return Failure(error, "writing", path);
    if (written == 0) {
      return Failure(EIO, "writing", path,
                     Text::Format("short write, {0} of {1} bytes written", done, text.size()));
    }
    done += written;
  }
  return {};
}

// Some file systems cannot sync a folder; the rename is then as durable as they make it.
bool FolderSyncUnsupported(int error) { return error == EINVAL || error == ENOTSUP; }

Result SyncFolder(FileIo& io, const std::string& folder) {
  int fd = -1;
  int error = io.Open(folder, FileIo::OpenMode::Directory, fd);
  if (error != 0) return Failure(error, "opening folder", folder);
  error = io.Sync(fd);
  const int closeError = io.Close(fd);
  if (error != 0 && !FolderSyncUnsupported(error)) return Failure(error, "flushing folder", folder);
  if (closeError != 0) return Failure(closeError, "closing folder", folder);
  return {};
}

// A fresh name for each write of the process; with the process id in it no other running
// game picks it, and a name someone planted a file or a link under is skipped.
std::string NextTempName(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  return Text::Format("{0}{1}-{2}", TempPrefix(path), static_cast<long>(::getpid()), counter.fetch_add(1));
}

// Creates the temporary file under a name nothing stood at; `temp` gets its name.
Result OpenTemp(FileIo& io, const std::string& path, std::string& temp, int& fd) {
  static constexpr int Attempts = 16;
  int error = 0;
  for (int attempt = 0; attempt < Attempts; ++attempt) {
    temp = NextTempName(path);
    error = io.Open(temp, FileIo::OpenMode::CreateNew, fd);
    if (error != EEXIST) break;
  }
  if (error != 0) return Failure(error, "opening", temp);
  return {};
}

// Steps up to the rename; the caller removes the temporary file when one of them fails
// (`temp` is empty when none was made).
Result WriteTemp(FileIo& io, const std::string& path, std::string& temp, std::string_view text) {
  int fd = -1;
  Result opened = OpenTemp(io, path, temp, fd);
  if (!opened.Ok()) {
    temp.clear();
    return opened;
  }
  int error = 0;
  Result result = WriteAll(io, fd, temp, text);
  if (!result.Ok()) {
    io.Close(fd);
    return result;
  }
  error = io.Sync(fd);
  if (error != 0) {
    io.Close(fd);
    return Failure(error, "flushing", temp);
  }
  error = io.Close(fd);
  if (error != 0) return Failure(error, "closing", temp);
  return {};
}

}  // namespace

std::string TempPrefix(const std::string& path) { return path + ".tmp-"; }

bool IsTempName(const std::string& path, const std::string& name) {
  const std::string base = std::filesystem::path(path).filename().string();
  if (base.empty()) return false;
  const std::string_view text = name;
  return text == base + ".tmp" || text.starts_with(base + ".tmp-");
}

void RemoveLeftovers(FileIo& io, const std::string& path) {
  const std::string folder = FolderOf(path);
  std::vector<std::string> names;
  if (io.List(folder, names) != 0) return;
  for (const std::string& name : names) {
    if (!IsTempName(path, name)) continue;
    const std::string leftover = (std::filesystem::path(folder) / name).string();
    FileIo::Kind kind = FileIo::Kind::Missing;
    if (io.KindOf(leftover, kind) == 0 && kind == FileIo::Kind::Regular) io.Remove(leftover);
  }
}

std::string NotAFile(FileIo& io, const std::string& path, int& error) {
  error = 0;
  if (path.empty()) {
    error = ENOENT;
    return "an empty path names no file";
  }
  if (path.back() == '/') {
    error = EISDIR;
    return Text::Format("'{0}' ends in '/', so it names a folder, not a file", path);
  }
  FileIo::Kind kind = FileIo::Kind::Missing;
  error = io.KindOf(path, kind);
  if (error != 0) return Text::Format("'{0}' can not be looked at: {1}", path, ErrorText(error));
  switch (kind) {
    case FileIo::Kind::Missing:
    case FileIo::Kind::Regular: return {};
    case FileIo::Kind::Folder: error = EISDIR; return Text::Format("'{0}' is a folder, not a file", path);
    case FileIo::Kind::Link:
      error = EINVAL;
      return Text::Format("'{0}' is a link; only a regular file is read or replaced", path);
    case FileIo::Kind::Special: break;
  }
  error = EINVAL;
  return Text::Format("'{0}' is a device, FIFO or socket, not a regular file", path);
}

std::string ErrorText(int error) { return std::generic_category().message(error); }

Result Write(FileIo& io, const std::string& path, std::string_view text) {
  int refused = 0;
  if (std::string why = NotAFile(io, path, refused); !why.empty())
    return Result{refused, Text::Format("writing '{0}' was refused: {1}", path, why)};
  const std::string folder = FolderOf(path);
  std::vector<std::string> created;
  Result result = MakeFolders(io, folder, created);
  if (!result.Ok()) return result;

  std::string temp;
  result = WriteTemp(io, path, temp, text);
  if (result.Ok()) {
    const int error = io.Rename(temp, path);
    if (error != 0) result = Failure(error, Text::Format("renaming '{0}' to", temp), path);
  }
  if (!result.Ok()) {
    if (!temp.empty()) io.Remove(temp);
    return result;
  }
  result = SyncFolder(io, folder);
  // A folder made for this file is itself only an entry in its parent: that entry must be
  // durable too, or a crash after the first save could lose the folder with the file in it.
  for (auto it = created.rbegin(); it != created.rend() && result.Ok(); ++it)
    result = SyncFolder(io, FolderOf(*it));
  return result;
}

Result Read(FileIo& io, const std::string& path, std::string& text, std::size_t maxBytes) {
  text.clear();
  int fd = -1;
  int error = io.Open(path, FileIo::OpenMode::Read, fd);
  if (error == EISDIR) return Failure(error, "reading", path, "it is a folder, not a file");
  if (error == EINVAL)
    return Failure(error, "reading", path, "it is a device, FIFO or socket, not a regular file");
  if (error != 0) return Failure(error, "opening", path);
  const auto fail = [&](Result result) {
    io.Close(fd);
    text.clear();
    return result;
  };
  // The size up front tells a whole file from one whose reads ended early (a device or a
  // network file system cutting a read short), which would otherwise pass as a shorter text.
  std::size_t size = 0;
  error = io.Size(fd, size);
  if (error != 0) return fail(Failure(error, "reading the size of", path));
  const auto tooLarge = [&] {
    return fail(Failure(EFBIG, "reading", path, Text::Format("it holds more than {0} bytes", maxBytes)));
  };
  if (size > maxBytes) return tooLarge();
  text.reserve(size);
  // Large enough that a data table or a template is one or two reads.
  static constexpr std::size_t ChunkSize = 64 * 1024;
  auto buffer = std::make_unique<char[]>(ChunkSize);
  for (;;) {
    std::size_t count = 0;
    error = io.Read(fd, buffer.get(), ChunkSize, count);
    if (error == EINTR) continue;
    if (error != 0) return fail(Failure(error, "reading", path));
    if (count == 0) break;
    // A file that grows while it is read is bounded too.
    if (count > maxBytes - text.size()) return tooLarge();
    text.append(buffer.get(), count);
  }
  if (text.size() < size) {
    return fail(
        Failure(EIO, "reading", path, Text::Format("short read, {0} of {1} bytes read", text.size(), size)));
  }
  // The contents are complete; a failing close of a file opened for reading loses nothing.
  io.Close(fd);
  return {};
}

}  // namespace Framework::AtomicFile
