#pragma once

#include <map>
#include <string>
#include <vector>

#include "framework/sound/ClipLoader.h"

namespace Framework::Testing {

/// Clips held in memory. Loads answer at once unless held, in which case they wait for
/// Release() (a slow disk).
class FakeClipLoader final : public ClipLoader {
 public:
  void Add(std::string path, std::string bytes = "RIFF") { m_Clips[std::move(path)] = std::move(bytes); }
  void Hold(bool hold) { m_Hold = hold; }
  /// Answers every held load.
  void Release() {
    auto waiting = std::move(m_Waiting);
    m_Waiting.clear();
    for (auto& [path, done] : waiting) Answer(path, done);
  }
  int LoadCount() const { return m_LoadCount; }

  void LoadClip(std::string_view path, Done done) override {
    ++m_LoadCount;
    if (m_Hold) {
      m_Waiting.emplace_back(std::string(path), std::move(done));
    } else {
      Answer(std::string(path), done);
    }
  }

 private:
  void Answer(const std::string& path, const Done& done) const {
    auto it = m_Clips.find(path);
    if (it != m_Clips.end()) {
      done(true, it->second);
    } else {
      done(false, "file '" + path + "' does not exist");
    }
  }

  std::map<std::string, std::string> m_Clips;
  std::vector<std::pair<std::string, Done>> m_Waiting;
  bool m_Hold = false;
  int m_LoadCount = 0;
};

}  // namespace Framework::Testing
