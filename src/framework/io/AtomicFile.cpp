#include "framework/io/AtomicFile.h"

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

// Steps up to the rename; the caller removes the temporary file when one of them fails.
Result WriteTemp(FileIo& io, const std::string& temp, std::string_view text) {
  int fd = -1;
  int error = io.Open(temp, FileIo::OpenMode::WriteNew, fd);
  if (error != 0) return Failure(error, "opening", temp);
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

std::string TempPath(const std::string& path) { return path + ".tmp"; }

std::string ErrorText(int error) { return std::generic_category().message(error); }

Result Write(FileIo& io, const std::string& path, std::string_view text) {
  const std::string folder = FolderOf(path);
  std::vector<std::string> created;
  Result result = MakeFolders(io, folder, created);
  if (!result.Ok()) return result;

  const std::string temp = TempPath(path);
  result = WriteTemp(io, temp, text);
  if (result.Ok()) {
    const int error = io.Rename(temp, path);
    if (error != 0) result = Failure(error, Text::Format("renaming '{0}' to", temp), path);
  }
  if (!result.Ok()) {
    io.Remove(temp);
    return result;
  }
  result = SyncFolder(io, folder);
  // A folder made for this file is itself only an entry in its parent: that entry must be
  // durable too, or a crash after the first save could lose the folder with the file in it.
  for (auto it = created.rbegin(); it != created.rend() && result.Ok(); ++it)
    result = SyncFolder(io, FolderOf(*it));
  return result;
}

Result Read(FileIo& io, const std::string& path, std::string& text) {
  text.clear();
  int fd = -1;
  int error = io.Open(path, FileIo::OpenMode::Read, fd);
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
