#pragma once
// An engine for screen tests: fresh game singletons, the UI, motion and core component
// types registered, a root canvas of 1080 x 1920 kept across scene loads and handed to
// UIManager, and an overlay folder where a test writes its own layouts.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/core_components.h"
#include "core/game_session.h"
#include "platform/engine.h"
#include "platform/motion/motion_components.h"
#include "platform/node.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/register_ui_components.h"
#include "platform/ui/ui_layout.h"
#include "support/engine_fixture.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "ui/ui_manager.h"

namespace testing_support {

class ScreenFixture : public ::testing::Test {
 protected:
  ScreenFixture() {
    core::GameSession::Reset();
    engine = MakeTestEngine(data.Path(), {overlay.Path()});
    core::RegisterCoreComponents(engine->GetRegistry());
    platform::RegisterMotionComponents(engine->GetRegistry());
    platform::widgets::RegisterUiComponents(engine->GetRegistry());
    root = platform::Node::Create("UIRoot");
    root->AddComponent<platform::widgets::RectTransform>();
    root->AddComponent<platform::widgets::Canvas>();
    engine->GetScenes().DontDestroyOnLoad(*root);
    ui::UIManager::Instance().SetUIRoot(root);
  }
  ~ScreenFixture() override {
    engine.reset();  // screens' hooks may still reach the singletons
    core::GameSession::Reset();
  }

  // Writes resources/<path>.json in the overlay folder.
  void WriteResource(const std::string& path, const nlohmann::json& tree) {
    std::filesystem::path file = overlay.Path() / (path + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << tree.dump(1);
  }
  // A full-screen layout "Prefabs/UI/<name>" with the given children.
  void WriteLayout(const std::string& name, nlohmann::json children = nlohmann::json::array(), bool active = true) {
    WriteResource("Prefabs/UI/" + name,
                  {{"name", name},
                   {"active", active},
                   {"components", {{{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}}}},
                   {"children", std::move(children)}});
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine->Frame(1.0 / 60.0);
  }
  ui::UIManager& Manager() { return ui::UIManager::Instance(); }

  TempDir data;
  TempDir overlay;
  LogCapture log;
  std::unique_ptr<platform::Engine> engine;
  platform::Node* root = nullptr;
};

}  // namespace testing_support
