/*
 * Mirrors renames and removals under the persisted folder into the browser's storage. Each
 * operation runs on the in-memory files first, and only its success reaches the stored copy. Plain
 * writes are not mirrored: a file is stored when it is renamed into place. Locks ask the page
 * first, then the base class.
 */
#include "app/web/WebFileIo.h"

#include <cerrno>
#include <string_view>
#include <vector>

extern "C" {
// page/library.js: IndexedDB writes, each its own transaction; failures are reported there.
void zavrin_storage_put(const char* path, const char* data, int size);
void zavrin_storage_delete(const char* path);
// page/storage.js: the tab's Web Locks, asked for before the game starts.
void zavrin_storage_claim(const char* path, void (*then)());
int zavrin_storage_lock_taken(const char* path);
}

namespace Zavrin::Web {

bool WebFileIo::Persisted(const std::string& path) {
  const std::string_view folder = PersistFolder;
  // The slash check keeps out siblings: "/persist/settings.json" passes, "/persistent/a" and
  // "/persist" itself do not.
  return path.size() > folder.size() && path.starts_with(folder) && path[folder.size()] == '/';
}

void WebFileIo::Store(const std::string& path) {
  int fd = -1;
  if (Open(path, OpenMode::Read, fd) != 0) return;
  std::vector<char> bytes;
  std::size_t size = 0;
  if (Size(fd, size) == 0) {
    bytes.resize(size);
    std::size_t done = 0;
    // One read may return less than asked for, so each goes on where the last ended.
    while (done < size) {
      std::size_t read = 0;
      if (Read(fd, bytes.data() + done, size - done, read) != 0 || read == 0) break;
      done += read;
    }
    bytes.resize(done);
  }
  Close(fd);
  zavrin_storage_put(path.c_str(), bytes.data(), static_cast<int>(bytes.size()));
}

int WebFileIo::Rename(const std::string& from, const std::string& to) {
  const int error = PosixFileIo::Rename(from, to);
  if (error != 0) return error;
  if (Persisted(from)) zavrin_storage_delete(from.c_str());
  // Has to follow the rename, since Store reads the content back from the new name.
  if (Persisted(to)) Store(to);
  return 0;
}

int WebFileIo::Remove(const std::string& path) {
  const int error = PosixFileIo::Remove(path);
  if (error == 0 && Persisted(path)) zavrin_storage_delete(path.c_str());
  return error;
}

int WebFileIo::Lock(const std::string& path, int& lock) {
  if (Persisted(path) && zavrin_storage_lock_taken(path.c_str()) != 0) return EWOULDBLOCK;
  return PosixFileIo::Lock(path, lock);
}

void WebFileIo::ClaimLock(const std::string& path, void (*then)()) {
  if (Persisted(path)) {
    zavrin_storage_claim(path.c_str(), then);
  } else {
    // Here `then` runs before ClaimLock returns, so whatever it uses must be set up before the
    // call.
    then();
  }
}

}  // namespace Zavrin::Web
