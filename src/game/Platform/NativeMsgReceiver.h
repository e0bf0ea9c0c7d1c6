#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/Base/DataIds.h"

namespace MyGameNameSpace {

/// Turns the reward messages of the native layer into game events. Each reward key has one
/// handler: the level keys "9001" .. (one per level of the level form) unlock a level,
/// "10001" grants experience, "10002" revives. The handlers only queue events, which take
/// effect at the event pool's next update. Lives on the framework's root object.
class NativeMsgReceiver : public Engine::Behaviour {
 public:
  using Handler = std::function<void(std::string_view key)>;

  static constexpr std::string_view AddExpKey = "10001";
  static constexpr std::string_view RelifeKey = "10002";
  static constexpr int FirstLevelKey = Zavrin::DataIds::Levels.first;
  /// Experience a watched "10001" video grants.
  static constexpr int AddExpAmount = 100;

  std::string_view TypeName() const override { return "NativeMsgReceiver"; }

  /// The number of level keys registered from 9001 on; a receiver placed in a scene may carry
  /// another number (read when it wakes).
  int MaxLevelIndex = 6;

  /// The native layer's entry point: runs the key's handler (true), or logs a warning for an
  /// empty or unknown key (false). A tap, when set, sees the key first.
  bool MsgProcess(std::string_view key);

  /// Sees every message before it is delivered, for the whole program (a recorder of a run's
  /// inputs, or a replay that delivers the recorded messages instead of the live ones). False
  /// holds the message back: MsgProcess then returns false and runs nothing. Empty: no tap.
  using Tap = std::function<bool(std::string_view key)>;
  static void SetTap(Tap tap);
  /// Delivers the key past the tap (the replay's own deliveries).
  bool DeliverUntapped(std::string_view key);

  /// False for an empty key or one already present.
  bool AddEvent(std::string_view key, Handler handler);
  /// False for an empty or absent key.
  bool RemoveEvent(std::string_view key);
  bool HasEvent(std::string_view key) const;
  std::size_t EventCount() const { return m_MsgDic.size(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  /// The keys this receiver registers itself, in registration order: the level keys, then
  /// the experience key, then the revive key.
  std::vector<std::string> OwnKeys() const;
  void OnLevelUnlock(std::string_view key);
  void OnAddExp(std::string_view key);
  void OnRelife(std::string_view key);

  std::map<std::string, Handler, std::less<>> m_MsgDic;
  std::vector<std::string> m_OwnKeys;  // what Awake registered, removed again on destruction
};

}  // namespace MyGameNameSpace
