#pragma once
// Stand-in for a screen class still to be built: it opens, caches, stacks and closes like
// any screen under the name it is registered with; its "CloseBtn", when the layout has one,
// closes it, and closing runs its close action. Its layout is the class's own once that
// exists, else the shared "Prefabs/UI/PendingUI". The real class replaces it by registering
// under the same name.
#include <string>

#include "ui/ui_base.h"

namespace ui {

class UIManager;

class PendingScreen final : public UIBase {
 public:
  static constexpr const char* Layout = "Prefabs/UI/PendingUI";

  // Registers the stand-in under `uiName`.
  static void Register(UIManager& manager, std::string uiName);

 protected:
  void OnCreate() override;
  void OnClose() override;
};

}  // namespace ui
