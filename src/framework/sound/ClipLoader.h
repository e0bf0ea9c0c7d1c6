#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Framework {

/// Fetches the bytes of audio clip files for the sound manager. `done` runs exactly once,
/// now or on a later frame: with ok and the bytes, or with !ok and a reason. The strings
/// live only for the call.
class ClipLoader {
 public:
  using Done = std::function<void(bool ok, const std::string& bytesOrError)>;
  virtual ~ClipLoader() = default;
  virtual void LoadClip(std::string_view path, Done done) = 0;
};

}  // namespace Framework
