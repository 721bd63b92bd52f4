#pragma once
// Stand-in for a screen class still to be built: it opens, caches, stacks and closes like
// any screen under the name it is registered with, and has no behaviour. Its layout is the
// class's own once that exists, else the shared "Prefabs/UI/PendingUI". The real class
// replaces it by registering under the same name.
#include <string>

#include "ui/ui_base.h"

namespace ui {

class UIManager;

// What the real screen will do that others rely on already.
struct PendingTraits {
  bool keptByCloseAll = false;  // spared by CloseAll (the battle HUD)
  bool closesOthers = false;    // hides every other screen when it opens (the battle HUD)
};

class PendingScreen final : public UIBase {
 public:
  static constexpr const char* Layout = "Prefabs/UI/PendingUI";
  using Traits = PendingTraits;

  explicit PendingScreen(Traits traits) : traits_(traits) {}
  bool IsKeptByCloseAll() const override { return traits_.keptByCloseAll; }

  // Registers the stand-in under `uiName`.
  static void Register(UIManager& manager, std::string uiName, Traits traits = {});

 protected:
  void OnCreate() override;
  void OnOpen() override;

 private:
  Traits traits_;
};

}  // namespace ui
