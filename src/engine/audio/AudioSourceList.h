#pragma once

#include "engine/core/ComponentList.h"
#include "engine/core/System.h"

namespace Engine {

class AudioSource;
class World;

/// The audio sources of a world, for the sound output that plays them: sources join when they
/// are added to an object and leave when they are destroyed, so nobody walks the world to find
/// them. It takes no part in the frame itself.
class AudioSourceList final : public System {
 public:
  explicit AudioSourceList(World& /*world*/) {}

  void Add(AudioSource& source) { m_Sources.Add(source); }
  void Remove(const AudioSource& source) { m_Sources.Remove(source); }
  /// Calls `visit(source)` for each; a source destroyed meanwhile is skipped.
  template <class F>
  void ForEach(F&& visit) {
    m_Sources.ForEach([&](AudioSource& source, std::size_t) { visit(source); });
  }
  std::size_t Size() const { return m_Sources.Size(); }

 private:
  ComponentList<AudioSource> m_Sources;
};

}  // namespace Engine
