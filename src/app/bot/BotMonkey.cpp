#include "app/bot/BotMonkey.h"

#include <algorithm>
#include <iterator>

#include "app/script/NativeEntryPoints.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/InputState.h"
#include "engine/ui/JoystickAxesInput.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/VirtualJoystick.h"
#include "framework/FrameworkHost.h"
#include "framework/entity/Entity.h"
#include "framework/entity/EntityGroup.h"
#include "framework/entity/EntityManager.h"
#include "framework/log/Log.h"
#include "framework/ui/UIForm.h"
#include "framework/ui/UIFormLogic.h"
#include "framework/ui/UIManager.h"
#include "game/Base/GameEntry.h"
#include "game/Entity/Entity.h"
#include "game/Entity/PlayerData.h"
#include "game/Platform/AdComponent.h"

namespace Zavrin::App {

namespace {

/// The operations a player reaches on each form, with how often the monkey goes for them
/// against the others of the open forms. Leaving a game (pause, return, restart) is rare
/// next to the HUD's buttons, so the games last long enough for monsters, meals and deaths.
struct Operation {
  const char* form;
  const char* name;
  int weight;
};
constexpr Operation Operations[] = {
    {"MenuForm", "OnStartGameBtnClick", 30},
    {"MenuForm", "OnMusicBtnClick", 5},
    {"LevelForm", "OnLevelBtnClick", 10},
    {"LevelForm", "OnEnterBtnClick", 30},
    {"LevelForm", "OnReturnBtnClick", 3},
    {"GameForm", "OnPlayerAttack1", 300},
    {"GameForm", "OnPlayerPickUp", 150},
    {"GameForm", "OnGetWife", 150},
    {"GameForm", "OnUp", 150},
    {"GameForm", "OnUpNum", 150},
    {"GameForm", "OnDown", 150},
    {"GameForm", "OnDownNum", 150},
    {"GameForm", "OnPauseBtnClick", 1},
    {"GameForm", "OnAddExpBtnClick", 10},
    {"GameForm", "OnGuideBtnClick", 10},
    {"GameForm", "OnNewGuideLeftBtnClick", 10},
    {"GameForm", "OnNewGuidRightBtnClick", 10},
    {"GameForm", "OnNewGuideCloseBtnClick", 40},
    {"GameForm", "OnToggleValueChange", 10},
    {"ResultForm", "OnGoBtnClick", 60},
    {"ResultForm", "OnRestartBtnClick", 2},
    {"ResultForm", "OnReturnBtnClick", 1},
    {"ResultForm", "OnMusicBtnClick", 5},
    {"TipsSmallForm", "OnSureBtnClick", 10},
    {"TipsSmallForm", "OnCancelBtnClick", 5},
    {"TipsForm", "OnSureBtnClick", 10},
    {"TipsForm", "OnCancelBtnClick", 5},
};
/// A widget whose operation is in no row above.
constexpr int WidgetWeight = 10;

int WeightOf(std::string_view form, std::string_view operation) {
  for (const Operation& o : Operations) {
    if (form == o.form && operation == o.name) return o.weight;
  }
  return WidgetWeight;
}

/// What the phone's native layer may send: the rewards the game knows and keys it does not.
struct NativeCall {
  const char* entryPoint;
  const char* argument;
};
constexpr NativeCall NativeCallTable[] = {
    {"MsgProcess", "10001"},  {"MsgProcess", "10002"},  {"MsgProcess", "9001"},
    {"MsgProcess", "9003"},   {"MsgProcess", "9006"},   {"MsgProcess", "9007"},
    {"MsgProcess", "0"},      {"MsgProcess", "-1"},     {"MsgProcess", ""},
    {"MsgProcess", "reward"}, {"MsgProcess", "10002 "}, {"MsgProcess", "99999999999999999999999"},
    {"UnlockSkin", "9002"},   {"UnlockSkin", "9006"},   {"UnlockSkin", "0"},
    {"UnlockSkin", "-9002"},  {"UnlockSkin", "skin"},   {"UnlockSkin", ""},
    {"AddExp", ""},           {"Relife", ""},
};

}  // namespace

BotMonkey::BotMonkey(Framework::FrameworkHost& host, const NativeEntryPoints& natives, std::uint64_t seed)
    : m_Host(host), m_Natives(natives), m_State(seed * 0x9E3779B97F4A7C15ull + 0xD1B54A32D192ED03ull) {
  m_Candidates.reserve(128);
  Framework::Log::Info("Monkey: pressing controls at random, seed {0}.", seed);
}

bool BotMonkey::MayCall(std::string_view operation) {
  // Quitting would end the abuse at the first lucky press.
  return operation != "OnExitGameBtnClick";
}

std::optional<int> BotMonkey::BeforeStep(Engine::World& world) {
  const std::int64_t frame = world.GetTime().frameCount;
  Gather();
  Release(frame);
  if (Uniform() < StickChance) MoveStick();
  if (!m_Candidates.empty() && Uniform() < PressChance) {
    const int presses = 1 + Below(MaxPresses);
    for (int i = 0; i < presses; ++i) {
      int total = 0;
      for (const Candidate& c : m_Candidates) total += c.weight;
      int pick = Below(total);
      for (const Candidate& c : m_Candidates) {
        if (pick < c.weight) {
          Press(c, frame);
          break;
        }
        pick -= c.weight;
      }
      // A press may close forms and open others: what is left to press is looked at again.
      Gather();
      if (m_Candidates.empty()) break;
    }
  }
  // The stick is held every frame, as a thumb would; a new HUD gets it at once.
  Engine::InputState& input = world.GetSystem<Engine::UISystem>().GetInput();
  input.SetAxis(Engine::HorizontalInputAxis, m_Horizontal);
  input.SetAxis(Engine::VerticalInputAxis, m_Vertical);
  for (Engine::VirtualJoystick* stick : m_Sticks) {
    if (!stick->IsHeld()) stick->SetAxes(m_Horizontal, m_Vertical);
  }
  if (Uniform() < NativeChance) CallNative();
  return std::nullopt;
}

int BotMonkey::Finish(Engine::World& world, int code) {
  std::string forms;
  for (const std::string& form : m_FormsPressed) forms += (forms.empty() ? "" : ", ") + form;
  Framework::Log::Info("Monkey: {0} presses and {1} native calls in {2} frames, on {3}.", m_Presses,
                       m_NativeCalls, world.GetTime().frameCount,
                       forms.empty() ? std::string("no form") : forms);
  return code;
}

void BotMonkey::Gather() {
  m_Candidates.clear();
  m_Sticks.clear();
  // A video or an interstitial takes every touch, so nothing under it is pressed but the pause,
  // which is pressed there on purpose: the pause meeting a video is where flows go wrong.
  const bool adOnScreen = GameEntry::IsReady() && GameEntry::Ad().Screen().Shown();
  const bool starving = IsStarving();
  for (Framework::UIForm* form : m_Host.UI().GetAllLoadedUIForms()) {
    // What lies under a pausing form is out of a finger's reach.
    if (!form->IsOpen() || form->IsPaused() || form->IsCovered()) continue;
    const std::string& logic = form->GetLogicTypeName();
    if (adOnScreen || starving) {
      // The pause where the flows meet: under a video, and in the last seconds of stamina.
      if (logic == "GameForm" && form->GetLogic().HasOperation(PauseOperation))
        m_Candidates.push_back(Named(form, PauseOperation, starving ? StarvingPauseWeight : 1));
      if (adOnScreen) continue;
    }
    for (const Operation& o : Operations) {
      if (logic == o.form && form->GetLogic().HasOperation(o.name))
        m_Candidates.push_back(Named(form, o.name, o.weight));
    }
    GatherWidgets(*form);
  }
}

bool BotMonkey::IsStarving() const {
  const Framework::EntityGroup* group = m_Host.Entity().GetEntityGroup("Player");
  if (group == nullptr) return false;
  for (const Framework::Entity* entity : group->GetAllEntities()) {
    const PlayerData* player = Zavrin::Entity::RecordOf<PlayerData>(*entity);
    // The drain takes 2 every 10 s: at 2 or less the next one ends the game.
    if (player != nullptr && player->Sp() <= StarvingSp) return true;
  }
  return false;
}

void BotMonkey::GatherWidgets(Framework::UIForm& form) {
  const std::string& logic = form.GetLogicTypeName();
  form.GetLogic().GetObject().VisitSubtree(false, [&](const Engine::Object& object) {
    if (auto* button = object.GetComponent<Engine::Button>()) {
      const std::string& operation = button->GetOnClickOperation();
      if (MayCall(operation)) {
        Candidate& c = m_Candidates.emplace_back(Named(&form, {}, WeightOf(logic, operation)));
        c.button = button;
      }
    }
    if (auto* toggle = object.GetComponent<Engine::Toggle>()) {
      Candidate& c = m_Candidates.emplace_back(Named(&form, {}, WidgetWeight));
      c.toggle = toggle;
    }
    if (auto* hold = object.GetComponent<Engine::ControlButton>()) {
      Candidate& c = m_Candidates.emplace_back(Named(&form, {}, WeightOf(logic, hold->GetOnDownOperation())));
      c.hold = hold;
    }
    if (auto* stick = object.GetComponent<Engine::VirtualJoystick>()) m_Sticks.push_back(stick);
    return true;
  });
}

void BotMonkey::Release(std::int64_t frame) {
  // Only a button still on an open form is touched: a closed form's buttons forget their holds.
  auto live = [this](const Engine::ControlButton* button) {
    return std::any_of(m_Candidates.begin(), m_Candidates.end(),
                       [button](const Candidate& c) { return c.hold == button; });
  };
  std::erase_if(m_Held, [&](const Held& held) {
    if (!live(held.button)) return true;
    if (frame < held.until) return false;
    held.button->SetHeldByCode(false);
    return true;
  });
}

void BotMonkey::Press(const Candidate& c, std::int64_t frame) {
  // A press may close the form and its widgets; the name is read before.
  const std::string form = c.form->GetLogicTypeName();
  bool pressed = false;
  if (!c.operation.empty()) {
    pressed = c.form->GetLogic().CallOperation(c.operation);
  } else if (c.button != nullptr) {
    pressed = c.button->Click();
  } else if (c.toggle != nullptr) {
    c.toggle->SetIsOn(!c.toggle->IsOn());
    pressed = true;
  } else if (c.hold != nullptr) {
    const bool held =
        std::any_of(m_Held.begin(), m_Held.end(), [&](const Held& h) { return h.button == c.hold; });
    if (!held) {
      c.hold->SetHeldByCode(true);
      m_Held.push_back({c.hold, frame + 1 + Below(MaxHoldFrames)});
      pressed = true;
    }
  }
  if (!pressed) return;
  ++m_Presses;
  m_FormsPressed.insert(form);
}

void BotMonkey::MoveStick() {
  auto axis = [this]() -> float {
    const double kind = Uniform();
    if (kind < 0.2) return 0.0f;
    if (kind < 0.4) return Uniform() < 0.5 ? -1.0f : 1.0f;
    return static_cast<float>(Uniform() * 2.0 - 1.0);
  };
  m_Horizontal = axis();
  m_Vertical = axis();
}

void BotMonkey::CallNative() {
  const NativeCall& call = NativeCallTable[Below(static_cast<int>(std::size(NativeCallTable)))];
  if (m_Natives.Call(call.entryPoint, call.argument)) ++m_NativeCalls;
}

double BotMonkey::Uniform() {
  // splitmix64: small, fast, and the same sequence on every machine.
  std::uint64_t z = (m_State += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
}

int BotMonkey::Below(int n) { return n <= 1 ? 0 : std::min(n - 1, static_cast<int>(Uniform() * n)); }

}  // namespace Zavrin::App
