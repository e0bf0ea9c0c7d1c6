#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace Engine {

class AnimatorController;
struct AnimatorCondition;

/// Builds an AnimatorController from its JSON form, checking every field and every name
/// it refers to. The first problem stops the parse; GetError() names the file and the JSON
/// place of it.
class AnimatorControllerParser {
 public:
  explicit AnimatorControllerParser(std::string_view fileName) : m_FileName(fileName) {}

  /// nullptr on bad input (see GetError()).
  std::shared_ptr<AnimatorController> Parse(const nlohmann::json& root);
  const std::string& GetError() const { return m_Error; }

 private:
  bool ParseParameters(const nlohmann::json& root, AnimatorController& out);
  bool ParseClips(const nlohmann::json& root, AnimatorController& out);
  bool ParseClip(const nlohmann::json& entry, const std::string& place, AnimatorController& out);
  bool ParseStates(const nlohmann::json& root, AnimatorController& out);
  bool ParseTransitions(const nlohmann::json& root, AnimatorController& out);
  bool ParseCondition(const nlohmann::json& entry, const std::string& place,
                      const AnimatorController& controller, AnimatorCondition& out);

  // Field readers: false (and the error set) on a wrong type or a missing required field;
  // an absent optional field leaves `out` as it was.
  bool Object(const nlohmann::json& value, const std::string& place);
  bool Array(const nlohmann::json& object, const std::string& place, const char* key,
             const nlohmann::json*& out);
  bool String(const nlohmann::json& object, const std::string& place, const char* key, std::string& out,
              bool required);
  bool Number(const nlohmann::json& object, const std::string& place, const char* key, float& out);
  bool Bool(const nlohmann::json& object, const std::string& place, const char* key, bool& out);
  /// Resolves a name to an index with `find`; an unknown name is an error naming `what`.
  template <class Find>
  bool Name(const std::string& name, const std::string& place, const char* what, Find find, int& out);
  bool Fail(const std::string& place, const std::string& message);

  std::string m_FileName;
  std::string m_Error;
};

}  // namespace Engine
