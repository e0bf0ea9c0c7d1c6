#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Framework {

/// How a load went wrong; the name (LoadResourceStatusName) goes into the game's failure logs.
enum class LoadResourceStatus {
  NotExist,    // no such file under the asset root
  Refused,     // the path leaves the asset root (absolute, "..", symlink outside)
  NotReady,    // no asset root could be found
  ReadError,   // the file exists but could not be read (I/O error, permissions)
  AssetError,  // read, but not what was asked for (a text that is not UTF-8)
};

/// "NotExist", "Refused", "NotReady", "ReadError", "AssetError".
std::string_view LoadResourceStatusName(LoadResourceStatus status);

/// What a load asks for: text is checked to be UTF-8 (a leading byte-order mark is dropped);
/// binary is handed over byte for byte.
enum class AssetKind { Text, Binary };

/// The two outcomes of ResourceManager::LoadAsset; exactly one is called, on a later frame.
/// The strings live only for the call: copy what you keep.
struct LoadAssetCallbacks {
  /// path: as requested; data: the text or the bytes; duration: real seconds since the request.
  std::function<void(const std::string& path, const std::string& data, float duration, void* userData)>
      success;
  std::function<void(const std::string& path, LoadResourceStatus status, const std::string& message,
                     void* userData)>
      failure;
};

}  // namespace Framework
