/*
 * Turns controller text or JSON into a shared, read-only controller and answers lookups on it.
 * Parse checks nesting, builds the JSON tree and hands it to FromJson, where
 * AnimatorControllerParser does the real reading. Failures on either path end in Reject and a null
 * result. Names resolve to indices, which the state queries then take.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/animation/AnimatorControllerParser.h"
#include "engine/core/JsonNesting.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {
// Linear search; with duplicate names the first one wins, and -1 means not found.
template <class T>
int IndexByName(const std::vector<T>& items, std::string_view name) {
  auto it = std::find_if(items.begin(), items.end(), [&](const T& item) { return item.name == name; });
  return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

// The message goes either to the caller or to the log, not to both. The result is always null, so
// callers can return it directly.
std::shared_ptr<const AnimatorController> Reject(std::string message, std::string* error) {
  if (error != nullptr) {
    *error = std::move(message);
  } else {
    Log(LogLevel::Error, message);
  }
  return nullptr;
}
}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::Parse(std::string_view text,
                                                                    std::string_view fileName,
                                                                    std::string* error) {
  // Checked on the raw text, before a tree is built from it.
  if (std::optional<std::string> tooDeep = JsonNesting::TooDeep(text))
    return Reject(std::string(fileName) + ": " + *tooDeep, error);
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    // A syntax error or a number too big for a double ("1E999"). Drop the library's
    // "[json.exception.parse_error.101] " tag; keep line and column.
    std::string what = e.what();
    // For "[json.exception.parse_error.101] parse error", "] " is found at 31, so 33 characters go
    // and "parse error" is left. Text without a tag stays whole.
    const std::size_t tagEnd = what.find("] ");
    if (tagEnd != std::string::npos) what.erase(0, tagEnd + 2);
    return Reject(std::string(fileName) + ": " + what, error);
  }
  return FromJson(root, fileName, error);
}

std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const nlohmann::json& json,
                                                                       std::string_view fileName,
                                                                       std::string* error) {
  AnimatorControllerParser parser(fileName);
  std::shared_ptr<const AnimatorController> controller = parser.Parse(json);
  if (controller == nullptr) return Reject(parser.GetError(), error);
  return controller;
}

int AnimatorController::FindParameter(std::string_view name) const { return IndexByName(m_Parameters, name); }
int AnimatorController::FindState(std::string_view name) const { return IndexByName(m_States, name); }
int AnimatorController::FindClip(std::string_view name) const { return IndexByName(m_Clips, name); }

// Accepts the -1 of a failed FindState and gives nullptr, as it does for a state whose clip index
// is negative. The pointer leads into this controller's own list, so it is good only while the
// controller lives.
const AnimationClip* AnimatorController::GetStateClip(int state) const {
  if (state < 0 || state >= static_cast<int>(m_States.size())) return nullptr;
  const int clip = m_States[static_cast<std::size_t>(state)].clip;
  return clip < 0 ? nullptr : &m_Clips[static_cast<std::size_t>(clip)];
}

float AnimatorController::GetStateLength(int state) const {
  const AnimationClip* clip = GetStateClip(state);
  return clip != nullptr ? clip->length : 1.0f;
}

}  // namespace Engine
