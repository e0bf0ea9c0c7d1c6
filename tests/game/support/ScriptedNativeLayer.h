#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/Platform/INativeLayer.h"

namespace Testing {

/// A native layer for tests: answers each method with a scripted whole number (0 unless
/// set), fails the methods told to fail with an error message, and records every call.
///
///   auto native = std::make_shared<Testing::ScriptedNativeLayer>();
///   native->Answer("AllowVeltaQuit", 1);
///   native->Fail("ShowRewardedVideoAd", "no ad loaded");
///   GameEntry::Ad().SetNativeLayer(native);
class ScriptedNativeLayer final : public MyGameNameSpace::INativeLayer {
 public:
  struct Request {
    std::string method;
    MyGameNameSpace::NativeArgs args;
  };

  void Answer(std::string method, int value) { m_Answers[std::move(method)] = value; }
  void Fail(std::string method, std::string message = "scripted failure") {
    m_Failures[std::move(method)] = std::move(message);
  }
  /// Every method fails from now on.
  void FailEveryCall(std::string message = "scripted failure") { m_FailAll = std::move(message); }

  MyGameNameSpace::NativeResult Call(std::string_view method,
                                     const MyGameNameSpace::NativeArgs& args) override {
    m_Calls.push_back({std::string(method), args});
    if (!m_FailAll.empty()) return MyGameNameSpace::NativeResult::Error(m_FailAll);
    if (auto it = m_Failures.find(method); it != m_Failures.end()) {
      return MyGameNameSpace::NativeResult::Error(it->second);
    }
    auto it = m_Answers.find(method);
    return MyGameNameSpace::NativeResult::Value(it != m_Answers.end() ? it->second : 0);
  }

  const std::vector<Request>& Calls() const { return m_Calls; }
  /// The calls of one method, in order.
  std::vector<Request> CallsOf(std::string_view method) const {
    std::vector<Request> calls;
    for (const Request& c : m_Calls) {
      if (c.method == method) calls.push_back(c);
    }
    return calls;
  }

 private:
  std::map<std::string, int, std::less<>> m_Answers;
  std::map<std::string, std::string, std::less<>> m_Failures;
  std::string m_FailAll;
  std::vector<Request> m_Calls;
};

}  // namespace Testing
