#pragma once
// The whole game on its merge board, played with the finger through the pointer event
// system: a data folder prepared before the launch (prefs), the launch, and helpers that
// tap and drag named widgets at their screen centres.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/game_host.h"
#include "core/data_manager.h"
#include "core/game_session.h"
#include "economy/game_manager.h"
#include "economy/merge_level_data_module.h"
#include "platform/node.h"
#include "platform/simulated_ad_network.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_layout.h"
#include "screens/main_ui.h"
#include "screens/tips_ui.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "ui/ui_manager.h"

namespace screens_test {

class MainUiTest : public ::testing::Test {
 protected:
  MainUiTest() {
    core::GameSession::Reset();
    app::HostOptions options;
    options.dataDir = data.Path();
    options.seed = 1;
    host = std::make_unique<app::GameHost>(std::move(options));
  }
  ~MainUiTest() override {
    if (host->Running()) host->Quit();
    core::GameSession::Reset();
  }

  // A player whose guided battle and board guide are behind them.
  void Returning() {
    SetInt("NewUserGuide_0", 1);
    SetInt("NewUserGuide_3", 1);
  }
  void SetInt(const std::string& key, int v) { host->GetPrefs().SetInt(key, v); }
  void Board(std::initializer_list<int> levels) {
    int i = 1;
    for (int lvl : levels) SetInt("ElementGrid_" + std::to_string(i++), lvl);
  }
  // Launches and runs a second of frames, or only until the board has opened.
  void Launch(bool untilOpen = false) {
    host->Launch();
    for (int i = 0; i < 60 && !(untilOpen && Main() && Main()->GetNode().ActiveInHierarchy()); ++i) Step();
    ASSERT_NE(Main(), nullptr) << "the merge board did not open";
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) host->GetEngine().Frame(1.0 / 60.0);
  }
  void Wait(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }

  screens::MainUI* Main() { return screens::MainUI::Instance(); }
  economy::MergeLevelDataModule& Grid() {
    return core::DataManager::Instance().GetDataModule<economy::MergeLevelDataModule>();
  }
  economy::GameManager& Game() { return economy::GameManager::Instance(); }
  double Gold() { return Game().GetItemNum(core::ItemType::gold, 0); }
  std::vector<int> Levels() {
    std::vector<int> cells;
    for (int i = 1; i <= 12; ++i) cells.push_back(Grid().GetElementLevelGrid(i));
    return cells;
  }

  // In the open screens, topmost first, then on the board.
  platform::Node* Find(const std::string& name) {
    platform::Node* node = nullptr;
    for (const std::string& open : OpenScreens()) {
      if (ui::UIBase* screen = ui::UIManager::Instance().GetUI(open)) node = screen->GetNode().FindInDescendants(name);
      if (node) break;
    }
    if (!node) node = Main()->GetNode().FindInDescendants(name);
    EXPECT_NE(node, nullptr) << name;
    return node;
  }
  // The widget of type T on the named node (the screen keeps its own pointers private).
  template <class T>
  T* Widget(const std::string& name) {
    platform::Node* node = Find(name);
    return node ? node->GetComponent<T>() : nullptr;
  }
  platform::Vector2 Centre(const std::string& name) {
    host->GetEngine().Service<platform::widgets::UiLayout>().Rebuild();
    return Find(name)->GetComponent<platform::widgets::RectTransform>()->ScreenCenter();
  }
  platform::widgets::EventSystem& Pointer() { return host->GetEngine().Service<platform::widgets::EventSystem>(); }

  void Click(const std::string& name) {
    platform::Vector2 at = Centre(name);
    Pointer().PointerDown(at);
    Step();
    Pointer().PointerUp(at);
    Step();
  }
  // Press on `from`, move over 10 frames to `to`, release there.
  void DragTo(const std::string& from, platform::Vector2 to) {
    platform::Vector2 start = Centre(from);
    Pointer().PointerDown(start);
    Step();
    for (int i = 1; i <= 10; ++i) {
      Pointer().PointerMove(start + (to - start) * (i / 10.0f));
      Step();
    }
    Pointer().PointerUp(to);
    Step();
  }
  void Drag(const std::string& from, const std::string& to) { DragTo(from, Centre(to)); }
  static std::string Cell(int i) { return "Item1 (" + std::to_string(i) + ")"; }

  std::string Prompt() {
    auto* tips = ui::UIManager::Instance().GetUI<screens::TipsUI>();
    return tips && tips->GetNode().ActiveInHierarchy() ? tips->ShownText() : "";
  }
  std::vector<std::string> OpenScreens() { return ui::UIManager::Instance().OpenScreenNames(); }
  // The simulated ad network: fill on or off, a showing video watched or closed early.
  platform::SimulatedAdNetwork& Ads() { return host->GetEngine().Service<platform::SimulatedAdNetwork>(); }
  // The showing video watched to the end; its reward runs on a following frame.
  void WatchVideo() {
    ASSERT_TRUE(Ads().Finish()) << "no video is showing";
    Step(2);
  }

  testing_support::TempDir data;
  testing_support::LogCapture log;
  std::unique_ptr<app::GameHost> host;
};

}  // namespace screens_test
