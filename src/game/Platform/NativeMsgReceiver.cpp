/*
 * Maps reward keys to handlers and turns a delivered key into a game event. Awake registers the
 * built-in keys and remembers them, and OnDestroy removes the remembered ones. A live message
 * enters through MsgProcess, passes the program-wide tap and reaches the lookup in
 * DeliverUntapped, which a replay calls directly. The built-in handlers only fire events, so
 * listeners do the actual rewarding.
 */
#include "game/Platform/NativeMsgReceiver.h"

#include "framework/event/EventPool.h"
#include "framework/log/Log.h"
#include "game/Base/GameEntry.h"
#include "game/Event/Ad/AdPlayerEatingEventArgs.h"
#include "game/Event/Ad/AdPlayerRelifeEventArgs.h"
#include "game/Event/Ad/AdUnlockLevelEventArgs.h"

namespace MyGameNameSpace {

namespace AdEvents = GameMain::Scripts::Event::Ad;

// With the default MaxLevelIndex of 6 this gives "9001" to "9006", then "10001" and "10002". Above
// 1000 the level keys would run into "10001"; zero or less leaves just the two fixed keys.
std::vector<std::string> NativeMsgReceiver::OwnKeys() const {
  std::vector<std::string> keys;
  for (int i = 0; i < MaxLevelIndex; ++i) keys.push_back(std::to_string(FirstLevelKey + i));
  keys.emplace_back(AddExpKey);
  keys.emplace_back(RelifeKey);
  return keys;
}

void NativeMsgReceiver::Awake() {
  Framework::Log::Info("开始注册Android回调事件");
  int registered = 0;
  // Kept as a list because MaxLevelIndex is public: building the keys again on destruction could
  // give a different set.
  m_OwnKeys = OwnKeys();
  for (const std::string& key : m_OwnKeys) {
    Handler handler;
    if (key == AddExpKey) {
      handler = [this](std::string_view k) { OnAddExp(k); };
    } else if (key == RelifeKey) {
      handler = [this](std::string_view k) { OnRelife(k); };
    } else {
      handler = [this](std::string_view k) { OnLevelUnlock(k); };
    }
    // A key that is already present keeps its earlier handler and is not counted.
    if (AddEvent(key, std::move(handler))) ++registered;
  }
  Framework::Log::Info("注册Android回调事件完成，共注册事件{0}个.", registered);
}

void NativeMsgReceiver::OnDestroy() {
  for (const std::string& key : m_OwnKeys) RemoveEvent(key);
  m_OwnKeys.clear();
  Framework::Log::Info("注销Android回调事件");
}

namespace {

// One tap shared by all receivers, built on first use, so SetTap works before a receiver exists.
NativeMsgReceiver::Tap& CurrentTap() {
  static NativeMsgReceiver::Tap tap;
  return tap;
}

}  // namespace

void NativeMsgReceiver::SetTap(Tap tap) { CurrentTap() = std::move(tap); }

bool NativeMsgReceiver::MsgProcess(std::string_view key) {
  // The tap also sees empty and unknown keys, since they are refused only later. An unset tap
  // tests false and lets everything through.
  if (const Tap& tap = CurrentTap(); tap && !tap(key)) {
    Framework::Log::Debug("Reward message {0} held back by the replay.", key);
    return false;
  }
  return DeliverUntapped(key);
}

bool NativeMsgReceiver::DeliverUntapped(std::string_view key) {
  if (key.empty()) {
    Framework::Log::Warning("发放奖励【{0}】失败.", "null or empty");
    return false;
  }
  const auto it = m_MsgDic.find(key);
  if (it == m_MsgDic.end()) {
    Framework::Log::Warning("发放奖励{0}失败.", key);
    return false;
  }
  // A handler may add or remove keys; run a copy so that cannot pull it away.
  const Handler handler = it->second;
  handler(key);
  return true;
}

bool NativeMsgReceiver::AddEvent(std::string_view key, Handler handler) {
  if (key.empty() || !handler || HasEvent(key)) return false;
  m_MsgDic.emplace(std::string(key), std::move(handler));
  return true;
}

bool NativeMsgReceiver::RemoveEvent(std::string_view key) {
  if (key.empty()) return false;
  const auto it = m_MsgDic.find(key);
  if (it == m_MsgDic.end()) return false;
  m_MsgDic.erase(it);
  return true;
}

bool NativeMsgReceiver::HasEvent(std::string_view key) const { return m_MsgDic.find(key) != m_MsgDic.end(); }

// Passes the key on as text, such as "9003", so the listener has to work out the level.
void NativeMsgReceiver::OnLevelUnlock(std::string_view key) {
  Framework::Log::Info("解锁关卡：{0}", key);
  auto* e = Zavrin::GameEntry::Event().Acquire<AdEvents::AdUnlockLevelEventArgs>();
  e->Fill(std::string(key));
  Zavrin::GameEntry::Event().Fire(this, e);
}

void NativeMsgReceiver::OnAddExp(std::string_view /*key*/) {
  auto* e = Zavrin::GameEntry::Event().Acquire<AdEvents::AdPlayerEatingEventArgs>();
  e->Fill(AddExpAmount);
  Zavrin::GameEntry::Event().Fire(this, e);
}

void NativeMsgReceiver::OnRelife(std::string_view /*key*/) {
  auto* e = Zavrin::GameEntry::Event().Acquire<AdEvents::AdPlayerRelifeEventArgs>();
  Zavrin::GameEntry::Event().Fire(this, e);
}

}  // namespace MyGameNameSpace
