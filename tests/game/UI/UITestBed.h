#pragma once

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/datatable/DataTableManager.h"
#include "framework/log/Log.h"
#include "framework/ui/UIManager.h"
#include "game/DataTable/DRUIForm.h"
#include "game/UI/UGuiForm.h"
#include "game/UI/UIExtension.h"
#include "game/UI/UIFormId.h"
#include "game/support/GameTestHost.h"
#include "support/ScratchFolder.h"

namespace Testing {

/// A bare form of the game's base, for the base's own behaviour.
class ProbeForm : public Zavrin::UGuiForm {
 public:
  std::string_view TypeName() const override { return "ProbeForm"; }
};

/// Form ids of the probe rows below.
inline constexpr int ProbeFormId = 100;         // Default group, single
inline constexpr int ProbeTipsFormId = 101;     // Tips group (depth 2), several at once
inline constexpr int ProbePausingFormId = 102;  // Default group, pauses what it covers

/// The three shipped forms of the menu and load scenes, and the probes.
inline constexpr std::string_view UIFormRows =
    "#\tId\t\tAssetName\tUIGroupName\tAllowMultiInstance\tPauseCoveredUIForm\n"
    "\t1\tmenu\tMenuForm\tDefault\tFalse\tTrue\n"
    "\t2\tlevel\tLevelForm\tDefault\tFalse\tTrue\n"
    "\t3\tload\tLoadForm\tLoad\tFalse\tFalse\n"
    "\t100\tprobe\tProbe\tDefault\tFalse\tFalse\n"
    "\t101\tsorted probe\tProbeSorted\tTips\tTrue\tFalse\n"
    "\t102\tpausing probe\tProbe\tDefault\tTrue\tTrue\n";

inline std::string LayoutPath(std::string_view assetName) {
  return "GameMain/UI/UIForms/" + std::string(assetName) + ".template";
}

/// A level form layout with `entries` SkinItem entries: each a tinted frame that chooses it,
/// its preview image and its lock overlay.
inline std::string LevelFormLayout(int entries) {
  std::string items;
  for (int i = 0; i < entries; ++i) {
    if (i > 0) items += ",";
    items += R"({ "name": "Item", "components": [ { "type": "Image" },
        { "type": "Button", "onClick": "OnLevelBtnClick" }, { "type": "SkinItem" } ],
      "children": [ { "name": "Preview", "components": [ { "type": "RawImage" } ] },
                    { "name": "LockBg", "components": [ { "type": "Image" }, { "type": "Button" } ] } ] })";
  }
  return R"({ "name": "LevelForm", "logic": "LevelForm", "children": [
      { "name": "SkinList", "children": [ )" +
         items + R"( ] },
      { "name": "EnterButton", "components": [ { "type": "Image" }, { "type": "Button", "onClick": "OnEnterBtnClick" } ] },
      { "name": "ReturnButton", "components": [ { "type": "Image" }, { "type": "Button", "onClick": "OnReturnBtnClick" } ] } ] })";
}

/// Small hand-built layouts of every form the tests open.
inline std::vector<std::pair<std::string, std::string>> TestLayouts() {
  return {
      {"Probe", R"({ "name": "Probe", "logic": "ProbeForm" })"},
      // Its own canvas sorts at 5 in the layout; a nested canvas keeps 2 above it.
      {"ProbeSorted", R"({ "name": "ProbeSorted", "logic": "ProbeForm",
          "components": [ { "type": "Canvas", "sortingOrder": 5 } ],
          "children": [ { "name": "Nested", "active": false,
                          "components": [ { "type": "Canvas", "sortingOrder": 7, "overrideSorting": true } ] } ] })"},
      {"MenuForm", R"({ "name": "MenuForm", "logic": "MenuForm", "children": [
          { "name": "StartGameButton", "components": [ { "type": "Image" }, { "type": "Button", "onClick": "OnStartGameBtnClick" } ] },
          { "name": "ExitGameButton", "components": [ { "type": "Image" }, { "type": "Button", "onClick": "OnExitGameBtnClick" } ] },
          { "name": "MusicButton", "components": [ { "type": "Image" }, { "type": "Button", "onClick": "OnMusicBtnClick" } ],
            "children": [ { "name": "MuteIcon", "active": false, "components": [ { "type": "Image" } ] } ] } ] })"},
      {"LevelForm", LevelFormLayout(3)},
      {"LoadForm", R"({ "name": "LoadForm", "logic": "LoadForm", "children": [
          { "name": "ProgressBar", "children": [
            { "name": "Fill", "components": [ { "type": "Image", "imageType": "Filled", "fillAmount": 0 } ] } ] },
          { "name": "ProgressText", "components": [ { "type": "Text" } ] } ] })"},
  };
}

/// A game host whose assets are the given layouts in a scratch folder, with a UIForm table made
/// from `rows` and the probe form registered. Frames are 1/60 s.
class UITestBed {
 public:
  explicit UITestBed(std::vector<std::pair<std::string, std::string>> layouts = TestLayouts(),
                     std::string_view rows = UIFormRows) {
    for (const auto& [name, text] : layouts) m_Assets.Write(LayoutPath(name), text);
    GameTestHost::Options options;
    options.assetRoot = m_Assets.Path();
    m_Game = std::make_unique<GameTestHost>(options);
    std::string error;
    EXPECT_NE(Zavrin::GameEntry::DataTable().CreateDataTable<Zavrin::DRUIForm>("", rows, nullptr, &error),
              nullptr)
        << error;
    UI().RegisterLogic<ProbeForm>("ProbeForm");
  }

  GameTestHost& Game() { return *m_Game; }
  Framework::UIManager& UI() { return Zavrin::GameEntry::UI(); }
  void Step(int frames = 1) { m_Game->Step(frames); }

  /// Opens the form and runs the frame in which it opens.
  std::optional<int> OpenNow(int uiFormId, std::any userData = {}) {
    std::optional<int> serialId = Zavrin::UIExtension::OpenUIForm(UI(), uiFormId, std::move(userData));
    Step();
    return serialId;
  }
  std::optional<int> OpenNow(Zavrin::UIFormId uiFormId, std::any userData = {}) {
    return OpenNow(static_cast<int>(uiFormId), std::move(userData));
  }

  /// The open form of the serial id as T; nullptr when it is not open.
  template <class T>
  T* Form(int serialId) {
    Framework::UIForm* form = UI().GetUIForm(serialId);
    return form != nullptr ? dynamic_cast<T*>(&form->GetLogic()) : nullptr;
  }
  /// The open form of the id as T; nullptr when none is open.
  template <class T>
  T* Form(Zavrin::UIFormId uiFormId) {
    return dynamic_cast<T*>(Zavrin::UIExtension::GetUIForm(UI(), uiFormId));
  }

  Framework::TestLogSink log;

 private:
  ScratchFolder m_Assets{"zavrin-ui"};
  std::unique_ptr<GameTestHost> m_Game;
};

}  // namespace Testing
